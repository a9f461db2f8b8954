#include "host/Savings.h"
#include "host/testing/RecordingGraphics.h"
#include "support/zentile2d/SceneTest.h"
#include "zentile2d/context/GCamera.h"
#include "zentile2d/context/GContextConfig.h"
#include "zentile2d/context/GContextRecording.h"
#include "zentile2d/context/GHostContext.h"
#include "zentile2d/context/GViewport.h"
#include "zentile2d/context/filters/GColorMatrixFilter.h"
#include "zentile2d/context/stats/GStats.h"
#include "zentile2d/input/GOverridableHostInput.h"
#include "zentile2d/project/GProject.h"

#include <gmock/gmock.h>

#include <array>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <tuple>

namespace duzeva::zentile {
namespace {

using testing::ElementsAre;
using testing::Pair;
using testing::SizeIs;

constexpr auto NORMAL = GBlendMode::NORMAL;

class HostContext : public SceneTest {
protected:
    HostContext() { restart(); }

    void restart(int maxBatchSize = 1500, GHostInputType inputType = GHostInputType::OLD) {
        const auto config = make<GContextConfig>(project, GRectangle{0, 0, 800, 600});
        config->maxBatchSize = maxBatchSize;
        config->hostInputType = inputType;
        engine.init(config);
        root = engine.root();
        context = cast<GHostContext>(engine.getContext());
        context->onMouseInput.add(unowned([this](GMouseInput* input) {
            events.push_back(fmt::format("{} {},{}", input->type, input->contextX, input->contextY));
        }));
        host.step();
        events.clear();
    }

    /// The number of vertices in each draw call since the last frame began.
    std::vector<std::size_t> batches() {
        context->end();
        std::vector<std::size_t> sizes;
        for (const auto& draw : host.graphics.draws) {
            sizes.push_back(draw.vertices.size());
        }
        return sizes;
    }

    Ref<GHostContext> context;
    std::vector<std::string> events;
};

TEST_F(HostContext, OneQuadMoreThanABatchHoldsMakesTwoDrawCalls) {
    const auto texture = addTexture(2, 2);
    for (int i = 0; i < 1501; ++i) {
        context->draw(texture, NORMAL, i % 800, 0);
    }
    EXPECT_THAT(batches(), ElementsAre(6000, 4));
    EXPECT_EQ(GNativeStats::drawCalls, 2);
}

TEST_F(HostContext, OnlyAChangeOfStateStartsANewBatch) {
    const auto sheet = addTexture(4, 4);
    const auto other = addTexture(4, 4);
    const double triangle[] = {0, 0, 1, 0, 0, 1};
    context->setMaskRect(GRectangle{0, 0, 50, 50});
    context->draw(sheet, NORMAL, 0, 0);
    context->setMaskRect(context->getMaskRect());
    context->draw(GTextureManager::createSubTexture("part", sheet, {0, 0, 2, 2}), NORMAL, 0, 0);
    context->draw(other, NORMAL, 0, 0);
    context->draw(other, GBlendMode::ADD, 0, 0);
    context->drawPoly(other, GBlendMode::ADD, triangle, triangle, 0, 0);
    context->drawPoly(other, GBlendMode::ADD, triangle, triangle, 0, 0, 1, 1, 0, 1, 1, 1, 1, make<GFilter>());
    EXPECT_THAT(batches(), ElementsAre(8, 4, 4, 3, 3));
}

TEST_F(HostContext, AQuadWhollyOutsideWhatTheViewShowsIsNotHandedOn) {
    struct Case {
        const char* name;
        std::function<void(GHostContext&, GTexture*)> draw;
        bool handedOn;
    };
    // The stage is 800 by 600, and a quad of 2 by 2 is left out once it lies more than a fiftieth of the view
    // beyond its edge: 8 units sideways, 6 up or down.
    const double eighthTurn = std::atan(1.0);
    const Case cases[] = {
        {"inside", [](auto& c, auto* t) { c.draw(t, NORMAL, 400, 300); }, true},
        {"just beyond the left edge", [](auto& c, auto* t) { c.draw(t, NORMAL, -5, 300); }, true},
        {"far beyond the left edge", [](auto& c, auto* t) { c.draw(t, NORMAL, -20, 300); }, false},
        {"below the bottom", [](auto& c, auto* t) { c.draw(t, NORMAL, 400, 620); }, false},
        {"above the top, yet reaching in by its scale", [](auto& c, auto* t) { c.draw(t, NORMAL, 400, -20, 1, 30); },
         true},
        {"beside the view, turned towards it",
         [&](auto& c, auto* t) { c.draw(t, NORMAL, -20, 300, 20, 1, eighthTurn); }, true},
        {"a part of a picture beyond the right edge",
         [](auto& c, auto* t) { c.drawSource(t, NORMAL, 0, 0, 1, 1, 0, 0, 820, 300); }, false},
        {"a part of a picture whose pivot takes it in",
         [](auto& c, auto* t) { c.drawSource(t, NORMAL, 0, 0, 1, 1, 30, 0, 820, 300); }, true},
        {"through a matrix that stretches it in",
         [](auto& c, auto* t) { c.drawMatrix(t, NORMAL, 10, 0, 0, 1, -15, 300); }, true},
        {"through a matrix, beyond the edge", [](auto& c, auto* t) { c.drawMatrix(t, NORMAL, 10, 0, 0, 1, -30, 300); },
         false},
        {"through a matrix that turns its length in",
         [](auto& c, auto* t) { c.drawMatrix(t, NORMAL, 0, 10, -1, 0, 400, 612); }, true},
    };
    const auto texture = addTexture(2, 2);
    for (const Case& each : cases) {
        context->begin();
        host.graphics.draws.clear();
        each.draw(*context, texture);
        EXPECT_THAT(batches(), SizeIs(each.handedOn ? 1 : 0)) << each.name;
    }

    host::Savings::current().unseenQuadsLeftOut = false;
    context->begin();
    host.graphics.draws.clear();
    context->draw(texture, NORMAL, -20, 300);
    EXPECT_THAT(batches(), SizeIs(1));
    host::Savings::current() = {};
}

TEST_F(HostContext, WhatIsShownFollowsTheCameraAndTheRenderTarget) {
    const auto texture = addTexture(2, 2);
    const auto camera = make<GCamera>();
    camera->x = 1000;
    camera->scaleX = camera->scaleY = 2;
    context->begin();
    ASSERT_TRUE(context->setActiveCamera(camera));
    host.graphics.draws.clear();
    // The camera shows x from 800 to 1200.
    for (const double x : {790.0, 805.0, 1195.0, 1210.0, 400.0}) {
        context->draw(texture, NORMAL, x, 0);
    }
    EXPECT_THAT(batches(), ElementsAre(8));

    const auto target = GTextureManager::createRenderTexture("target", 20, 20);
    context->begin();
    context->setRenderTarget(target, {}, true);
    host.graphics.draws.clear();
    context->draw(texture, NORMAL, 10, 10);
    context->draw(texture, NORMAL, 30, 10);
    context->setRenderTarget();
    context->draw(texture, NORMAL, 30, 10);
    EXPECT_THAT(batches(), ElementsAre(4, 4));
}

TEST_F(HostContext, APolygonLargerThanTheBuffersIsSplitBetweenTriangles) {
    restart(2);
    const auto texture = addTexture(1, 1);
    const std::vector<double> points(2 * 17, 0.5);
    context->drawPoly(texture, NORMAL, points, points, 0, 0);
    EXPECT_THAT(batches(), ElementsAre(6, 6, 3));
    EXPECT_THAT(host.graphics.draws[0].indices, ElementsAre(0, 2, 1, 3, 5, 4));
    EXPECT_THROW(context->drawPoly(texture, NORMAL, points, std::span(points).first(6), 0, 0), RangeException);
}

TEST_F(HostContext, APremultipliedTextureChangesTheColourAndTheBlending) {
    const auto texture = addTexture(1, 1);
    texture->premultiplied = true;
    context->draw(texture, NORMAL, 0, 0, 1, 1, 0, 1, 0.5, 0, 0.5);
    ASSERT_THAT(batches(), SizeIs(1));
    EXPECT_EQ(host.graphics.draws[0].vertices[0].color, (host::Color{0.5, 0.25, 0, 0.5}));
    EXPECT_EQ(host.graphics.draws[0].material.sourceBlend, host::BlendFactor::One);
}

/// A sheet of 8 by 4 texels whose left half is opaque and whose right half clear, as the real device finds it, and
/// pieces of it.
class OpaquePieces : public HostContext {
protected:
    OpaquePieces() {
        host.graphics.findsOpaqueTexels = true;
        sheet = addTexture(sheetImage());
        inside = piece({0, 0, 3, 4});
        atTheEdge = piece({2, 0, 2, 4});
    }

    static host::Image sheetImage() {
        host::Image image(8, 4, {0, 0, 0, 0});
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                image.at(x, y) = {255, 0, 0, 255};
            }
        }
        return image;
    }
    ~OpaquePieces() override { host::Savings::current() = host::Savings(); }

    Ref<GTexture> piece(const GRectangle& region) {
        return GTextureManager::createSubTexture("piece" + std::to_string(++_pieces), sheet, region);
    }

    /// Whether each draw call since the last frame began may be drawn unblended, and its vertices.
    std::vector<std::pair<bool, std::size_t>> opaqueBatches() {
        context->end();
        std::vector<std::pair<bool, std::size_t>> found;
        for (const auto& draw : host.graphics.draws) {
            found.emplace_back(draw.material.readsOnlyOpaque, draw.vertices.size());
        }
        return found;
    }

    Ref<GTexture> sheet;
    /// Its samples, a texel around it too, read only the opaque half; clamped at the sheet's edge.
    Ref<GTexture> inside;
    /// Its samples read the first clear column beside it.
    Ref<GTexture> atTheEdge;

private:
    int _pieces = 0;
};

TEST_F(OpaquePieces, AreDrawnApartFromBlendedOnesInTheSameOrderWithTheSameCorners) {
    // Each piece is drawn large enough to be worth a draw of its own, but for the one amid blended pieces at the end.
    const auto drawAll = [&] {
        context->draw(inside, NORMAL, 0, 0, 300, 300);
        context->draw(inside, NORMAL, 10, 0, 300, 300);
        context->draw(atTheEdge, NORMAL, 20, 0, 300, 300);
        context->drawSource(sheet, NORMAL, 1, 1, 2, 2, 0, 0, 30, 0, 300, 300, 0, 1, 1, 1, 1);
        const double triangle[] = {0, 0, 1, 0, 0, 1};
        context->drawPoly(inside, NORMAL, triangle, triangle, 40, 0, 400, 400);
        context->draw(atTheEdge, NORMAL, 50, 0, 300, 300);
        context->draw(inside, NORMAL, 60, 0);
        context->draw(atTheEdge, NORMAL, 70, 0, 300, 300);
        context->end();
        std::vector<host::Vertex> corners;
        for (const auto& draw : host.graphics.draws) {
            corners.insert(corners.end(), draw.vertices.begin(), draw.vertices.end());
        }
        return corners;
    };
    host::Savings::current().opaquePiecesApart = false;
    const std::vector<host::Vertex> withoutTheSaving = drawAll();
    EXPECT_THAT(opaqueBatches(), ElementsAre(Pair(false, 16), Pair(false, 3), Pair(false, 12)));

    host::Savings::current().opaquePiecesApart = true;
    host.graphics.forget();
    context->begin();
    EXPECT_EQ(drawAll(), withoutTheSaving);
    EXPECT_THAT(opaqueBatches(),
                ElementsAre(Pair(true, 8), Pair(false, 4), Pair(true, 4), Pair(true, 3), Pair(false, 12)));
}

TEST_F(OpaquePieces, StayBlendedWhereWhatLiesBelowMayShowThrough) {
    const double beyondThePiece[] = {0, 0, 1.5, 0, 0, 1};
    const std::function<void()> ways[] = {
        [&] { context->draw(atTheEdge, NORMAL, 0, 0, 300, 300); },
        [&] { context->draw(inside, NORMAL, 0, 0, 300, 300, 0, 1, 1, 1, 0.5); },
        [&] { context->draw(inside, GBlendMode::ADD, 0, 0, 300, 300); },
        [&] { context->draw(inside, NORMAL, 0, 0, 300, 300, 0, 1, 1, 1, 1, make<GColorMatrixFilter>()); },
        [&] { context->drawPoly(inside, NORMAL, beyondThePiece, beyondThePiece, 0, 0, 400, 400); },
        [&] { context->draw(piece({4, 0, 4, 4}), NORMAL, 0, 0, 300, 300); },
        // Last, as the sheet is clear from then on.
        [&] {
            context->draw(inside, NORMAL, 0, 0, 300, 300);
            sheet->z2d_nativeTexture->setPixels(host::Image(8, 4));
        },
    };
    for (const auto& draw : ways) {
        host.graphics.forget();
        context->begin();
        draw();
        ASSERT_THAT(opaqueBatches(), SizeIs(1));
        EXPECT_FALSE(host.graphics.draws[0].material.readsOnlyOpaque);
    }
}

TEST_F(OpaquePieces, AreFoundAsTheyAreWhereAFrameDrawsOthersInTheirPlaceOrTheirPictureChanges) {
    // A quad out of view first, which the batcher never sees, moves the others' places along by one.
    const auto frameOf = [&](std::initializer_list<Ref<GTexture>> pieces, bool unseenFirst = false) {
        host.graphics.forget();
        context->begin();
        if (unseenFirst) {
            context->draw(inside, NORMAL, -100000, 0, 300, 300);
        }
        double x = 0;
        for (const Ref<GTexture>& each : pieces) {
            context->draw(each, NORMAL, x += 10, 0, 300, 300);
        }
        return opaqueBatches();
    };
    EXPECT_THAT(frameOf({inside, atTheEdge}), ElementsAre(Pair(true, 4), Pair(false, 4)));
    EXPECT_THAT(frameOf({atTheEdge, inside}), ElementsAre(Pair(false, 4), Pair(true, 4)));
    EXPECT_THAT(frameOf({atTheEdge, inside, inside}), ElementsAre(Pair(false, 4), Pair(true, 8)));
    EXPECT_THAT(frameOf({inside, atTheEdge}, true), ElementsAre(Pair(true, 4), Pair(false, 4)));
    EXPECT_THAT(frameOf({atTheEdge, inside}, true), ElementsAre(Pair(false, 4), Pair(true, 4)));
    EXPECT_THAT(frameOf({inside, atTheEdge}), ElementsAre(Pair(true, 4), Pair(false, 4)));
    // Repeated, the picture gives the samples at its left edge its clear right column: the same coordinates of the
    // same texels ask anew.
    sheet->z2d_nativeTexture->setWrap(host::TextureWrap::Repeat);
    EXPECT_THAT(frameOf({inside, atTheEdge}), ElementsAre(Pair(false, 8)));
    sheet->z2d_nativeTexture->setWrap(host::TextureWrap::Clamp);
    EXPECT_THAT(frameOf({inside, atTheEdge}), ElementsAre(Pair(true, 4), Pair(false, 4)));
    // The opaque half moves to the right.
    host::Image image(8, 4, {0, 0, 0, 0});
    for (int y = 0; y < 4; ++y) {
        for (int x = 4; x < 8; ++x) {
            image.at(x, y) = {255, 0, 0, 255};
        }
    }
    sheet->z2d_nativeTexture->setPixels(image);
    EXPECT_THAT(frameOf({atTheEdge, inside}), ElementsAre(Pair(false, 8)));
    EXPECT_THAT(frameOf({piece({5, 0, 3, 4}), inside}), ElementsAre(Pair(true, 4), Pair(false, 4)));
}

TEST_F(OpaquePieces, OfAPictureKeptAsItsFileAreDrawnApartInTheFirstFrameAsInTheNext) {
    // Batched otherwise in the first frame than in the second, the same pieces would make other draws, and the
    // second frame would count all that they cover as changed.
    host.graphics.keepsFilesUntilDrawn = true;
    sheet = GTextureManager::createTexture("kept", host::graphics().decodeTexture(sheetImage().encodePng()));
    inside = piece({0, 0, 3, 4});
    atTheEdge = piece({2, 0, 2, 4});
    ASSERT_EQ(sheet->z2d_nativeTexture->opaqueTexels().id(), 0U);
    const auto frame = [&] {
        host.graphics.forget();
        context->begin();
        context->draw(inside, NORMAL, 0, 0, 300, 300);
        context->draw(atTheEdge, NORMAL, 10, 0, 300, 300);
        return opaqueBatches();
    };
    EXPECT_THAT(frame(), ElementsAre(Pair(true, 4), Pair(false, 4)));
    EXPECT_THAT(frame(), ElementsAre(Pair(true, 4), Pair(false, 4)));

    // Without the saving, the first frame batches them blended, as nothing is known of the picture yet.
    host::Savings::current().decodeBeforeBatching = false;
    sheet = GTextureManager::createTexture("kept again", host::graphics().decodeTexture(sheetImage().encodePng()));
    inside = piece({0, 0, 3, 4});
    atTheEdge = piece({2, 0, 2, 4});
    EXPECT_THAT(frame(), ElementsAre(Pair(false, 8)));
    EXPECT_THAT(frame(), ElementsAre(Pair(true, 4), Pair(false, 4)));
}

/// A frame of three draw calls, or of a change of one, and the names that their corners are given; every name must
/// stand for one set of corners and indices alone, to the bit, in every frame that gives it.
class NamedCorners : public HostContext {
protected:
    enum class Change {
        None,
        Moved,
        Tinted,
        RedAtMinusZero,
        OneQuadFewer,
        OneQuadMore,
        CallBefore,
        // The sheet's region, set as the interface's skins set it, with nothing told: each moves one or two of the
        // u and v that its quads' corners take, and nothing else.
        RegionLeftMoved,
        RegionWider,
        RegionLower,
        RegionTaller,
        // The second quad's picture is the third texture, of the same size.
        OtherTexture,
        // The poly's triangles, as many corners as the sheet's three quads, come first, in the sheet's place.
        TrianglesFirst,
    };

    NamedCorners() : sheet(addTexture(4, 4)), other(addTexture(4, 4)), third(addTexture(4, 4)) {}
    ~NamedCorners() override { host::Savings::current() = host::Savings(); }

    /// The calls: the sheet's three quads, the other's quad, the other's triangle under another blend.
    std::vector<std::uint64_t> frame(Change change = Change::None) {
        host.graphics.forget();
        context->begin();
        if (change == Change::CallBefore) {
            context->draw(third, NORMAL, 5, 5);
        }
        if (change == Change::TrianglesFirst) {
            const double twelve[] = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
            context->drawPoly(sheet, GBlendMode::NORMAL, twelve, twelve, 10, 10);
        }
        const std::array region{sheet->z2d_u, sheet->z2d_uScale, sheet->z2d_v, sheet->z2d_vScale};
        sheet->z2d_u += change == Change::RegionLeftMoved ? 0.25 : 0;
        sheet->z2d_uScale += change == Change::RegionWider ? 0.25 : 0;
        sheet->z2d_v += change == Change::RegionLower ? 0.25 : 0;
        sheet->z2d_vScale += change == Change::RegionTaller ? 0.25 : 0;
        context->draw(sheet, NORMAL, 10, 10);
        context->draw(change == Change::OtherTexture ? third : sheet, NORMAL, change == Change::Moved ? 20.5 : 20, 10,
                      1, 1, 0, 1, 1, 1, change == Change::Tinted ? 0.5 : 1);
        if (change != Change::OneQuadFewer) {
            context->draw(sheet, NORMAL, 30, 10);
        }
        if (change == Change::OneQuadMore) {
            context->draw(sheet, NORMAL, 40, 10);
        }
        std::tie(sheet->z2d_u, sheet->z2d_uScale, sheet->z2d_v, sheet->z2d_vScale) =
            std::tuple(region[0], region[1], region[2], region[3]);
        context->draw(other, NORMAL, 50, 10, 1, 1, 0, change == Change::RedAtMinusZero ? -0.0 : 0.0);
        const double triangle[] = {0, 0, 1, 0, 0, 1};
        context->drawPoly(other, GBlendMode::ADD, triangle, triangle, 60, 10);
        context->end();
        std::vector<std::uint64_t> names;
        for (const auto& draw : host.graphics.draws) {
            names.push_back(draw.name);
            checkNamed(draw);
        }
        return names;
    }

    Ref<GTexture> sheet;
    Ref<GTexture> other;
    Ref<GTexture> third;

    struct Named {
        std::vector<host::Vertex> corners;
        std::vector<std::uint32_t> indices;
    };

    void checkNamed(const host::RecordingGraphics::Draw& draw) {
        if (draw.name == 0) {
            return;
        }
        const auto [known, first] = _named.try_emplace(draw.name, Named{draw.vertices, draw.indices});
        if (first) {
            return;
        }
        const auto bytesOf = [](const auto& list) {
            const auto* begin = reinterpret_cast<const char*>(list.data());
            return std::string(begin, begin + list.size() * sizeof list[0]);
        };
        EXPECT_EQ(bytesOf(known->second.corners), bytesOf(draw.vertices)) << "name " << draw.name;
        EXPECT_EQ(known->second.indices, draw.indices) << "name " << draw.name;
    }

private:
    std::map<std::uint64_t, Named> _named;
};

TEST_F(NamedCorners, ACallMadeOfTheSameCornersAsTheCallInItsPlaceBeforeKeepsItsNameAndOnlyThen) {
    struct Case {
        Change change;
        /// Which of the calls after it keep the names of the frame before.
        std::vector<bool> kept;
    };
    const Case cases[] = {
        {Change::Moved, {false, true, true}},
        {Change::Tinted, {false, true, true}},
        {Change::RedAtMinusZero, {true, false, true}},
        {Change::OneQuadFewer, {false, true, true}},
        {Change::OneQuadMore, {false, true, true}},
        // Every call then lies in another's place, and the last in a place of its own.
        {Change::CallBefore, {false, false, false, false}},
        {Change::RegionLeftMoved, {false, true, true}},
        {Change::RegionWider, {false, true, true}},
        {Change::RegionLower, {false, true, true}},
        {Change::RegionTaller, {false, true, true}},
        {Change::OtherTexture, {false, false, false, false, false}},
        // Triangles of as many corners in the place of the sheet's quads, which take that place back after.
        {Change::TrianglesFirst, {false, false, false, false}},
    };
    // The first frames find the room that each call needs, and then the calls keep their names.
    frame();
    frame();
    std::vector<std::uint64_t> names = frame();
    ASSERT_THAT(names, SizeIs(3));
    EXPECT_THAT(names, testing::Each(testing::Ne(0u)));
    EXPECT_EQ(frame(), names);
    for (const Case& each : cases) {
        SCOPED_TRACE(static_cast<int>(each.change));
        const std::vector<std::uint64_t> changed = frame(each.change);
        ASSERT_EQ(changed.size(), each.kept.size());
        for (std::size_t call = 0; call < std::min(names.size(), changed.size()); ++call) {
            EXPECT_EQ(changed[call] == names[call], each.kept[call]) << "call " << call;
        }
        // Back as before, the changed calls are named anew once and keep that name from then on.
        const std::vector<std::uint64_t> again = frame();
        EXPECT_EQ(frame(), again);
        names = again;
    }
    host::Savings::current().nameRepeatedCorners = false;
    EXPECT_THAT(frame(), testing::Each(0u));
}

TEST_F(NamedCorners, ACallLargerThanItsPlaceGoesUnnamedAndGetsARoomOfItsOwnInTheNextFrame) {
    // The first call grows past the room that its place was given, and its corners are handed on whole all the same.
    frame();
    frame();
    const std::vector<std::uint64_t> names = frame();
    host.graphics.forget();
    context->begin();
    for (int quad = 0; quad < 40; ++quad) {
        context->draw(sheet, NORMAL, quad, 10);
    }
    context->draw(other, NORMAL, 50, 10);
    context->end();
    ASSERT_THAT(host.graphics.draws, SizeIs(2));
    for (const auto& draw : host.graphics.draws) {
        checkNamed(draw);
    }
    EXPECT_EQ(host.graphics.draws[0].name, 0u);
    EXPECT_EQ(host.graphics.draws[0].vertices.size(), 160u);
    EXPECT_EQ(host.graphics.draws[0].vertices[159].x, 41);
    const std::vector<std::uint64_t> after = frame();
    EXPECT_EQ(frame(), after);
    EXPECT_THAT(after, testing::Each(testing::Ne(0u)));
    EXPECT_NE(after, names);
}

/// A standing train's frames, as its parts draw them: the smoke's changing batch first, then each part's run of
/// pictures, which the part makes again where it gives them what it gave them in the last frame, and a draw after.
class StandingRuns : public HostContext {
protected:
    StandingRuns()
        : smoke(addTexture(4, 4)),
          body(addTexture(4, 4)),
          wheels(addTexture(4, 4)),
          after(addTexture(4, 4)),
          pulse(make<GColorMatrixFilter>()) {
        host::Savings::current().repeatStandingParts = true;
    }
    ~StandingRuns() override { host::Savings::current() = host::Savings(); }

    /// What a frame changes.
    struct Frame {
        int puffs = 1;
        /// The smoke drawn with the pulsing body's picture and filter, so that the body's first piece joins it.
        bool smokeAsBody = false;
        double wagonX = 0;
    };

    /// What reaches the device of a draw, its name aside.
    using Call = std::tuple<host::Texture*, std::array<float, 20>, host::BlendFactor, bool, std::string,
                            std::vector<std::uint32_t>>;

    /// A part's run: made again where what it draws is as in the last frame.
    struct Part {
        std::uint32_t run = IGContext::NO_RUN;
        double x = -1;
        int repeated = 0;
        /// As the play tool checks: walked in every frame, and where it stood as it stood, asked whether its walk
        /// batched as its run made again would have.
        bool checked = false;
        std::vector<bool> batchedAsRepeated;

        template <class Draws>
        void render(IGContext& to, double at, Draws draws) {
            const bool standing = at == x;
            if (standing && !checked) {
                if (const std::uint32_t again = to.repeatRun(run); again != IGContext::NO_RUN) {
                    run = again;
                    ++repeated;
                    return;
                }
            }
            const std::uint32_t last = run;
            run = to.beginRun(true);
            draws();
            to.endRun(run);
            if (standing && checked) {
                batchedAsRepeated.push_back(to.ranAsRepeated(last, run));
            }
            x = at;
        }
    };

    /// The device's calls in each frame, and the names' pattern: whether each call kept the name of the call in its
    /// place in the frame before.
    using Played = std::pair<std::vector<std::vector<Call>>, std::vector<std::vector<bool>>>;

    /// Expects two plays of the same frames to have given the device the same calls, named alike, frame by frame.
    static void expectAlike(const Played& one, const Played& other) {
        ASSERT_EQ(one.first.size(), other.first.size());
        for (std::size_t frame = 0; frame < one.first.size(); ++frame) {
            SCOPED_TRACE(frame);
            EXPECT_EQ(one.first[frame], other.first[frame]);
            EXPECT_EQ(one.second[frame], other.second[frame]);
        }
    }

    /// Plays the frames, and gives what reached the device in each.
    Played play(const std::vector<Frame>& frames, bool checked = false) {
        Part engine{.checked = checked};
        Part wagon{.checked = checked};
        std::vector<std::vector<Call>> calls;
        std::vector<std::vector<bool>> keptNames;
        std::vector<std::uint64_t> names;
        for (std::size_t index = 0; index < frames.size(); ++index) {
            const Frame& frame = frames[index];
            host.graphics.forget();
            context->begin();
            for (int puff = 0; puff < frame.puffs; ++puff) {
                if (frame.smokeAsBody) {
                    context->draw(body, NORMAL, puff, 0, 1, 1, 0, 1, 1, 1, 1, pulse);
                } else {
                    context->draw(smoke, NORMAL, puff, 0);
                }
            }
            // The pulse's matrix changes in every frame, set before the engine draws.
            std::vector<double> matrix(20, 0);
            matrix[0] = matrix[6] = 1 - 0.1 * static_cast<double>(index % 5);
            matrix[12] = matrix[18] = 1;
            pulse->setMatrix(matrix);
            engine.render(*context, 0, [&] {
                context->draw(body, NORMAL, 10, 10, 1, 1, 0, 1, 1, 1, 1, pulse);
                context->draw(body, NORMAL, 14, 10, 1, 1, 0, 1, 1, 1, 1, pulse);
            });
            wagon.render(*context, frame.wagonX, [&] {
                context->draw(body, NORMAL, 20 + frame.wagonX, 10);
                context->draw(wheels, NORMAL, 20 + frame.wagonX, 14);
                context->draw(wheels, NORMAL, 24 + frame.wagonX, 14);
            });
            context->draw(after, NORMAL, 40, 40);
            context->end();
            auto& seen = calls.emplace_back();
            auto& kept = keptNames.emplace_back();
            for (std::size_t call = 0; call < host.graphics.draws.size(); ++call) {
                const auto& draw = host.graphics.draws[call];
                const auto* corners = reinterpret_cast<const char*>(draw.vertices.data());
                seen.emplace_back(draw.material.texture.get(), draw.material.colorMatrix, draw.material.sourceBlend,
                                  draw.material.readsOnlyOpaque,
                                  std::string(corners, corners + draw.vertices.size() * sizeof(host::Vertex)),
                                  draw.indices);
                kept.push_back(draw.name != 0 && call < names.size() && names[call] == draw.name);
            }
            names.clear();
            for (const auto& draw : host.graphics.draws) {
                names.push_back(draw.name);
            }
        }
        repeats = engine.repeated + wagon.repeated;
        batchedAsRepeated = engine.batchedAsRepeated;
        batchedAsRepeated.insert(batchedAsRepeated.end(), wagon.batchedAsRepeated.begin(),
                                 wagon.batchedAsRepeated.end());
        return {calls, keptNames};
    }

    Ref<GTexture> smoke;
    Ref<GTexture> body;
    Ref<GTexture> wheels;
    Ref<GTexture> after;
    Ref<GColorMatrixFilter> pulse;
    int repeats = 0;
    /// In a checked play, each standing part's answer in each frame.
    std::vector<bool> batchedAsRepeated;
};

TEST_F(StandingRuns, APartsRunIsMadeAgainAfterTheSmokesChangingBatchUnderItsPulseAsItsPicturesWouldDrawIt) {
    const std::vector<Frame> frames = {
        {.puffs = 1},
        {.puffs = 1},
        {.puffs = 2},
        {.puffs = 3},
        // The engine's first picture joins the smoke's batch, which its run made again could not tell.
        {.puffs = 2, .smokeAsBody = true},
        {.puffs = 1},
        {.puffs = 1, .wagonX = 5},
        {.puffs = 3, .wagonX = 5},
        {.puffs = 0, .wagonX = 5},
        {.puffs = 0, .wagonX = 5},
    };
    // The first frames find the room that each call needs; after them each play starts in places laid out alike.
    play(frames);
    const auto repeated = play(frames);
    const int repeats = this->repeats;
    host::Savings::current().repeatStandingParts = false;
    const auto walked = play(frames);
    EXPECT_EQ(this->repeats, 0);
    // Made again: both parts in frames 1 to 3, 7 and 9, the engine alone in 6 as the wagon moved. Not where the smoke
    // joins the engine's batch (4), in the frame after it (5), nor where the smoke's call comes or goes (8), as the
    // parts' calls then fall in other places.
    EXPECT_EQ(repeats, 11);
    expectAlike(repeated, walked);
}

TEST_F(StandingRuns, APartsRunAfterTheSmokeOutgrewItsPlaceIsMadeAgainAsItsWalkBatchesAndTheCheckedWalkAgrees) {
    // The places laid out for one puff, as on the station's first frames, the smoke's call grows past its room and
    // goes to the device unnamed. That draw is not the parts' own: their runs follow it, apart, and fall in their
    // places as before.
    const std::vector<Frame> frames = {{.puffs = 1}, {.puffs = 1}, {.puffs = 1},
                                       {.puffs = 1}, {.puffs = 8}, {.puffs = 8}};
    const auto checked = play(frames, true);
    EXPECT_THAT(batchedAsRepeated, testing::Each(true));
    restart();
    const auto repeated = play(frames);
    // Both parts in frames 2 to 4, after the first laid out the places; none in the frame after they were laid out
    // anew for the smoke.
    EXPECT_EQ(repeats, 6);
    ASSERT_NO_FATAL_FAILURE(expectAlike(repeated, checked));
    EXPECT_EQ(repeated.first[4].size(), 5u);
}

TEST_F(HostContext, StartingAgainDoesNotDoubleTheFrames) {
    std::vector<double> deltas;
    const Callback<double> note = unowned([&](double delta) { deltas.push_back(delta); });
    context->onFrame.add(note);
    restart();
    context->z2d_nextFrameCallback = unowned([&] { deltas.push_back(-1); });
    engine.onUpdate.add(note);
    host.step(20);
    host.step(30);
    EXPECT_THAT(deltas, ElementsAre(-1, 20, 30));
    EXPECT_THAT([] { make<GContextConfig>(nullptr, GRectangle{})->createContext(); },
                raises("You need to specify nativeStage in the config."));
}

TEST_F(HostContext, AViewportFollowsAResizeAndItsAlignment) {
    const auto camera = addCamera();
    camera->setViewport(800, 600);
    const Ref<GViewport> viewport = camera->viewport;
    const struct {
        GRectangle stage;
        GHAlignType hAlign;
        GVAlignType vAlign;
        double zoom;
        GRectangle visible;
    } cases[] = {
        {{0, 0, 1000, 1000}, GHAlignType::LEFT, GVAlignType::MIDDLE, 1.25, {0, -100, 800, 800}},
        {{0, 0, 1000, 1000}, GHAlignType::LEFT, GVAlignType::BOTTOM, 1.25, {0, -200, 800, 800}},
        {{0, 0, 2000, 1200}, GHAlignType::LEFT, GVAlignType::BOTTOM, 2, {0, 0, 1000, 600}},
        {{0, 0, 2000, 1200}, GHAlignType::CENTER, GVAlignType::TOP, 2, {-100, 0, 1000, 600}},
    };
    for (const auto& test : cases) {
        viewport->z2d_hAlign = test.hAlign;
        viewport->z2d_vAlign = test.vAlign;
        context->resize(test.stage);
        EXPECT_EQ(context->getDefaultCamera()->x, test.stage.width / 2);
        EXPECT_EQ(camera->z2d_contextCamera->scaleY, test.zoom);
        EXPECT_EQ(viewport->z2d_screenLeft, test.visible.left());
        EXPECT_EQ(viewport->z2d_screenTop, test.visible.top());
        EXPECT_EQ(viewport->z2d_screenRight, test.visible.right());
        EXPECT_EQ(viewport->z2d_screenBottom, test.visible.bottom());
        EXPECT_EQ(readProperty(camera->node(), "y"), test.visible.y + test.visible.height / 2);
    }
    viewport->dispose();
    context->resize({0, 0, 80, 60});
    EXPECT_EQ(viewport->z2d_zoom, 2);
}

TEST_F(HostContext, TheSameViewportAgainKeepsTheOneThatStands) {
    const auto camera = addCamera();
    camera->setViewport(800, 600, false);
    const Ref<GViewport> first = camera->viewport;
    first->z2d_hAlign = GHAlignType::LEFT;
    camera->setViewport(800, 600, false);
    EXPECT_EQ(camera->viewport, first);
    EXPECT_EQ(first->z2d_hAlign, GHAlignType::CENTER);

    // Whatever a new one would change makes a new one.
    camera->setViewport(400, 300, false);
    EXPECT_NE(camera->viewport, first);
    const Ref<GViewport> second = camera->viewport;
    camera->node()->setPosition(0, 0);
    camera->setViewport(400, 300, false);
    EXPECT_NE(camera->viewport, second);
    EXPECT_EQ(readProperty(camera->node(), "x"), second->z2d_width / 2);
    const Ref<GViewport> third = camera->viewport;
    context->resize({0, 0, 1000, 1000});
    camera->setViewport(400, 300, false);
    EXPECT_NE(camera->viewport, third);
}

TEST_F(HostContext, PointerEventsCountFromTheTopAndAStillPointerMakesNone) {
    host.input.moveMouse({10, 500});
    host.run(48);
    host.input.setButton(0, true);
    host.input.scroll({0, 1});
    host.run(48);
    EXPECT_THAT(events, ElementsAre("mouseMove 10,100", "mouseDown 10,100", "mouseWheel 10,100"));
}

TEST_F(HostContext, AClickWithinOneFrameIsReleasedInTheNextWhereItHappened) {
    host.input.moveMouse({10, 500});
    host.input.setButton(0, true);
    host.input.setButton(0, false);
    host.step();
    host.input.moveMouse({90, 500});
    host.input.setButton(0, true);
    host.run(48);
    host.input.setButton(0, false);
    host.input.setButton(0, true);
    host.run(48);
    EXPECT_THAT(events, ElementsAre("mouseDown 10,100", "mouseUp 10,100", "mouseDown 90,100", "mouseMove 90,100",
                                    "mouseUp 90,100", "mouseDown 90,100"));
}

TEST_F(HostContext, ATapWithinOneFrameIsAPressAndThenARelease) {
    context->USE_TOUCHES_WITH_PRIORITY = true;
    host.input.setTouch(0, {30, 560}, host::TouchPhase::Began);
    host.input.setTouch(0, {30, 560}, host::TouchPhase::Ended);
    host.run(48);
    EXPECT_THAT(events, ElementsAre("mouseDown 30,40", "mouseUp 30,40"));
}

TEST_F(HostContext, TheOverridableReaderFollowsAReplacedSource) {
    restart(10, GHostInputType::OVERRIDABLE);
    const auto playback = std::make_shared<host::Input>();
    playback->moveMouse({5, 595});
    playback->beginFrame();
    GNativeHostOverridableInput::inputOverride = playback;
    host.step();
    GNativeHostOverridableInput::inputOverride = nullptr;
    EXPECT_THAT(events, ElementsAre("mouseMove 5,5"));
}

TEST_F(HostContext, TheStatisticsShowTheFrameRateAndTheLastFramesDrawCalls) {
    addSprite(root, 5, 5);
    GStats::visible = true;
    for (int frame = 0; frame < 120; ++frame) {
        host.step(20);
    }
    GStats::visible = false;
    EXPECT_THAT(host.overlay.statistics().text(), testing::ContainsRegex("FPS: 50 .*Drawcalls: 1<"));
    host.step();
    EXPECT_FALSE(host.overlay.statistics().isVisible());
}

TEST_F(HostContext, ARecordingMakesEachCallAgainAsItWasMadeAndTellsApartWhatDiffersByABit) {
    const auto sheet = addTexture(8, 8);
    const auto filter = make<GFilter>();
    const double triangle[] = {0, 0, 4, 0, 0, 4};
    const double taller[] = {0, 0, 4, 0, 0, 5};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each kind of call, with its numbers at their usual values, away from them, and at values that only their bits
    // tell apart from those.
    const std::function<void(GHostContext&)> calls[] = {
        [&](auto& c) { c.draw(sheet, NORMAL, 0, 0); },
        [&](auto& c) { c.draw(sheet, GBlendMode::ADD, 10, 20, 2, 0.5, 0.3, 0.25, 0.5, 0.75, 0.5); },
        [&](auto& c) { c.draw(sheet, NORMAL, -0.0, 20, 1, 1, -0.0); },
        [&](auto& c) { c.draw(sheet, NORMAL, 30, 20, 1, 1, 0, 1, 1, 1, 1, filter); },
        [&](auto& c) { c.drawSource(sheet, NORMAL, 0, 0, 4, 4, 0, 0, 40, 40); },
        [&](auto& c) { c.drawSource(sheet, NORMAL, 2, 1, 4, 3, 1, -1, 40, 40, 2, 2, 0.1, 1, 0, 1, 0.5, filter); },
        [&](auto& c) { c.drawMatrix(sheet, NORMAL, 1, 0, 0, 1, 50, 50); },
        [&](auto& c) { c.drawMatrix(sheet, GBlendMode::MULTIPLY, 0, 2, -2, 0, 60, 50, 1, 1, 1, 0.25); },
        [&](auto& c) { c.drawPoly(sheet, NORMAL, triangle, triangle, 70, 10); },
        [&](auto& c) { c.drawPoly(sheet, NORMAL, triangle, triangle, 70, 10, 3, 3, 0, 1, 1, 1, nan, filter); },
        [&](auto& c) { c.setMaskRect(GRectangle{5, 5, 100, 100}); },
        [&](auto& c) { c.draw(sheet, NORMAL, 80, 80, 1, 1, 0, nan); },
        [&](auto& c) { c.setMaskRect(std::nullopt); },
    };
    context->begin();
    host.graphics.forget();
    GContextRecording recorded;
    {
        const GContextRecording::Recording recording(recorded);
        for (const auto& call : calls) {
            call(*context);
        }
    }
    const auto walked = host.graphics.draws;

    context->begin();
    host.graphics.forget();
    GContextRecording again;
    {
        const GContextRecording::Recording recording(again);
        recorded.makeThrough(*context);
    }
    ASSERT_EQ(host.graphics.draws.size(), walked.size());
    for (std::size_t index = 0; index < walked.size(); ++index) {
        SCOPED_TRACE(index);
        const auto& was = walked[index];
        const auto& is = host.graphics.draws[index];
        // A NaN tint is the same NaN.
        ASSERT_EQ(is.vertices.size(), was.vertices.size());
        EXPECT_EQ(std::memcmp(is.vertices.data(), was.vertices.data(), was.vertices.size() * sizeof(host::Vertex)), 0);
        EXPECT_EQ(is.indices, was.indices);
        EXPECT_EQ(is.viewport, was.viewport);
        EXPECT_EQ(is.projection, was.projection);
        EXPECT_EQ(is.material.sourceBlend, was.material.sourceBlend);
        EXPECT_EQ(is.material.destinationBlend, was.material.destinationBlend);
    }
    EXPECT_TRUE(again.drawsAs(recorded));

    // A call changed by a bit alone, or left out, draws otherwise.
    const struct {
        std::size_t in;
        std::function<void(GHostContext&)> call;
    } others[] = {
        {0, [&](auto& c) { c.draw(sheet, NORMAL, -0.0, 0); }},
        {0, [&](auto& c) { c.draw(sheet, NORMAL, 0, 0, 1, 1, 0, 1, 1, 1, 1, filter); }},
        {4, [&](auto& c) { c.drawSource(sheet, NORMAL, 0, 0, 4, 4, 0, 0, 40, 40, 1, 1, -0.0); }},
        {6, [&](auto& c) { c.drawMatrix(sheet, NORMAL, 1, 0, 0, 1, 50, 50, 1, 1, 1, nan); }},
        {9, [&](auto& c) { c.drawPoly(sheet, NORMAL, taller, triangle, 70, 10, 3, 3, 0, 1, 1, 1, nan, filter); }},
        {10, [&](auto& c) { c.setMaskRect(GRectangle{5, 5, 100, 101}); }},
        {11, [](auto&) {}},
    };
    for (const auto& [in, other] : others) {
        SCOPED_TRACE(in);
        GContextRecording changed;
        {
            const GContextRecording::Recording recording(changed);
            for (std::size_t index = 0; index < std::size(calls); ++index) {
                (index == in ? other : calls[index])(*context);
            }
        }
        EXPECT_FALSE(changed.drawsAs(recorded));
    }
}

} // namespace
} // namespace duzeva::zentile
