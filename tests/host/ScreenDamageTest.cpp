#include "host/damage/ScreenDamage.h"

#include "AllocationHook.h"

#include "host/Savings.h"
#include "host/damage/KeptFrame.h"
#include "host/testing/RecordingGraphics.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string_view>

namespace duzeva::host {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int SIDE = 128;
constexpr PixelBox WHOLE{0, 0, SIDE, SIDE};
constexpr std::array<std::uint32_t, 6> QUAD_INDICES = {0, 1, 2, 1, 2, 3};

/// A rectangle's corners, from the screen's top left.
std::array<Vertex, 4> rectangle(float x, float y, float width, float height, Color tint = {1, 1, 1, 1}) {
    return {{{x, y, 0, 1, tint},
             {x + width, y, 1, 1, tint},
             {x, y + height, 0, 0, tint},
             {x + width, y + height, 1, 0, tint}}};
}

/// A square's corners, from the screen's top left.
std::array<Vertex, 4> square(float x, float y, float side, Color tint = {1, 1, 1, 1}) {
    return rectangle(x, y, side, side, tint);
}

/// Adds a quad of the corners `quad` to a draw's corners and indices, as two triangles.
void addQuad(std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices, const std::array<Vertex, 4>& quad) {
    const auto first = static_cast<std::uint32_t>(vertices.size());
    for (const std::uint32_t index : QUAD_INDICES) {
        indices.push_back(first + index);
    }
    vertices.insert(vertices.end(), quad.begin(), quad.end());
}

/// A picture of eight texels by eight, clear but for an opaque block of two by two whose lower left texel is
/// (`from`, `from`).
Image squareBlockAt(int from) {
    Image image(8, 8, {0, 0, 0, 0});
    for (const auto& [x, y] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
        image.at(from + x, from + y).alpha = 255;
    }
    return image;
}

/// The box that a rectangle's pixels lie in, one pixel wider on each side, from the screen's bottom left.
PixelBox around(int x, int y, int width, int height) {
    return {x - 1, SIDE - y - height - 1, x + width + 1, SIDE - y + 1};
}

/// The pixels of the boxes, which may overlap.
std::set<std::pair<int, int>> pixelsOf(std::span<const PixelBox> boxes) {
    std::set<std::pair<int, int>> pixels;
    for (const PixelBox& box : boxes) {
        for (int x = box.left; x < box.right; ++x) {
            for (int y = box.bottom; y < box.top; ++y) {
                pixels.emplace(x, y);
            }
        }
    }
    return pixels;
}

struct Scene {
    struct Square {
        float x = 0;
        float y = 0;
        float side = 10;
        Color tint{1, 1, 1, 1};
    };
    std::vector<Square> squares;
    Material material;
};

/// Begins a frame and records the scene's clear and draw in it.
void record(ScreenDamage& damage, const Scene& scene) {
    damage.beginFrame(SIDE, SIDE);
    damage.recordClear({});
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    for (const Scene::Square& each : scene.squares) {
        addQuad(vertices, indices, square(each.x, each.y, each.side, each.tint));
    }
    damage.recordDraw(scene.material, topLeftProjection(SIDE, SIDE), WHOLE, vertices, indices);
}

class Damage : public testing::Test {
protected:
    std::vector<PixelBox> frame(const Scene& scene) {
        record(damage, scene);
        const auto boxes = damage.finishFrame();
        return {boxes.begin(), boxes.end()};
    }

    ScreenDamage damage;
};

TEST_F(Damage, TheFirstFrameIsWholeAndTheSameFrameAgainIsNothing) {
    const Scene scene{.squares = {{.x = 10, .y = 10}}};
    EXPECT_THAT(frame(scene), ElementsAre(WHOLE));
    EXPECT_THAT(frame(scene), IsEmpty());
    damage.forgetPicture();
    EXPECT_THAT(frame(scene), ElementsAre(WHOLE));
    damage.beginFrame(SIDE + 1, SIDE);
    EXPECT_THAT(frame(scene), ElementsAre(WHOLE));
}

TEST_F(Damage, AFrameBegunAndLeftUnfinishedLeavesTheNextComparedWithTheLastFinished) {
    // The unfinished frame draws the moved square over the records of the frame before last, so the next frame's
    // draws are as those records hold, though not as the last finished frame's.
    const Scene still{.squares = {{.x = 10, .y = 10}}};
    const Scene moved{.squares = {{.x = 60, .y = 60}}};
    frame(still);
    frame(still);
    damage.beginFrame(SIDE, SIDE);
    damage.recordClear({});
    damage.recordDraw({}, topLeftProjection(SIDE, SIDE), WHOLE, square(60, 60, 10), QUAD_INDICES);
    EXPECT_EQ(pixelsOf(frame(moved)), pixelsOf(std::array{around(10, 10, 10, 10), around(60, 60, 10, 10)}));
    EXPECT_THAT(frame(moved), IsEmpty());
}

TEST_F(Damage, TheLastFrameHoldsItsOwnDrawsWhateverTheFramesBeforeItDrewInTheirPlaces) {
    // A record is kept from the frame before last and reused; frames left unfinished write over such records too.
    const Scene still{.squares = {{.x = 10, .y = 10}, {.x = 30, .y = 10}}};
    const Scene moved{.squares = {{.x = 60, .y = 60}, {.x = 30, .y = 10}}};
    const auto sceneOf = [&](char name) -> const Scene& { return std::tolower(name) == 's' ? still : moved; };
    // Upper case a finished frame, lower case one left unfinished.
    for (const std::string_view frames : {"SSSS", "SMMMS", "SSMMSS", "SSmS", "SSmSS", "SSsMM", "SMmMS", "SMSMS"}) {
        SCOPED_TRACE(frames);
        damage.forgetPicture();
        std::optional<char> lastFinished;
        for (const char name : frames) {
            const Scene& scene = sceneOf(name);
            if (std::islower(name) != 0) {
                record(damage, scene);
                continue;
            }
            const std::vector<PixelBox> boxes = frame(scene);
            ScreenDamage alone;
            record(alone, scene);
            const std::span<const PixelBox> whole = alone.finishFrame();
            const ScreenDamage::Operation& drawn = damage.lastFrame()[1];
            const ScreenDamage::Operation& drawnAlone = alone.lastFrame()[1];
            EXPECT_EQ(drawn.vertices, drawnAlone.vertices);
            EXPECT_EQ(drawn.indices, drawnAlone.indices);
            EXPECT_EQ(drawn.placedCorners, drawnAlone.placedCorners);
            if (!lastFinished) {
                EXPECT_THAT(boxes, testing::ElementsAreArray(whole));
            } else if (*lastFinished == name) {
                EXPECT_THAT(boxes, IsEmpty());
            } else {
                EXPECT_EQ(pixelsOf(boxes), pixelsOf(std::array{around(10, 10, 10, 10), around(60, 60, 10, 10)}));
            }
            lastFinished = name;
        }
    }
}

TEST_F(Damage, ADrawsCornerTintsAreThoseOfTheCornersThatItHoldsWhetherRecordedAnewOrKeptFromBefore) {
    // A device that makes a recorded draw again takes from the record whether a tint passes one and whether every
    // corner is opaque, not from the corners; a record that holds the same corners as before keeps what it found.
    const std::array<Vertex, 4> bright = square(10, 10, 10, {1.5f, 1, 1, 1});
    const std::array<Vertex, 4> faint = square(10, 10, 10, {1, 1, 1, 0.5f});
    for (const std::string_view frames : {"BBBBB", "BFBFB", "BBFFBB", "FFFBBF"}) {
        SCOPED_TRACE(frames);
        damage.forgetPicture();
        for (const char name : frames) {
            damage.beginFrame(SIDE, SIDE);
            damage.recordClear({});
            damage.recordDraw({}, topLeftProjection(SIDE, SIDE), WHOLE, name == 'B' ? bright : faint, QUAD_INDICES);
            damage.finishFrame();
            EXPECT_FALSE(damage.lastFrame()[0].tints.aboveOne);
            const CornerTints tints = damage.lastFrame()[1].tints;
            EXPECT_EQ(tints.aboveOne, name == 'B');
            EXPECT_EQ(tints.opaque, name == 'B');
        }
    }
}

TEST_F(Damage, ABurstOfDrawsThatEndedGivesItsRoomBackAndTheFramesAfterItCompareAsBefore) {
    Scene burst;
    for (int i = 0; i < 5'000; ++i) {
        burst.squares.push_back({.x = static_cast<float>(i % 90), .y = static_cast<float>(i / 90), .side = 4});
    }
    const Scene still{.squares = {{.x = 10, .y = 10}}};
    const Scene moved{.squares = {{.x = 60, .y = 60}}};
    frame(burst);
    for (int i = 0; i < 6; ++i) {
        const std::vector<PixelBox> boxes = frame(still);
        EXPECT_EQ(boxes.empty(), i > 0) << i;
        // Each of the two frames' records has given the burst's room back by now.
        if (i >= 4) {
            EXPECT_LE(damage.lastFrame()[1].vertices.capacity(), 16u);
            EXPECT_LE(damage.lastFrame()[1].placedCorners.capacity(), 16u);
        }
    }
    EXPECT_EQ(pixelsOf(frame(moved)), pixelsOf(std::array{around(10, 10, 10, 10), around(60, 60, 10, 10)}));
    EXPECT_THAT(frame(moved), IsEmpty());
    // The records grow again for the next burst, and hold it.
    EXPECT_THAT(frame(burst), testing::Not(IsEmpty()));
    EXPECT_THAT(frame(burst), IsEmpty());
}

TEST_F(Damage, CoversWhereAChangedSquareWasAndIs) {
    const Scene before{.squares = {{.x = 10, .y = 10}, {.x = 60, .y = 60}}};
    const struct {
        const char* what;
        Scene after;
        std::vector<PixelBox> changed;
    } cases[] = {
        {"moved", {.squares = {{.x = 10, .y = 10}, {.x = 62, .y = 60}}}, {around(60, 60, 12, 10)}},
        {"recoloured",
         {.squares = {{.x = 10, .y = 10, .tint = {1, 0, 0, 1}}, {.x = 60, .y = 60}}},
         {around(10, 10, 10, 10)}},
        {"added", {.squares = {{.x = 10, .y = 10}, {.x = 60, .y = 60}, {.x = 30, .y = 70}}}, {around(30, 70, 10, 10)}},
        {"removed", {.squares = {{.x = 10, .y = 10}}}, {around(60, 60, 10, 10)}},
    };
    for (const auto& [what, after, changed] : cases) {
        SCOPED_TRACE(what);
        frame(before);
        EXPECT_EQ(pixelsOf(frame(after)), pixelsOf(changed));
    }
}

TEST_F(Damage, ASquarePutIntoADrawOrTakenOutOfItChangesOnlyItselfWhenTheDrawsAreComparedFromBothEnds) {
    const Scene::Square a{.x = 10, .y = 10};
    const Scene::Square b{.x = 30, .y = 10};
    const Scene::Square c{.x = 50, .y = 10};
    const Scene::Square d{.x = 70, .y = 10};
    const Scene::Square put{.x = 10, .y = 60};
    const Scene before{.squares = {a, b, c, d}};
    const struct {
        const char* what;
        Scene after;
        std::vector<PixelBox> changed;
        /// Compared in their places alone.
        std::vector<PixelBox> inPlace;
    } cases[] = {
        {"one put in the middle",
         {.squares = {a, b, put, c, d}},
         {around(10, 60, 10, 10)},
         {around(10, 60, 10, 10), around(50, 10, 10, 10), around(70, 10, 10, 10)}},
        {"one taken out of the middle",
         {.squares = {a, c, d}},
         {around(30, 10, 10, 10)},
         {around(30, 10, 10, 10), around(50, 10, 10, 10), around(70, 10, 10, 10)}},
        {"one put in and one after it moved",
         {.squares = {a, put, b, {.x = 52, .y = 10}, d}},
         {around(10, 60, 10, 10), around(30, 10, 10, 10), around(50, 10, 12, 10)},
         {around(10, 60, 10, 10), around(30, 10, 10, 10), around(50, 10, 12, 10), around(70, 10, 10, 10)}},
        {"one put last", {.squares = {a, b, c, d, put}}, {around(10, 60, 10, 10)}, {around(10, 60, 10, 10)}},
        {"the first taken out",
         {.squares = {b, c, d}},
         {around(10, 10, 10, 10)},
         {around(10, 10, 10, 10), around(30, 10, 10, 10), around(50, 10, 10, 10), around(70, 10, 10, 10)}},
        // The one put in lies between the two that it sets apart in the order, where they overlap it.
        {"one put in that a square like it follows",
         {.squares = {a, d, b, c, d}},
         {around(70, 10, 10, 10)},
         {around(30, 10, 10, 10), around(50, 10, 10, 10), around(70, 10, 10, 10)}},
        {"as many, two traded",
         {.squares = {a, c, b, d}},
         {around(30, 10, 10, 10), around(50, 10, 10, 10)},
         {around(30, 10, 10, 10), around(50, 10, 10, 10)}},
    };
    for (const bool aligns : {true, false}) {
        damage.setAlignsTriangles(aligns);
        for (const auto& [what, after, changed, inPlace] : cases) {
            SCOPED_TRACE(std::string(what) + (aligns ? "" : ", in place"));
            frame(before);
            EXPECT_EQ(pixelsOf(frame(after)), pixelsOf(aligns ? changed : inPlace));
            // And back.
            EXPECT_EQ(pixelsOf(frame(before)), pixelsOf(aligns ? changed : inPlace));
        }
    }
}

TEST_F(Damage, ADrawWithAnIndexPastItsCornersDiffersInEveryFrameThoughItIsMadeAlike) {
    const std::array<std::uint32_t, 6> pastTheCorners = {0, 1, 2, 1, 2, 4};
    const auto frameWith = [&] {
        damage.beginFrame(SIDE, SIDE);
        damage.recordDraw({}, topLeftProjection(SIDE, SIDE), WHOLE, square(10, 10, 10), pastTheCorners);
        const auto boxes = damage.finishFrame();
        return std::vector<PixelBox>(boxes.begin(), boxes.end());
    };
    frameWith();
    // The renderer reads what lies past the corners, which may be anything.
    EXPECT_EQ(pixelsOf(frameWith()), pixelsOf(std::array{around(10, 10, 10, 10)}));
    EXPECT_EQ(pixelsOf(frameWith()), pixelsOf(std::array{around(10, 10, 10, 10)}));
}

TEST_F(Damage, TightBoxesHoldThePixelsWhoseCentresAChangedSquareCoversAndThoseWithinAnEighthOfIt) {
    damage.setTightBoxes(true);
    // A square ten pixels across, from x = left on the screen, recoloured; its rows lie on whole pixels.
    const struct {
        float left;
        PixelBox changed;
    } cases[] = {
        {10, {10, 78, 20, 88}},
        {10.3F, {10, 78, 20, 88}},
        // Pixel 10's centre, at 10.5, lies a tenth of a pixel outside: it counts, as the renderer may round there.
        {10.6F, {10, 78, 21, 88}},
        {10.7F, {11, 78, 21, 88}},
    };
    for (const auto& [left, changed] : cases) {
        SCOPED_TRACE(left);
        frame({.squares = {{.x = left, .y = 40}}});
        EXPECT_THAT(frame({.squares = {{.x = left, .y = 40, .tint = {1, 0, 0, 1}}}}), ElementsAre(changed));
    }
}

TEST_F(Damage, ADrawOfTheSameCornersAsTheOneInItsPlaceLiesWhereItsOwnProjectionViewportAndBoxesPlaceIt) {
    const std::array<Vertex, 4> corners = square(10, 40, 10);
    const auto frameWith = [&](const Material& material, const Matrix4& projection, const PixelBox& viewport) {
        damage.beginFrame(SIDE, SIDE);
        damage.recordDraw(material, projection, viewport, corners, QUAD_INDICES);
        const auto boxes = damage.finishFrame();
        return std::vector<PixelBox>(boxes.begin(), boxes.end());
    };
    const Matrix4 whole = topLeftProjection(SIDE, SIDE);
    const Material other{.destinationBlend = BlendFactor::One};
    frameWith({}, whole, WHOLE);
    // Half as large under a projection twice as wide, or in a viewport half as wide: where it was, and where it is.
    EXPECT_EQ(pixelsOf(frameWith({}, topLeftProjection(2 * SIDE, 2 * SIDE), WHOLE)),
              pixelsOf(std::vector{around(10, 40, 10, 10), around(5, 20, 5, 5)}));
    frameWith({}, whole, WHOLE);
    EXPECT_EQ(pixelsOf(frameWith({}, whole, {0, SIDE / 2, SIDE / 2, SIDE})),
              pixelsOf(std::vector{around(10, 40, 10, 10), around(5, 20, 5, 5)}));
    // Found again once boxes are tight, though nothing changed then: what a later change counts lies in them.
    frameWith({}, whole, WHOLE);
    damage.setTightBoxes(true);
    EXPECT_THAT(frameWith({}, whole, WHOLE), IsEmpty());
    EXPECT_THAT(frameWith(other, whole, WHOLE), ElementsAre(PixelBox{10, 78, 20, 88}));
}

TEST_F(Damage, ADrawWithAnotherMaterialOrNewPixelsDiffersWholeOrWhereEachTriangleLies) {
    RecordingGraphics device;
    const Ref<Texture> texture = device.createTexture(Image(2, 2));
    const Scene scene{.squares = {{.x = 10, .y = 10}, {.x = 60, .y = 60}}, .material = {.texture = texture}};
    const PixelBox both = around(10, 10, 60, 60);
    frame(scene);

    texture->setPixels(Image(2, 2, {255, 0, 0, 255}));
    EXPECT_THAT(frame(scene), ElementsAre(both));
    Scene other = scene;
    other.material.destinationBlend = BlendFactor::One;
    EXPECT_THAT(frame(other), ElementsAre(both));
    texture->setFilter(TextureFilter::Point);
    EXPECT_THAT(frame(other), ElementsAre(both));
    EXPECT_THAT(frame(other), IsEmpty());

    // Counted triangle by triangle, only the two squares differ, not the box around both.
    damage.setCountsEachTriangle(true);
    EXPECT_EQ(pixelsOf(frame(scene)), pixelsOf(std::vector{around(10, 10, 10, 10), around(60, 60, 10, 10)}));
}

TEST_F(Damage, ADrawNamedAsTheDrawInItsPlaceBeforeIsTakenAsItsCornersAndItsStateIsComparedAsEver) {
    // Each frame: the draws' corners and the names given with them, as a batcher names corners that it found the
    // same. Only the name of the draw in the same place of the last frame stands for its corners.
    RecordingGraphics device;
    const Ref<Texture> texture = device.createTexture(Image(2, 2));
    const Material material{.texture = texture};
    const auto left = square(10, 10, 10);
    const auto right = square(60, 60, 10);
    const auto record = [&](std::span<const Vertex> first, std::uint64_t firstName, std::span<const Vertex> second,
                            std::uint64_t secondName) {
        damage.beginFrame(SIDE, SIDE);
        damage.recordClear({});
        damage.recordDraw(material, topLeftProjection(SIDE, SIDE), WHOLE, first, QUAD_INDICES, firstName);
        damage.recordDraw(material, topLeftProjection(SIDE, SIDE), WHOLE, second, QUAD_INDICES, secondName);
        const auto boxes = damage.finishFrame();
        EXPECT_EQ(damage.lastFrame()[1].vertices, std::vector(first.begin(), first.end()));
        EXPECT_EQ(damage.lastFrame()[2].vertices, std::vector(second.begin(), second.end()));
        return pixelsOf(boxes);
    };
    const auto changedAt = [](std::initializer_list<PixelBox> boxes) { return pixelsOf(std::vector(boxes)); };
    record(left, 1, right, 2);
    EXPECT_THAT(record(left, 1, right, 2), IsEmpty());
    EXPECT_THAT(record(left, 1, right, 2), IsEmpty());
    // The two trade places, and each one's name, which the other's place held: both are compared and both changed.
    EXPECT_EQ(record(right, 2, left, 1), changedAt({around(10, 10, 10, 10), around(60, 60, 10, 10)}));
    // Unnamed, or named anew, the same corners are found the same by comparing them.
    EXPECT_THAT(record(right, 0, left, 3), IsEmpty());
    EXPECT_THAT(record(right, 4, left, 3), IsEmpty());
    // New texels under the same name change the draws where they lie, as the picture is part of what is compared.
    texture->setPixels(Image(2, 2, {255, 0, 0, 255}));
    EXPECT_EQ(record(right, 4, left, 3), changedAt({around(10, 10, 10, 10), around(60, 60, 10, 10)}));
    EXPECT_THAT(record(right, 4, left, 3), IsEmpty());
}

TEST_F(Damage, ManyScatteredChangesComeOutAsFewBoxesThatCoverThemAndDoNotOverlap) {
    Scene before;
    Scene after;
    for (int i = 0; i < 30; ++i) {
        const auto x = static_cast<float>(i * 37 % 90);
        const auto y = static_cast<float>(i * 53 % 90);
        before.squares.push_back({.x = x, .y = y, .side = 3});
        after.squares.push_back({.x = x + 1, .y = y, .side = 3});
    }
    frame(before);
    const std::vector<PixelBox> boxes = frame(after);

    EXPECT_LE(boxes.size(), ScreenDamage::MOST_BOXES);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            EXPECT_FALSE(boxes[i].intersects(boxes[j]));
        }
    }
    const std::set<std::pair<int, int>> covered = pixelsOf(boxes);
    for (const Scene::Square& moved : after.squares) {
        const PixelBox need = around(static_cast<int>(moved.x) - 1, static_cast<int>(moved.y), 4, 3);
        const std::set<std::pair<int, int>> needed = pixelsOf(std::array{need.intersected(WHOLE)});
        EXPECT_TRUE(std::ranges::includes(covered, needed)) << moved.x << ", " << moved.y;
    }
}

TEST_F(Damage, OverlappingChangesAreCoveredOnceAndNotByTheBoxAroundThemAll) {
    // Three squares in a diagonal chain, each overlapping the next, all recoloured.
    Scene before{
        .squares = {{.x = 10, .y = 10, .side = 30}, {.x = 30, .y = 30, .side = 30}, {.x = 50, .y = 50, .side = 30}}};
    Scene after = before;
    for (Scene::Square& each : after.squares) {
        each.tint = {1, 0, 0, 1};
    }
    frame(before);
    const std::vector<PixelBox> boxes = frame(after);
    long long area = 0;
    for (const PixelBox& box : boxes) {
        area += box.area();
    }
    const std::set<std::pair<int, int>> needed =
        pixelsOf(std::array{around(10, 10, 30, 30), around(30, 30, 30, 30), around(50, 50, 30, 30)});
    EXPECT_EQ(pixelsOf(boxes), needed);
    EXPECT_EQ(area, static_cast<long long>(needed.size()));
}

TEST_F(Damage, APanMovesThePictureAndDrawsAgainOnlyWhatCameIntoViewAndWhatDidNotPan) {
    // Scenery over the whole screen, a bar of the interface over its top that does not pan, and the pan's offset.
    const auto panned = [this](float dx, float dy) {
        damage.beginFrame(SIDE, SIDE);
        damage.recordClear({});
        std::vector<Vertex> vertices;
        std::vector<std::uint32_t> indices;
        for (int row = -1; row < 8; ++row) {
            for (int column = -1; column < 8; ++column) {
                const Color tint{0.1f * static_cast<float>(column), 0.1f * static_cast<float>(row), 0.5f, 1};
                addQuad(
                    vertices, indices,
                    square(20.25f * static_cast<float>(column) + dx, 20.0f * static_cast<float>(row) + dy, 20, tint));
            }
        }
        damage.recordDraw({}, topLeftProjection(SIDE, SIDE), WHOLE, vertices, indices);
        damage.recordDraw({}, topLeftProjection(SIDE, SIDE), WHOLE, square(0, 0, 12, {0, 0, 0, 0.5f}), QUAD_INDICES);
        damage.recordDraw({}, topLeftProjection(SIDE, SIDE), WHOLE, square(70, 0, 12, {0, 0, 0, 0.5f}), QUAD_INDICES);
        const auto boxes = damage.finishFrame();
        return std::vector<PixelBox>(boxes.begin(), boxes.end());
    };
    damage.setMovesPicture(true);
    panned(0, 0);
    // Five pixels right and three down: what lay a box to the left and above comes to each place.
    const std::vector<PixelBox> drawn = panned(5, 3);
    ASSERT_FALSE(damage.moves().empty());
    for (const ScreenDamage::Move& move : damage.moves()) {
        EXPECT_EQ(move.dx, 5);
        EXPECT_EQ(move.dy, -3);
    }
    // The strips that came into view, and where the bars are and where the pan would have taken them, are drawn again;
    // nothing much else.
    const std::set<std::pair<int, int>> redrawn = pixelsOf(drawn);
    std::set<std::pair<int, int>> needed =
        pixelsOf(std::array{PixelBox{0, 0, 5, SIDE}, PixelBox{0, SIDE - 3, SIDE, SIDE}, around(0, 0, 12, 12),
                            around(5, 3, 12, 12), around(70, 0, 12, 12), around(75, 3, 12, 12)});
    std::erase_if(needed, [](const std::pair<int, int>& pixel) {
        return pixel.first < 0 || pixel.first >= SIDE || pixel.second < 0 || pixel.second >= SIDE;
    });
    EXPECT_TRUE(std::ranges::includes(redrawn, needed));
    EXPECT_LT(redrawn.size(), 2 * needed.size());
    // All but the bars changed, and shows again.
    EXPECT_GT(pixelsOf(damage.changedBoxes()).size(), SIDE * SIDE * 3 / 4);

    // Standing, it moves nothing; by a fraction of a pixel, the scenery is drawn again.
    EXPECT_THAT(panned(5, 3), IsEmpty());
    EXPECT_THAT(damage.moves(), IsEmpty());
    EXPECT_GT(pixelsOf(panned(5.5f, 3)).size(), SIDE * SIDE * 3 / 4);
    EXPECT_THAT(damage.moves(), IsEmpty());
    // Nor does it move anything while off.
    damage.setMovesPicture(false);
    panned(0, 0);
    EXPECT_GT(pixelsOf(panned(5, 3)).size(), SIDE * SIDE * 3 / 4);
    EXPECT_THAT(damage.moves(), IsEmpty());
    // Back on, the first pan moves the picture, though the frame before it was recorded while off.
    damage.setMovesPicture(true);
    EXPECT_LT(pixelsOf(panned(0, 0)).size(), 2 * needed.size());
    ASSERT_FALSE(damage.moves().empty());
    EXPECT_EQ(damage.moves().front().dx, -5);
    EXPECT_EQ(damage.moves().front().dy, 3);
}

TEST_F(Damage, APanMovesThePictureThoughTheSceneryLeavesOutWhatLiesOffTheScreen) {
    // Scenery in rows of squares, each row from the left, with the squares wholly off the screen left out, as the
    // scene leaves them out: panned right, each row takes in a square at its start and drops one at its end, so that
    // every square after the first lies a place further on in the draw.
    constexpr float STEP = 20.25f;
    const auto panned = [this](float dx) {
        damage.beginFrame(SIDE, SIDE);
        damage.recordClear({});
        std::vector<Vertex> vertices;
        std::vector<std::uint32_t> indices;
        for (int row = 0; row < 7; ++row) {
            for (int column = -1; column < 8; ++column) {
                const float x = STEP * static_cast<float>(column) + dx;
                if (x + 20 <= 0 || x >= SIDE) {
                    continue;
                }
                const Color tint{0.1f * static_cast<float>(column + 1), 0.1f * static_cast<float>(row), 0.5f, 1};
                addQuad(vertices, indices, square(x, 20.0f * static_cast<float>(row), 20, tint));
            }
        }
        damage.recordDraw({}, topLeftProjection(SIDE, SIDE), WHOLE, vertices, indices);
        const auto boxes = damage.finishFrame();
        return std::vector<PixelBox>(boxes.begin(), boxes.end());
    };
    damage.setMovesPicture(true);
    panned(0);
    const std::vector<PixelBox> drawn = panned(12);
    ASSERT_FALSE(damage.moves().empty());
    for (const ScreenDamage::Move& move : damage.moves()) {
        EXPECT_EQ(move.dx, 12);
        EXPECT_EQ(move.dy, 0);
    }
    // The strip that came into view is drawn again, and little else.
    const std::set<std::pair<int, int>> redrawn = pixelsOf(drawn);
    EXPECT_TRUE(std::ranges::includes(redrawn, pixelsOf(std::array{PixelBox{0, 0, 12, SIDE}})));
    EXPECT_LT(redrawn.size(), SIDE * SIDE / 4);
    // Back by as much, the squares that came into view leave again, and what they covered is drawn again.
    panned(0);
    ASSERT_FALSE(damage.moves().empty());
    EXPECT_EQ(damage.moves().front().dx, -12);
}

TEST(APan, EachFrameOfAPanUnderABarMovesAndDrawsWhatItWouldAfterAFrameThatMovedNothing) {
    // Large opaque squares of scenery with gaps between them, panned a few pixels a frame under an opaque bar of the
    // interface that stands, and in one frame moves: each frame of a long pan against the same frame after one that
    // was drawn whole.
    const auto panned = [](ScreenDamage& damage, float dx, float barX) {
        damage.setFindsHidden(true);
        damage.setTightBoxes(true);
        damage.setMovesPicture(true);
        damage.beginFrame(SIDE, SIDE);
        std::vector<Vertex> vertices;
        std::vector<std::uint32_t> indices;
        for (int row = 0; row < 4; ++row) {
            for (int column = -1; column < 4; ++column) {
                const Color tint{0.2F * static_cast<float>(column + 1), 0.2F * static_cast<float>(row), 0.5F, 1};
                addQuad(vertices, indices,
                        square(44 * static_cast<float>(column) + dx, 44 * static_cast<float>(row), 36, tint));
            }
        }
        damage.recordDraw({}, topLeftProjection(SIDE, SIDE), WHOLE, vertices, indices);
        damage.recordDraw({}, topLeftProjection(SIDE, SIDE), WHOLE, square(barX, 10, 50), QUAD_INDICES);
        const auto boxes = damage.finishFrame();
        return std::vector<PixelBox>(boxes.begin(), boxes.end());
    };
    const struct {
        float dx;
        float barX;
    } frames[] = {{0, 20}, {4, 20}, {8, 20}, {12, 20}, {16, 30}, {20, 30}, {24, 30}};
    ScreenDamage panning;
    for (std::size_t frame = 0; frame < std::size(frames); ++frame) {
        SCOPED_TRACE(frame);
        const std::vector<PixelBox> boxes = panned(panning, frames[frame].dx, frames[frame].barX);
        if (frame == 0) {
            continue;
        }
        ScreenDamage afterWhole;
        panned(afterWhole, frames[frame - 1].dx, frames[frame - 1].barX);
        EXPECT_EQ(boxes, panned(afterWhole, frames[frame].dx, frames[frame].barX));
        EXPECT_FALSE(panning.moves().empty());
        EXPECT_THAT(panning.moves(), testing::ElementsAreArray(afterWhole.moves()));
        EXPECT_THAT(panning.changedBoxes(), testing::ElementsAreArray(afterWhole.changedBoxes()));
    }
}

TEST(APan, MovesThePictureThoughADrawComesIntoViewOrLeavesItAndTheDrawsAfterItTakeOtherPlaces) {
    // Rows of scenery, each its own draw, and among them a cart of its own kind that is left out while it lies off
    // the screen, as the scene leaves it out: while it shows, each row after it lies a place further on in the order.
    constexpr float STEP = 20.25F;
    constexpr float CART_X = -30;
    const auto panned = [](ScreenDamage& damage, float dx) {
        damage.beginFrame(SIDE, SIDE);
        damage.recordClear({});
        for (int row = 0; row < 6; ++row) {
            if (row == 2 && CART_X + dx + 12 > 0) {
                damage.recordDraw({.destinationBlend = BlendFactor::One}, topLeftProjection(SIDE, SIDE), WHOLE,
                                  square(CART_X + dx, 50, 12, {1, 0, 0, 0.5F}), QUAD_INDICES);
            }
            std::vector<Vertex> vertices;
            std::vector<std::uint32_t> indices;
            for (int column = -1; column < 8; ++column) {
                const Color tint{0.1F * static_cast<float>(column + 1), 0.1F * static_cast<float>(row), 0.5F, 1};
                addQuad(vertices, indices,
                        square(STEP * static_cast<float>(column) + dx, 20.0F * static_cast<float>(row), 20, tint));
            }
            damage.recordDraw({}, topLeftProjection(SIDE, SIDE), WHOLE, vertices, indices);
        }
        return pixelsOf(damage.finishFrame()).size();
    };
    ScreenDamage damage;
    damage.setMovesPicture(true);
    damage.setPairsAlikeDraws(true);
    panned(damage, 0);
    // The cart comes into view, then leaves it again on the way back.
    for (const float dx : {12.0F, 24.0F, 12.0F, 0.0F}) {
        SCOPED_TRACE(dx);
        const std::size_t redrawn = panned(damage, dx);
        ASSERT_FALSE(damage.moves().empty());
        EXPECT_EQ(damage.moves().front().dy, 0);
        EXPECT_LT(redrawn, SIDE * SIDE / 3);
    }
}

TEST(APan, MovesByThePlaneThatShowsThoughAPlaneUnderItOutweighs) {
    // A far plane drawn in three layers, so that more of its triangles move by its step than of the near plane's,
    // and the near plane over it, opaque but for a strip at the bottom, stepping a pixel more. Moved by the far
    // plane's step, every square of the near plane would change; moved by the near plane's, only the strip and what
    // came into view.
    const auto panned = [](ScreenDamage& damage, float near, float far, float secondRowY) {
        damage.setFindsHidden(true);
        damage.setTightBoxes(true);
        damage.setMovesPicture(true);
        damage.beginFrame(SIDE, SIDE);
        for (int layer = 0; layer < 3; ++layer) {
            std::vector<Vertex> vertices;
            std::vector<std::uint32_t> indices;
            for (int column = -1; column < 4; ++column) {
                for (int row = 0; row < 4; ++row) {
                    const Color tint{0.15F * static_cast<float>(column + 1), 0.2F * static_cast<float>(row),
                                     0.3F * static_cast<float>(layer), 1};
                    addQuad(vertices, indices,
                            square(40 * static_cast<float>(column) + far, 40 * static_cast<float>(row), 40, tint));
                }
            }
            damage.recordDraw({}, topLeftProjection(SIDE, SIDE), WHOLE, vertices, indices);
        }
        std::vector<Vertex> vertices;
        std::vector<std::uint32_t> indices;
        for (int column = -1; column < 3; ++column) {
            for (const float y : {-16.0F, secondRowY}) {
                const Color tint{0.5F, 0.2F * static_cast<float>(column + 1), y < 0 ? 0.0F : 0.5F, 1};
                addQuad(vertices, indices, square(64 * static_cast<float>(column) + near, y, 64, tint));
            }
        }
        damage.recordDraw({}, topLeftProjection(SIDE, SIDE), WHOLE, vertices, indices);
        const auto boxes = damage.finishFrame();
        return pixelsOf(boxes).size();
    };
    struct Case {
        std::string_view what;
        float secondRowY;
        /// The near plane's places and the far plane's, frame by frame.
        std::vector<std::pair<float, float>> places;
        std::size_t mostRedrawn;
    };
    const std::array<Case, 2> cases = {{
        {"a first step: the far plane's would leave nearly all", 48, {{0, 0}, {3, 2}}, SIDE * SIDE / 3},
        // The near plane covers only five eighths, so the far plane's step would leave less than three quarters to
        // draw again: the near plane's step, by which the frame before moved, leaves the far plane's part.
        {"the far plane lags behind after a step together", 16, {{0, 0}, {3, 3}, {6, 5}}, SIDE * SIDE / 2},
    }};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        ScreenDamage damage;
        std::size_t redrawn = 0;
        for (const auto& [near, far] : each.places) {
            redrawn = panned(damage, near, far, each.secondRowY);
        }
        ASSERT_FALSE(damage.moves().empty());
        for (const ScreenDamage::Move& move : damage.moves()) {
            EXPECT_EQ(move.dx, 3);
        }
        EXPECT_LT(redrawn, each.mostRedrawn);
    }
}

/// Draws of a square each, in their order, of three kinds told apart by their blends.
struct Draws {
    struct Draw {
        char kind = 'a';
        float x = 0;
        float y = 0;
        float side = 10;
    };
    std::vector<Draw> draws;

    /// The draws with `draw` in place `at`, or without the one there.
    Draws with(std::size_t at, Draw draw) const {
        Draws more = *this;
        more.draws.insert(more.draws.begin() + static_cast<std::ptrdiff_t>(at), draw);
        return more;
    }
    Draws without(std::size_t at) const {
        Draws fewer = *this;
        fewer.draws.erase(fewer.draws.begin() + static_cast<std::ptrdiff_t>(at));
        return fewer;
    }
};

Material materialOf(char kind) {
    switch (kind) {
    case 'b':
        return {.destinationBlend = BlendFactor::One};
    case 'c':
        return {.sourceBlend = BlendFactor::One};
    default:
        return {};
    }
}

/// Ends a frame of the draws over a clear, and gives the boxes that it left to draw again.
std::vector<PixelBox> drawn(ScreenDamage& damage, const Draws& frame) {
    damage.beginFrame(SIDE, SIDE);
    damage.recordClear({});
    for (const Draws::Draw& draw : frame.draws) {
        damage.recordDraw(materialOf(draw.kind), topLeftProjection(SIDE, SIDE), WHOLE,
                          square(draw.x, draw.y, draw.side, {1, 1, 1, 0.5F}), QUAD_INDICES);
    }
    const auto boxes = damage.finishFrame();
    return {boxes.begin(), boxes.end()};
}

TEST_F(Damage, ADrawThatComesOrGoesChangesOnlyWhereItLiesThoughEveryDrawAfterItTakesAnotherPlace) {
    damage.setPairsAlikeDraws(true);
    const Draws before{.draws = {{'a', 10, 10}, {'b', 30, 10}, {'a', 50, 10}, {'c', 70, 10}, {'b', 90, 10}}};
    const struct {
        const char* what;
        Draws after;
        std::vector<PixelBox> changed;
    } cases[] = {
        {"one comes", before.with(1, {'c', 10, 60}), {around(10, 60, 10, 10)}},
        {"one goes", before.without(2), {around(50, 10, 10, 10)}},
        {"one comes after one of its kind", before.with(1, {'a', 10, 60}), {around(10, 60, 10, 10)}},
        {"one comes before one of its kind", before.with(2, {'a', 10, 60}), {around(10, 60, 10, 10)}},
        {"the first goes", before.without(0), {around(10, 10, 10, 10)}},
        {"one comes last", before.with(5, {'a', 10, 60}), {around(10, 60, 10, 10)}},
        {"two come and one goes, apart",
         before.with(1, {'c', 10, 60}).without(3).with(5, {'b', 60, 80}),
         {around(10, 60, 10, 10), around(50, 10, 10, 10), around(60, 80, 10, 10)}},
        {"one comes and the one after it moves",
         before.without(1).with(1, {'b', 32, 10}).with(1, {'c', 10, 60}),
         {around(10, 60, 10, 10), around(30, 10, 12, 10)}},
    };
    for (const auto& [what, after, changed] : cases) {
        SCOPED_TRACE(what);
        drawn(damage, before);
        EXPECT_EQ(pixelsOf(drawn(damage, after)), pixelsOf(changed));
        // And back.
        EXPECT_EQ(pixelsOf(drawn(damage, before)), pixelsOf(changed));
    }
}

TEST_F(Damage, DrawsThatTradePlacesInTheOrderChangeWhereTheyOverlap) {
    // Half clear, so that the one drawn last shows over the other where they overlap.
    damage.setPairsAlikeDraws(true);
    const PixelBox overlap{20, SIDE - 30, 30, SIDE - 20};
    for (const auto& [first, second] : {std::pair{'a', 'b'}, std::pair{'a', 'a'}}) {
        SCOPED_TRACE(std::string{first} + second);
        const Draws before{.draws = {{'c', 60, 60}, {first, 10, 10, 20}, {second, 20, 20, 20}, {'c', 90, 90}}};
        Draws after = before;
        std::swap(after.draws[1], after.draws[2]);
        drawn(damage, before);
        const std::set<std::pair<int, int>> changed = pixelsOf(drawn(damage, after));
        EXPECT_TRUE(std::ranges::includes(changed, pixelsOf(std::array{overlap})));
        EXPECT_FALSE(changed.contains({65, SIDE - 65}));
    }
}

TEST_F(Damage, HoldsThePicturesOfTheLastFrameAndNoneOfTheLongerFramesBeforeIt) {
    RecordingGraphics device;
    const Ref<Texture> kept = device.createTexture(Image(2, 2));
    std::vector<Weak<Texture>> dropped;
    {
        // A long frame: the station with all its buildings, whose records stay for reuse by later frames.
        std::vector<Ref<Texture>> pictures;
        for (int i = 0; i < 5; ++i) {
            pictures.push_back(device.createTexture(Image(2, 2)));
            dropped.emplace_back(pictures.back().get());
        }
        damage.beginFrame(SIDE, SIDE);
        for (const Ref<Texture>& picture : pictures) {
            damage.recordDraw({.texture = picture}, topLeftProjection(SIDE, SIDE), WHOLE, square(10, 10, 10),
                              QUAD_INDICES);
        }
        damage.finishFrame();
    }
    // Shorter frames follow, as on a screen with fewer draws, or in the next game.
    for (int i = 0; i < 3; ++i) {
        frame({.squares = {{.x = 10, .y = 10}}, .material = {.texture = kept}});
    }
    collectGarbage();

    for (std::size_t i = 0; i < dropped.size(); ++i) {
        EXPECT_FALSE(dropped[i].lock()) << "picture " << i;
    }
    ASSERT_EQ(damage.lastFrame().size(), 2);
    EXPECT_EQ(damage.lastFrame()[1].material.texture.get(), kept.get());
}

/// A picture that knows which of its texels are opaque, as the real device's do.
class PictureTexture final : public Texture {
public:
    /// `decodedLater` keeps its texels unknown until `decode`, as for a picture kept as its file until first drawn.
    explicit PictureTexture(const Image& image, bool decodedLater = false)
        : Texture(image.width(), image.height(), false), _image(image) {
        if (!decodedLater) {
            decode();
        }
    }

    /// Learns the texels, with no new revision: what the picture shows does not change.
    void decode() { setOpaqueTexels(OpaqueTexels(_image)); }

private:
    void upload(const Image& image) override { setOpaqueTexels(OpaqueTexels(image)); }
    Image download() const override { return {}; }
    void releaseStorage() override {}

    Image _image;
};

TEST(APan, PlansTheSameMovesWithTheShortcutsOfItsPlanningAsWithout) {
    // Two planes, the nearer of textured pieces that leave the screen and come into view, a translucent cloud that
    // drifts by fractions of a pixel, a train that comes and goes, a bar of the interface that stands over all, and
    // in some frames specks every `speckSpacing` pixels that drift by half a pixel, which leave the move more runs
    // to draw again than it has boxes, or more than it joins into many. The frames that do not pan are cut.
    constexpr int SCREEN = 512;
    constexpr PixelBox whole{0, 0, SCREEN, SCREEN};
    struct Frame {
        float farX = 0;
        float nearX = 0;
        float cloudX = 0;
        bool train = false;
        int speckSpacing = 0;
    };
    const Frame frames[] = {
        {0, 0, 0, false},
        {-2, -4, 0.37F, false},
        {-4, -8, 0.74F, true},
        {-6, -12, 1.11F, true},
        {-6, -12, 1.11F, true},
        {-8, -20, 1.48F, false},
        {-9, -21, 1.85F, false},
        {-9.5F, -25, 2.22F, true},
        {-12, -24, 2.59F, true},
        {-20, -45, 2.96F, false},
        {-20, -45, 2.96F, false},
        {-22, -49, 0, true},
        {-24, -53, 0, false, 16},
        {-26, -57, 0.37F, false, 16},
        {-28, -61, 0.74F, true, 24},
        {-30, -65, 1.11F, false, 24},
        {-32, -69, 1.48F, false, 32},
        {-34, -73, 1.85F, false},
        // Still, but for the cloud and the train, what changed is cut to where it shows.
        {-34, -73, 2.22F, false},
        {-34, -73, 2.59F, true},
    };
    const auto opaque = make<PictureTexture>(Image(8, 8, {200, 100, 50, 255}));
    const auto sprite = make<PictureTexture>(Image(8, 8, {255, 255, 255, 128}));
    const auto pieces = [](float x, float y, float side, float step, int count, bool onlyOnScreen) {
        std::pair<std::vector<Vertex>, std::vector<std::uint32_t>> draw;
        for (int piece = 0; piece < count; ++piece) {
            const float left = x + step * static_cast<float>(piece);
            if (onlyOnScreen && (left + side <= 0 || left >= SCREEN)) {
                continue;
            }
            for (const std::uint32_t index : QUAD_INDICES) {
                draw.second.push_back(static_cast<std::uint32_t>(draw.first.size()) + index);
            }
            const Color tint{0.1F * static_cast<float>(piece % 10), 0.5F, 0.5F, 1};
            std::ranges::copy(square(left, y + static_cast<float>(piece % 3) * 8, side, tint),
                              std::back_inserter(draw.first));
        }
        return draw;
    };
    int frameNumber = 0;
    const auto record = [&](ScreenDamage& damage, const Frame& frame) {
        damage.setFindsHidden(true);
        damage.setTightBoxes(true);
        damage.setCutsEachPiece(true);
        damage.setPairsAlikeDraws(true);
        damage.setMovesPicture(true);
        damage.setCutsChanges(true);
        damage.beginFrame(SCREEN, SCREEN);
        damage.recordClear({0.5F, 0.7F, 0.9F, 1});
        const Matrix4 projection = topLeftProjection(SCREEN, SCREEN);
        const auto [farVertices, farIndices] = pieces(frame.farX, 80, 160, 176, 4, false);
        damage.recordDraw({}, projection, whole, farVertices, farIndices);
        const auto [nearVertices, nearIndices] = pieces(frame.nearX, 224, 144, 152, 5, true);
        damage.recordDraw({.texture = opaque}, projection, whole, nearVertices, nearIndices);
        damage.recordDraw({.texture = sprite}, projection, whole, square(40 + frame.cloudX, 48, 160, {1, 1, 1, 0.8F}),
                          QUAD_INDICES);
        if (frame.train) {
            damage.recordDraw({.texture = sprite}, projection, whole, square(200, 384, 96), QUAD_INDICES);
        }
        if (frame.speckSpacing > 0) {
            std::vector<Vertex> specks;
            std::vector<std::uint32_t> indices;
            const float drift = 0.5F * static_cast<float>(frameNumber % 2);
            for (int y = 48; y + 4 < SCREEN; y += frame.speckSpacing) {
                for (int x = y % 3; x + 4 < SCREEN; x += frame.speckSpacing) {
                    for (const std::uint32_t index : QUAD_INDICES) {
                        indices.push_back(static_cast<std::uint32_t>(specks.size()) + index);
                    }
                    std::ranges::copy(square(static_cast<float>(x) + drift, static_cast<float>(y), 3),
                                      std::back_inserter(specks));
                }
            }
            damage.recordDraw({.texture = sprite}, projection, whole, specks, indices);
        }
        const Color navy{0.1F, 0.2F, 0.3F, 1};
        const std::array<Vertex, 4> bar = {
            {{0, 0, 0, 1, navy}, {SCREEN, 0, 1, 1, navy}, {0, 48, 0, 0, navy}, {SCREEN, 48, 1, 0, navy}}};
        damage.recordDraw({}, projection, whole, bar, QUAD_INDICES);
        damage.recordDraw({.texture = opaque}, projection, whole, square(16, 464, 40), QUAD_INDICES);
        const auto boxes = damage.finishFrame();
        return std::vector<PixelBox>(boxes.begin(), boxes.end());
    };
    ScreenDamage shortcuts;
    shortcuts.setMatchesPiecesOnce(true);
    shortcuts.setAddsRunsApart(true);
    shortcuts.setCutsChangesOnce(true);
    shortcuts.setBoxesChangesOnlyForMoves(true);
    ScreenDamage without;
    int moved = 0;
    std::size_t mostBoxes = 0;
    for (const Frame& frame : frames) {
        SCOPED_TRACE(testing::Message() << "frame " << frameNumber);
        const std::vector<PixelBox> boxes = record(shortcuts, frame);
        EXPECT_EQ(boxes, record(without, frame));
        EXPECT_TRUE(std::ranges::equal(shortcuts.moves(), without.moves()));
        EXPECT_TRUE(std::ranges::equal(shortcuts.changedBoxes(), without.changedBoxes()));
        moved += shortcuts.moves().empty() ? 0 : 1;
        mostBoxes = std::max(mostBoxes, shortcuts.moves().empty() ? 0 : boxes.size());
        ++frameNumber;
    }
    // Most frames of the pan move the picture, and some leave it as many boxes as it may have after a move.
    EXPECT_GE(moved, 14);
    EXPECT_EQ(mostBoxes, ScreenDamage::MOST_BOXES_AFTER_MOVES);
}

TEST(APan, DrawsAgainADrawThatStandsButChangedInOneThingAndAPieceThatMovedButForOneCorner) {
    // Scenery of textured pieces, each of six corners of its own, over the lower three quarters of the screen, panned
    // four pixels; over the cleared top, a panel of two pieces that stands, unchanged or changed in one thing. One
    // piece of the scenery lay with a corner of its first triangle a step of the grid off, so that only its second
    // triangle moved as the pan did.
    RecordingGraphics device;
    const Ref<Texture> ground = device.createTexture(Image(2, 2, {90, 140, 60, 255}));
    const Ref<Texture> sign = device.createTexture(Image(2, 2, {200, 200, 200, 255}));
    const Ref<Texture> otherSign = device.createTexture(Image(2, 2, {200, 200, 200, 255}));
    constexpr std::array<float, 20> IDENTITY = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
    constexpr int ODD_ROW = 2;
    constexpr int ODD_COLUMN = 3;
    struct Panel {
        Material material;
        Matrix4 projection = topLeftProjection(SIDE, SIDE);
        std::array<Vertex, 8> corners{};
        std::array<std::uint32_t, 12> indices = {0, 1, 2, 1, 2, 3, 4, 5, 6, 5, 6, 7};
    };
    Panel still{.material = {.shader = Shader::ColorMatrix, .texture = sign, .colorMatrix = IDENTITY}};
    std::ranges::copy(square(8, 4, 16), still.corners.begin());
    std::ranges::copy(square(40, 4, 16), still.corners.begin() + 4);
    const auto frame = [&](ScreenDamage& damage, float dx, bool oddCorner, const Panel& panel) {
        damage.beginFrame(SIDE, SIDE);
        damage.recordClear({});
        std::vector<Vertex> vertices;
        std::vector<std::uint32_t> indices;
        for (int row = 0; row < 5; ++row) {
            for (int column = -1; column < 8; ++column) {
                const Color tint{0.1F * static_cast<float>(column + 1), 0.2F * static_cast<float>(row), 0.5F, 1};
                const auto [topLeft, topRight, bottomLeft, bottomRight] =
                    square(20 * static_cast<float>(column) + dx, 32 + 20 * static_cast<float>(row), 20, tint);
                Vertex firstTriangleTopRight = topRight;
                if (oddCorner && row == ODD_ROW && column == ODD_COLUMN) {
                    firstTriangleTopRight.x += 1.0F / 256;
                }
                for (const Vertex& corner :
                     {topLeft, firstTriangleTopRight, bottomLeft, topRight, bottomLeft, bottomRight}) {
                    indices.push_back(static_cast<std::uint32_t>(vertices.size()));
                    vertices.push_back(corner);
                }
            }
        }
        damage.recordDraw({.texture = ground}, topLeftProjection(SIDE, SIDE), WHOLE, vertices, indices);
        damage.recordDraw(panel.material, panel.projection, WHOLE, panel.corners, panel.indices);
        return pixelsOf(damage.finishFrame());
    };
    const struct {
        std::string_view change;
        std::function<void(Panel&)> make;
    } cases[] = {
        {"none", [](Panel&) {}},
        {"a picture coordinate", [](Panel& panel) { panel.corners[1].u = 0.5F; }},
        {"a colour", [](Panel& panel) { panel.corners[2].color = {1, 0, 0, 1}; }},
        {"a place by a fraction", [](Panel& panel) { panel.corners[3].x += 0.25F; }},
        {"an index", [](Panel& panel) { panel.indices[5] = 0; }},
        {"the projection", [](Panel& panel) { panel.projection = topLeftProjection(SIDE + 16, SIDE); }},
        {"the colour matrix", [](Panel& panel) { panel.material.colorMatrix[0] = 0.5F; }},
        {"the picture", [&](Panel& panel) { panel.material.texture = otherSign; }},
        {"the picture's filter", [&](Panel&) { sign->setFilter(TextureFilter::Point); }},
        {"the picture's pixels", [&](Panel&) { sign->setPixels(Image(2, 2, {255, 0, 0, 255})); }},
    };
    // The first piece of the panel, and the odd piece of the scenery after the pan, from the screen's bottom left.
    const auto changedPiece = pixelsOf(std::array{PixelBox{8, SIDE - 20, 24, SIDE - 4}});
    const int oddLeft = 20 * ODD_COLUMN + 4;
    const int oddBottom = SIDE - 32 - 20 * (ODD_ROW + 1);
    const auto oddPiece = pixelsOf(std::array{PixelBox{oddLeft, oddBottom, oddLeft + 20, oddBottom + 20}});
    for (const bool matchesOnce : {false, true}) {
        for (const auto& [change, make] : cases) {
            SCOPED_TRACE(testing::Message() << change << (matchesOnce ? ", matched once" : ""));
            sign->setFilter(TextureFilter::Bilinear);
            ScreenDamage damage;
            damage.setMovesPicture(true);
            damage.setMatchesPiecesOnce(matchesOnce);
            damage.setPairsAlikeDraws(true);
            damage.setTightBoxes(true);
            frame(damage, 0, true, still);
            Panel changed = still;
            make(changed);
            const std::set<std::pair<int, int>> redrawn = frame(damage, 4, false, changed);
            ASSERT_FALSE(damage.moves().empty());
            EXPECT_EQ(damage.moves().front().dx, 4);
            EXPECT_TRUE(std::ranges::includes(redrawn, oddPiece));
            if (change == "none") {
                EXPECT_TRUE(
                    std::ranges::none_of(changedPiece, [&](const auto& pixel) { return redrawn.contains(pixel); }));
            } else {
                EXPECT_TRUE(std::ranges::includes(redrawn, changedPiece));
            }
        }
    }
}

TEST(OpaqueTexels, CoversOnlyRangesInsideThePictureWhoseEveryTexelIsOpaque) {
    // 70 columns, so that rows take two words; opaque but for the column 65 and the top row.
    Image image(70, 4, {0, 0, 0, 255});
    for (int y = 0; y < 4; ++y) {
        image.at(65, y).alpha = 254;
    }
    for (int x = 0; x < 70; ++x) {
        image.at(x, 0).alpha = 0;
    }
    const OpaqueTexels texels(image);
    EXPECT_FALSE(texels.all());
    const struct {
        int left, bottom, right, top;
        bool covered;
    } cases[] = {
        {0, 0, 64, 2, true}, {66, 0, 69, 2, true}, {0, 0, 65, 2, false},  {64, 2, 66, 2, false}, {0, 0, 10, 3, false},
        {3, 1, 3, 1, true},  {-1, 0, 3, 1, false}, {66, 0, 70, 1, false}, {5, 1, 4, 1, false},
    };
    for (const auto& [left, bottom, right, top, covered] : cases) {
        EXPECT_EQ(texels.covers(left, bottom, right, top), covered)
            << left << " " << bottom << " " << right << " " << top;
    }
    EXPECT_TRUE(OpaqueTexels(Image(3, 3, {0, 0, 0, 255})).covers(0, 0, 2, 2));
    EXPECT_FALSE(OpaqueTexels(Image(3, 3, {0, 0, 0, 200})).covers(1, 1, 1, 1));
    EXPECT_FALSE(OpaqueTexels().covers(0, 0, 0, 0));
}

/// A picture drawn from rows of text, the first row on top: '#' opaque, anything else clear.
Image pictureOf(std::initializer_list<std::string_view> rows) {
    Image image(static_cast<int>(rows.begin()->size()), static_cast<int>(rows.size()));
    int y = 0;
    for (const std::string_view row : rows) {
        for (int x = 0; x < image.width(); ++x) {
            image.at(x, y) = {0, 0, 0, static_cast<std::uint8_t>(row[static_cast<std::size_t>(x)] == '#' ? 255 : 0)};
        }
        ++y;
    }
    return image;
}

TEST(OpaqueTexels, FindsTheLargestOpaqueRangeInsideARange) {
    // Rows count from the bottom.
    const OpaqueTexels texels(pictureOf({
        "##.###",
        "######",
        "######",
        ".#####",
    }));
    const struct {
        TexelRange within;
        TexelRange found;
    } cases[] = {
        {{0, 0, 5, 3}, {1, 0, 5, 2}}, {{0, 1, 5, 3}, {0, 1, 5, 2}}, {{3, 0, 5, 3}, {3, 0, 5, 3}},
        {{2, 3, 2, 3}, {}},           {{4, 2, 6, 3}, {}},
    };
    OpaqueRangeFinder finder;
    // The second time from what it kept.
    for (int time = 0; time < 2; ++time) {
        for (const auto& [within, found] : cases) {
            EXPECT_EQ(finder.find(texels, within), found) << within.left << "," << within.bottom;
        }
    }
    // It tells the pictures apart.
    const OpaqueTexels another(pictureOf({
        "#####.",
        "#####.",
        "#####.",
        "######",
    }));
    EXPECT_EQ(finder.find(another, {0, 0, 5, 3}), (TexelRange{0, 0, 4, 3}));
    EXPECT_EQ(finder.find(texels, {0, 0, 5, 3}), (TexelRange{1, 0, 5, 2}));
    EXPECT_TRUE(finder.find(OpaqueTexels(pictureOf({"..", ".."})), {0, 0, 1, 1}).isEmpty());
}

/// The largest opaque range inside `within` as the finder searched for it before it skipped runs of bars: every
/// column of every row, in the same order, so that a tie goes the same way.
TexelRange largestOpaqueRangeOneByOne(const OpaqueTexels& texels, const TexelRange& within) {
    const int columns = within.right - within.left + 1;
    std::vector<int> heights(static_cast<std::size_t>(columns) + 1);
    std::vector<int> rising(static_cast<std::size_t>(columns) + 1);
    TexelRange best;
    for (int y = within.bottom; y <= within.top; ++y) {
        for (int column = 0; column < columns; ++column) {
            heights[column] = texels.isOpaque(within.left + column, y) ? heights[column] + 1 : 0;
        }
        int stacked = 0;
        for (int column = 0; column <= columns; ++column) {
            while (stacked > 0 && heights[rising[stacked - 1]] >= heights[column]) {
                const int height = heights[rising[--stacked]];
                const int start = stacked > 0 ? rising[stacked - 1] + 1 : 0;
                const TexelRange candidate{within.left + start, y - height + 1, within.left + column - 1, y};
                if (height > 0 && candidate.area() > best.area()) {
                    best = candidate;
                }
            }
            rising[stacked++] = column;
        }
    }
    return best;
}

TEST(OpaqueTexels, TheLargestOpaqueRangeIsTheOneThatEveryColumnOfEveryRowGives) {
    // Pieces of an atlas: opaque blobs of every size on clear texels, some crossing the words of 64 bits, and a
    // sprinkling of lone texels, so that runs of bars start and end at every column and ties are many.
    Image image(200, 150);
    std::uint32_t seed = 7;
    const auto next = [&](std::uint32_t below) {
        seed = seed * 1664525U + 1013904223U;
        return static_cast<int>((seed >> 8) % below);
    };
    for (int blob = 0; blob < 60; ++blob) {
        const int left = next(200);
        const int top = next(150);
        const int width = 1 + next(blob < 10 ? 90 : 20);
        const int height = 1 + next(blob < 10 ? 60 : 20);
        for (int y = top; y < std::min(top + height, 150); ++y) {
            for (int x = left; x < std::min(left + width, 200); ++x) {
                image.at(x, y).alpha = 255;
            }
        }
    }
    for (int texel = 0; texel < 3000; ++texel) {
        image.at(next(200), next(150)).alpha = next(2) == 0 ? 255 : 128;
    }
    const OpaqueTexels texels(image);
    ASSERT_NE(texels.id(), 0U);
    std::vector<TexelRange> ranges = {{0, 0, 199, 149}, {63, 0, 64, 149}, {0, 10, 63, 10},   {64, 0, 127, 149},
                                      {5, 5, 5, 5},     {1, 2, 198, 147}, {127, 20, 191, 90}};
    for (int range = 0; range < 300; ++range) {
        const int left = next(200);
        const int bottom = next(150);
        ranges.push_back({left, bottom, std::min(199, left + next(120)), std::min(149, bottom + next(100))});
    }
    for (const TexelRange& within : ranges) {
        OpaqueRangeFinder finder;
        const TexelRange expected = texels.covers(within) ? within : largestOpaqueRangeOneByOne(texels, within);
        EXPECT_EQ(finder.find(texels, within), expected)
            << within.left << "," << within.bottom << " to " << within.right << "," << within.top;
    }
}

TEST(OpaqueTexels, TheLargestOpaqueRangeUnderASlopingTopIsTheSameWhetherRowsUnderOpaqueOnesAreLookedAtOrNot) {
    // Scenery: ground opaque up to a top that slopes, steps and dips, with clear holes and notches in it, so that
    // many rows lie under opaque rows throughout and some under rows opaque only in part.
    Image image(300, 120);
    for (int x = 0; x < 300; ++x) {
        const int top = x < 100 ? 40 + x / 3 : x < 180 ? 90 : x < 200 ? 20 : 110 - (x - 200) / 2;
        for (int y = 119; y >= 119 - top; --y) {
            image.at(x, y).alpha = 255;
        }
    }
    for (const auto& [x, y] : {std::pair{10, 110}, {64, 100}, {150, 80}, {199, 119}, {250, 90}, {127, 60}}) {
        image.at(x, y).alpha = 0;
    }
    const OpaqueTexels texels(image);
    const TexelRange ranges[] = {{0, 0, 299, 119},   {0, 0, 63, 119},    {60, 30, 130, 119}, {100, 0, 299, 60},
                                 {180, 0, 199, 119}, {190, 5, 260, 118}, {0, 119, 299, 119}, {150, 0, 150, 119}};
    const Savings before = Savings::current();
    for (const bool skipping : {true, false}) {
        Savings::current().searchOnlyRowsThatEndRanges = skipping;
        for (const TexelRange& within : ranges) {
            OpaqueRangeFinder finder;
            EXPECT_EQ(finder.find(texels, within), largestOpaqueRangeOneByOne(texels, within))
                << skipping << ": " << within.left << "," << within.bottom << " to " << within.right << ","
                << within.top;
        }
    }
    Savings::current() = before;
}

/// A square that moves under a cover drawn after it, with the finding of hidden draws on.
class Hidden : public testing::Test {
protected:
    struct Cover {
        Material material;
        std::array<Vertex, 4> corners;
    };

    std::vector<PixelBox> frame(float squareX, const Cover& cover) {
        damage.setFindsHidden(true);
        damage.setColorMatrixCovers(true);
        damage.beginFrame(SIDE, SIDE);
        damage.recordClear({});
        damage.recordDraw({}, topLeftProjection(SIDE, SIDE), WHOLE, square(squareX, 40, 10), QUAD_INDICES);
        damage.recordDraw(cover.material, topLeftProjection(SIDE, SIDE), WHOLE, cover.corners, QUAD_INDICES);
        const auto boxes = damage.finishFrame();
        return {boxes.begin(), boxes.end()};
    }

    ScreenDamage damage;
};

TEST_F(Hidden, AChangeUnderAnOpaqueUprightCoverShowsNowhereAndIsNotDrawnAgain) {
    // The moving square shows texels 2 to 4 of the cover's picture across and down, of 8.
    const auto withClear = [](std::initializer_list<std::pair<int, int>> texels) {
        Image image(8, 8, {0, 0, 0, 255});
        for (const auto& [x, y] : texels) {
            image.at(x, y).alpha = 0;
        }
        return make<PictureTexture>(image);
    };
    const auto opaque = make<PictureTexture>(Image(8, 8, {0, 0, 0, 255}));
    const auto partly = withClear({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}});
    // The picture lies on its side: v runs along x.
    std::array<Vertex, 4> onItsSide = square(20, 20, 60);
    for (Vertex& corner : onItsSide) {
        std::swap(corner.u, corner.v);
    }
    std::array<Vertex, 4> turned = square(20, 20, 60);
    turned[1].x += 5;
    std::array<Vertex, 4> lowerHalf = square(20, 20, 60);
    for (Vertex& corner : lowerHalf) {
        corner.v = std::min(corner.v, 0.5F);
    }
    // Far past the screen, or read far past the picture's edge; and read at a coordinate that is not a number on its
    // left, which a nearest read takes as its first column, clear here.
    std::array<Vertex, 4> farOff = square(20, 20, 60);
    farOff[1].x = farOff[3].x = 1e30F;
    std::array<Vertex, 4> readFarOff = square(20, 20, 60);
    readFarOff[1].u = readFarOff[3].u = 1e30F;
    std::array<Vertex, 4> readAtNone = square(20, 20, 60);
    readAtNone[0].u = readAtNone[2].u = std::numeric_limits<float>::quiet_NaN();
    const auto clearFirstColumn = withClear({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}});
    clearFirstColumn->setFilter(TextureFilter::Point);
    // A pulsing tint through a colour matrix, leaving the alpha as it is or fading it.
    const auto tinted = [&](float alphaWeight) {
        Material material{.shader = Shader::ColorMatrix, .texture = opaque};
        material.colorMatrix[0] = 0.5F;
        material.colorMatrix[6] = 1;
        material.colorMatrix[12] = 1;
        material.colorMatrix[18] = alphaWeight;
        return material;
    };
    const struct {
        const char* what;
        Cover cover;
        bool hides;
    } cases[] = {
        {"an opaque picture", {.material = {.texture = opaque}, .corners = square(20, 20, 60)}, true},
        {"an opaque picture through a colour matrix", {.material = tinted(1), .corners = square(20, 20, 60)}, true},
        {"a colour matrix that fades", {.material = tinted(0.9F), .corners = square(20, 20, 60)}, false},
        {"the plain colour", {.material = {}, .corners = square(20, 20, 60)}, true},
        {"the opaque part of a picture", {.material = {.texture = partly}, .corners = lowerHalf}, true},
        {"the opaque rows of a picture with a clear top row",
         {.material = {.texture = partly}, .corners = square(20, 20, 60)},
         true},
        {"the opaque part of a picture with a clear corner",
         {.material = {.texture = withClear({{0, 0}})}, .corners = square(20, 20, 60)},
         true},
        {"the opaque columns of a picture with clear texels on its left",
         {.material = {.texture = withClear({{0, 1}, {0, 3}, {0, 6}})}, .corners = square(20, 20, 60)},
         true},
        {"a picture with a clear texel under the square",
         {.material = {.texture = withClear({{3, 3}})}, .corners = square(20, 20, 60)},
         false},
        {"a picture with a clear top row on its side", {.material = {.texture = partly}, .corners = onItsSide}, false},
        {"a faded tint", {.material = {}, .corners = square(20, 20, 60, {1, 1, 1, 0.99F})}, false},
        {"an adding blend", {.material = {.destinationBlend = BlendFactor::One}, .corners = square(20, 20, 60)}, false},
        {"a shape that is no upright rectangle", {.material = {}, .corners = turned}, false},
        {"a cover too small", {.material = {}, .corners = square(42, 20, 60)}, false},
        {"a cover reaching far past the screen", {.material = {}, .corners = farOff}, true},
        {"an opaque picture read far past its edge", {.material = {.texture = opaque}, .corners = readFarOff}, true},
        {"a picture read at a coordinate that is not a number",
         {.material = {.texture = clearFirstColumn}, .corners = readAtNone},
         false},
    };
    for (const auto& [what, cover, hides] : cases) {
        SCOPED_TRACE(what);
        frame(40, cover);
        const std::vector<PixelBox> changed = frame(43, cover);
        EXPECT_EQ(changed.empty(), hides);
        const ScreenDamage::Operation& moving = damage.lastFrame()[1];
        EXPECT_EQ(moving.drawnIndices().empty(), hides);
        EXPECT_EQ(moving.hiddenCount, hides ? 2U : 0U);
    }
}

TEST_F(Hidden, ADrawUnderACoverThatMovedIsHiddenAsTheTilesThatTheCoverCoversNowSay) {
    // The square lies from 40 to 50 across and down; tiles of four pixels lie wholly inside a cover from 24 across
    // where it starts at 21 or 22. Shrunk to start at 52 down, the cover covers only tiles that it covered before.
    damage.setKeepsCovers(true);
    const struct {
        const char* what;
        std::array<Vertex, 4> cover;
        std::array<Vertex, 4> moved;
        bool hides;
    } cases[] = {
        {"moved by a pixel over the same tiles", rectangle(21, 20, 60, 60), rectangle(22, 20, 60, 60), true},
        {"shrunk off the square", rectangle(21, 20, 60, 60), rectangle(21, 52, 60, 28), false},
        {"grown over the square", rectangle(21, 52, 60, 28), rectangle(21, 20, 60, 60), true},
    };
    for (const auto& [what, cover, moved, hides] : cases) {
        SCOPED_TRACE(what);
        frame(40, {.corners = cover});
        frame(40, {.corners = moved});
        EXPECT_EQ(damage.lastFrame()[1].hiddenCount, hides ? 2U : 0U);
        EXPECT_EQ(damage.lastFrame()[1].drawnIndices().empty(), hides);
    }
}

TEST_F(Hidden, APartlyOpaqueCoverHidesAsItsPixelsOfTheFrameSayThoughTheOpaqueRangesFoundBeforeAreKept) {
    // The moving square shows texels 2 to 4 of the cover's picture, which has a clear texel under it or in a corner.
    const auto clearAt = [](int x, int y) {
        Image image(8, 8, {0, 0, 0, 255});
        image.at(x, y).alpha = 0;
        return image;
    };
    const auto picture = make<PictureTexture>(clearAt(3, 3));
    const Cover cover{.material = {.texture = picture}, .corners = square(20, 20, 60)};
    for (const bool hides : {false, true, false, true}) {
        SCOPED_TRACE(hides ? "clear in a corner" : "clear under the square");
        picture->setPixels(hides ? clearAt(0, 0) : clearAt(3, 3));
        frame(40, cover);
        EXPECT_EQ(frame(43, cover).empty(), hides);
        EXPECT_EQ(damage.lastFrame()[1].hiddenCount, hides ? 2U : 0U);
    }
}

// Finishing a frame takes over the copies of what covered the last frame's draws, where this one's lie under the
// same. Memory that runs out after that must leave nothing that the next frame compares with: a square that a cover
// hid, the cover moved aside, is drawn again.
TEST_F(Hidden, AFrameThatRunsOutOfMemoryAsItIsFinishedLeavesNothingForTheNextToTakeUp) {
    damage.setFindsHidden(true);
    damage.setKeepsCovers(true);
    const Cover over{{}, square(30, 30, 40)};
    const Cover aside{{}, square(90, 90, 30)};
    // Translucent, and its two pieces far apart, so that the frame that moves them has two boxes to keep.
    const auto frameWith = [this](const Cover& cover, float piecesY, bool refused) {
        damage.beginFrame(SIDE, SIDE);
        damage.recordClear({});
        damage.recordDraw({}, topLeftProjection(SIDE, SIDE), WHOLE, square(40, 40, 10), QUAD_INDICES);
        damage.recordDraw(cover.material, topLeftProjection(SIDE, SIDE), WHOLE, cover.corners, QUAD_INDICES);
        constexpr std::array<std::uint32_t, 12> PIECES = {0, 1, 2, 1, 2, 3, 4, 5, 6, 5, 6, 7};
        std::vector<Vertex> pieces;
        std::ranges::copy(square(0, piecesY, 4, {1, 0, 0, 0.5f}), std::back_inserter(pieces));
        std::ranges::copy(square(120, piecesY, 4, {1, 0, 0, 0.5f}), std::back_inserter(pieces));
        damage.recordDraw({}, topLeftProjection(SIDE, SIDE), WHOLE, pieces, PIECES);
        if (!refused) {
            damage.finishFrame();
            return;
        }
        const bench::RefusedAllocations refusedAllocations(8);
        EXPECT_THROW(damage.finishFrame(), std::bad_alloc);
    };
    frameWith(over, 0, false);
    frameWith(over, 0, false);
    ASSERT_EQ(damage.lastFrame()[1].hiddenCount, 2U);
    frameWith(over, 100, true);
    damage.forgetPicture();
    frameWith(aside, 100, false);
    EXPECT_EQ(damage.lastFrame()[1].hiddenCount, 0U);
}

TEST_F(Hidden, AQuadUnderAnOpaqueOneOfTheSameCornersLaterInTheSameDrawIsHidden) {
    // As an icon under its highlight: with boxes tight to the pixels, the later quad covers the box that both of the
    // earlier one's halves lie in, which is its own.
    std::vector<Vertex> corners;
    std::vector<std::uint32_t> indices;
    for (const Color tint : {Color{1, 0, 0, 1}, Color{0, 0, 1, 1}}) {
        for (const std::uint32_t index : QUAD_INDICES) {
            indices.push_back(static_cast<std::uint32_t>(corners.size()) + index);
        }
        std::ranges::copy(square(20, 20, 40, tint), std::back_inserter(corners));
    }
    damage.setFindsHidden(true);
    damage.setTightBoxes(true);
    damage.beginFrame(SIDE, SIDE);
    damage.recordDraw({}, topLeftProjection(SIDE, SIDE), WHOLE, corners, indices);
    damage.finishFrame();
    EXPECT_THAT(damage.lastFrame()[0].hidden, ElementsAre(true, true, false, false));
}

TEST_F(Hidden, AClearPaintedOverEverywhereShowsNowhereAndHidesAllBeforeIt) {
    const auto frameWith = [&](Color firstClear, float squareX, bool laterClear) {
        damage.setFindsHidden(true);
        damage.beginFrame(SIDE, SIDE);
        damage.recordClear(firstClear);
        damage.recordDraw({}, topLeftProjection(SIDE, SIDE), WHOLE, square(squareX, 40, 10, {1, 1, 1, 0.5F}),
                          QUAD_INDICES);
        if (laterClear) {
            damage.recordClear({0, 0, 1, 1});
        } else {
            damage.recordDraw({}, topLeftProjection(SIDE, SIDE), WHOLE, square(0, 0, SIDE), QUAD_INDICES);
        }
        damage.recordDraw({}, topLeftProjection(SIDE, SIDE), WHOLE, square(70, 70, 10, {1, 1, 1, 0.5F}), QUAD_INDICES);
        const auto boxes = damage.finishFrame();
        return std::vector<PixelBox>(boxes.begin(), boxes.end());
    };
    for (const bool laterClear : {true, false}) {
        SCOPED_TRACE(laterClear ? "a later clear" : "a cover of the whole screen");
        frameWith({1, 0, 0, 1}, 20, laterClear);
        EXPECT_THAT(frameWith({0, 1, 0, 1}, 30, laterClear), IsEmpty());
        const auto operations = damage.lastFrame();
        EXPECT_TRUE(operations[0].clearHidden);
        EXPECT_TRUE(operations[1].drawnIndices().empty());
        EXPECT_FALSE(operations[2].clearHidden);
    }
    // Without the cover, the first clear shows again, and its colour is a change everywhere.
    damage.setFindsHidden(false);
    damage.beginFrame(SIDE, SIDE);
    damage.recordClear({1, 0, 0, 1});
    EXPECT_THAT(damage.finishFrame(), ElementsAre(WHOLE));
}

TEST(OpaqueTexels, KeptRangesOfTheTexelsThatAreNotWhollyClearAreTheOnesFoundForTheirOwnPictureAndRange) {
    // Every range of many pictures of one size, each asked twice at once: far more of them than there are answers
    // kept, so that they share where they are kept, with the same range of another picture too.
    std::uint32_t seed = 11;
    std::vector<OpaqueTexels> pictures;
    while (pictures.size() < 48) {
        Image image(6, 4, {0, 0, 0, 0});
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 6; ++x) {
                seed = seed * 1664525 + 1013904223;
                image.at(x, y).alpha = (seed >> 24) < 64 ? 255 : 0;
            }
        }
        if (OpaqueTexels texels(image); texels.id() != 0 && texels.knowsClear()) {
            pictures.push_back(std::move(texels));
        }
    }
    VisibleRangeFinder finder;
    for (int left = 0; left < 6; ++left) {
        for (int right = left; right < 6; ++right) {
            for (int bottom = 0; bottom < 4; ++bottom) {
                for (int top = bottom; top < 4; ++top) {
                    const TexelRange range{left, bottom, right, top};
                    for (const OpaqueTexels& texels : pictures) {
                        const TexelRange visible = texels.visibleWithin(range);
                        ASSERT_EQ(finder.find(texels, range), visible)
                            << left << "," << bottom << " to " << right << "," << top << " of " << texels.id();
                        ASSERT_EQ(finder.find(texels, range), visible);
                    }
                }
            }
        }
    }
}

TEST(OpaqueTexels, FindsTheRangeOfTheTexelsThatAreNotWhollyClear) {
    // Rows count from the bottom.
    const OpaqueTexels texels(pictureOf({
        "......",
        "..#...",
        "...##.",
        "......",
    }));
    const struct {
        TexelRange within;
        TexelRange found;
        bool clear;
    } cases[] = {
        {{0, 0, 5, 3}, {2, 1, 4, 2}, false},
        {{0, 0, 2, 3}, {2, 2, 2, 2}, false},
        {{4, 0, 5, 3}, {4, 1, 4, 1}, false},
        {{0, 3, 5, 3}, {}, true},
        {{0, 0, 1, 3}, {}, true},
        {{5, 0, 5, 3}, {}, true},
        {{-1, 0, 3, 3}, {-1, 0, 3, 3}, false},
        {{0, 3, 6, 3}, {0, 3, 6, 3}, false},
        {{3, 3, 2, 3}, {3, 3, 2, 3}, false},
    };
    for (const auto& [within, found, clear] : cases) {
        EXPECT_EQ(texels.visibleWithin(within), found) << within.left << "," << within.bottom;
        EXPECT_EQ(texels.clearWithin(within), clear) << within.left << "," << within.bottom;
    }
    EXPECT_TRUE(texels.knowsClear());
    // Rows between the lowest and the highest may reach farther out than either.
    const OpaqueTexels widerBetween(pictureOf({
        "..#...",
        ".....#",
        "#.....",
        "..#...",
        "......",
    }));
    for (const auto& [within, found] : {std::pair{TexelRange{0, 0, 5, 4}, TexelRange{0, 1, 5, 4}},
                                        {{1, 0, 5, 4}, {2, 1, 5, 4}},
                                        {{0, 0, 4, 2}, {0, 1, 2, 2}}}) {
        EXPECT_EQ(widerBetween.visibleWithin(within), found) << within.left << "," << within.top;
    }
    // A picture without clear texels, or with nothing else, keeps no bits for them.
    const OpaqueTexels opaque(pictureOf({"##", "##"}));
    EXPECT_EQ(opaque.visibleWithin({0, 0, 1, 1}), (TexelRange{0, 0, 1, 1}));
    EXPECT_FALSE(opaque.clearWithin({0, 0, 0, 0}));
    EXPECT_FALSE(opaque.knowsClear());
    const OpaqueTexels clear(pictureOf({"..", ".."}));
    EXPECT_TRUE(clear.visibleWithin({0, 0, 1, 1}).isEmpty());
    EXPECT_TRUE(clear.clearWithin({0, 0, 1, 1}));
    EXPECT_TRUE(clear.knowsClear());
    EXPECT_FALSE(OpaqueTexels().clearWithin({0, 0, 0, 0}));
}

TEST(OpaqueTexels, TheRangeNotWhollyClearAcrossWordsOfBitsIsTheOneThatItsTexelsGive) {
    // Texels that are not wholly clear in a picture of four words of bits a row, the last one short: scattered, and
    // dense enough that a word's edge column holds some in one row and a column farther in shows only in another.
    constexpr int WIDTH = 200;
    constexpr int HEIGHT = 7;
    const std::array<bool (*)(int, int), 2> pictures = {
        [](int x, int y) { return (x * 37 + y * 11) % 41 == 0; },
        [](int x, int y) { return (x * 7 + y * 5) % 11 < 4; },
    };
    for (const auto shows : pictures) {
        Image image(WIDTH, HEIGHT);
        for (int y = 0; y < HEIGHT; ++y) {
            for (int x = 0; x < WIDTH; ++x) {
                image.at(x, y) = {10, 20, 30, static_cast<std::uint8_t>(shows(x, y) ? 128 : 0)};
            }
        }
        const OpaqueTexels texels(image);
        // Rows count from the bottom, the image's from the top.
        const auto reference = [&image](const TexelRange& within) {
            TexelRange found{.left = within.right + 1, .bottom = -1, .right = -1, .top = -1};
            for (int y = within.bottom; y <= within.top; ++y) {
                for (int x = within.left; x <= within.right; ++x) {
                    if (image.at(x, HEIGHT - 1 - y).alpha != 0) {
                        found = {std::min(found.left, x), found.bottom < 0 ? y : found.bottom, std::max(found.right, x),
                                 y};
                    }
                }
            }
            return found.bottom < 0 ? TexelRange{} : found;
        };
        for (const int left : {0, 1, 62, 63, 64, 65, 127, 128, 130, 191, 192, 199}) {
            for (const int right : {0, 5, 63, 64, 100, 127, 128, 150, 191, 192, 199}) {
                for (const auto& [bottom, top] : {std::pair{0, HEIGHT - 1}, {2, 4}, {3, 3}}) {
                    if (right < left) {
                        continue;
                    }
                    const TexelRange within{left, bottom, right, top};
                    EXPECT_EQ(texels.visibleWithin(within), reference(within))
                        << left << " to " << right << ", rows " << bottom << " to " << top;
                }
            }
        }
    }
}

TEST_F(Hidden, ADrawIsCutToWherePartsOfItsPictureThatAreNotWhollyClearLie) {
    // A block of two texels by two, from the third across and down, in a clear picture of eight by eight, drawn ten
    // pixels a texel from the top left.
    Image image(8, 8, {0, 0, 0, 0});
    for (const auto& [x, y] : {std::pair{2, 2}, {3, 2}, {2, 3}, {3, 3}}) {
        image.at(x, y).alpha = 255;
    }
    const auto block = make<PictureTexture>(image);
    const auto clear = make<PictureTexture>(Image(8, 8, {0, 0, 0, 0}));
    std::array<Vertex, 4> onItsSide = square(0, 0, 80);
    for (Vertex& corner : onItsSide) {
        std::swap(corner.u, corner.v);
    }
    std::array<Vertex, 4> fromInfinityToInfinity = square(0, 0, 80);
    fromInfinityToInfinity[0].u = fromInfinityToInfinity[2].u = -std::numeric_limits<float>::infinity();
    fromInfinityToInfinity[1].u = fromInfinityToInfinity[3].u = std::numeric_limits<float>::infinity();
    const PixelBox drawn = around(0, 0, 80, 80).intersected(WHOLE);
    const struct {
        const char* what;
        Material material;
        std::array<Vertex, 4> corners;
        bool cuts;
        PixelBox changing;
    } cases[] = {
        // Each sample reads two texels each way: from half a texel before the block to half after it, and a pixel.
        {"the block", {.texture = block}, square(0, 0, 80), true, {13, 81, 47, 115}},
        {"a clear picture", {.texture = clear}, square(0, 0, 80), true, {}},
        {"the block on its side", {.texture = block}, onItsSide, true, drawn},
        // No pixel's sample can be placed on the picture.
        {"the block read from one infinity to the other", {.texture = block}, fromInfinityToInfinity, true, drawn},
        {"an adding blend", {.texture = block, .destinationBlend = BlendFactor::One}, square(0, 0, 80), true, WHOLE},
        {"without the cut", {.texture = block}, square(0, 0, 80), false, WHOLE},
    };
    for (const auto& [what, material, corners, cuts, changing] : cases) {
        SCOPED_TRACE(what);
        damage.setCutsClear(cuts);
        damage.beginFrame(SIDE, SIDE);
        damage.recordDraw(material, topLeftProjection(SIDE, SIDE), WHOLE, corners, QUAD_INDICES);
        damage.finishFrame();
        EXPECT_EQ(damage.changingPart(damage.lastFrame()[0], WHOLE), changing);
        // Below the draw: nothing, where the cut is made.
        const PixelBox below{0, 0, 10, 10};
        EXPECT_EQ(damage.changingPart(damage.lastFrame()[0], below), changing == WHOLE ? below : PixelBox{});
    }
}

TEST_F(Hidden, EachPieceIsCutToTheTexelsThatTheBoxReadsOfItAndToWhatShowsOfIt) {
    // A clear picture of sixteen texels by eight but for its second column and its last but one, drawn eight pixels
    // a texel across the top half of the screen, and an opaque cover over its left quarter after it.
    Image image(16, 8, {0, 0, 0, 0});
    for (int y = 0; y < 8; ++y) {
        image.at(1, y).alpha = image.at(14, y).alpha = 255;
    }
    const auto columns = make<PictureTexture>(image);
    constexpr Color OPAQUE{1, 1, 1, 1};
    const std::array<Vertex, 4> piece = {
        {{0, 0, 0, 1, OPAQUE}, {128, 0, 1, 1, OPAQUE}, {0, 64, 0, 0, OPAQUE}, {128, 64, 1, 0, OPAQUE}}};
    const std::array<Vertex, 4> cover = {
        {{0, 0, 0, 1, OPAQUE}, {32, 0, 1, 1, OPAQUE}, {0, 64, 0, 0, OPAQUE}, {32, 64, 1, 0, OPAQUE}}};
    const PixelBox left{0, 64, 40, 128};
    const PixelBox middle{48, 64, 80, 128};
    // Without the cut, each box is cut to what the whole piece's visible texels reach, its first column to its last.
    const struct {
        const char* what;
        PixelBox box;
        bool eachPiece;
        bool onlyShown;
        PixelBox changing;
    } cases[] = {
        {"the left, whole piece", left, false, false, {2, 64, 40, 128}},
        {"the left, each piece", left, true, false, {2, 64, 22, 128}},
        {"the left, each piece where it shows", left, true, true, {}},
        {"the left, where it shows, without each piece", left, false, true, {2, 64, 40, 128}},
        {"the middle, whole piece", middle, false, false, middle},
        {"the middle, each piece", middle, true, false, {}},
    };
    damage.setFindsHidden(true);
    damage.setCutsClear(true);
    for (const auto& [what, box, eachPiece, onlyShown, changing] : cases) {
        SCOPED_TRACE(what);
        damage.setCutsEachPiece(eachPiece);
        damage.beginFrame(SIDE, SIDE);
        damage.recordDraw({.texture = columns}, topLeftProjection(SIDE, SIDE), WHOLE, piece, QUAD_INDICES);
        damage.recordDraw({}, topLeftProjection(SIDE, SIDE), WHOLE, cover, QUAD_INDICES);
        damage.finishFrame();
        EXPECT_EQ(damage.changingPart(damage.lastFrame()[0], box, onlyShown), changing);
    }
}

TEST_F(Hidden, WhatADrawMayChangeIsTakenUpFromTheLastFrameOnlyWhileItIsDrawnAndHiddenTheSame) {
    // The block of the test above, drawn still, and in one frame under a cover of the whole screen.
    Image image(8, 8, {0, 0, 0, 0});
    for (const auto& [x, y] : {std::pair{2, 2}, {3, 2}, {2, 3}, {3, 3}}) {
        image.at(x, y).alpha = 255;
    }
    const auto block = make<PictureTexture>(image);
    const PixelBox aroundTheBlock{13, 81, 47, 115};
    const struct {
        bool covered;
        PixelBox changing;
    } frames[] = {{false, aroundTheBlock}, {false, aroundTheBlock}, {true, {}}, {false, aroundTheBlock}};
    damage.setFindsHidden(true);
    damage.setCutsClear(true);
    int index = 0;
    for (const auto& [covered, changing] : frames) {
        SCOPED_TRACE(index++);
        damage.beginFrame(SIDE, SIDE);
        damage.recordDraw({.texture = block}, topLeftProjection(SIDE, SIDE), WHOLE, square(0, 0, 80), QUAD_INDICES);
        if (covered) {
            damage.recordDraw({}, topLeftProjection(SIDE, SIDE), WHOLE, square(0, 0, SIDE), QUAD_INDICES);
        }
        damage.finishFrame();
        EXPECT_EQ(damage.changingPart(damage.lastFrame()[0], WHOLE), changing);
    }
}

TEST_F(Hidden, WhatADrawMayChangeFollowsNewPixelsOfItsPictureReadJustAsBefore) {
    // A block of two texels by two of an otherwise clear picture, moved three texels along both ways between frames;
    // each texel is ten pixels across.
    const auto picture = make<PictureTexture>(squareBlockAt(2));
    damage.setFindsHidden(true);
    damage.setCutsClear(true);
    const auto changingOf = [&] {
        damage.beginFrame(SIDE, SIDE);
        damage.recordDraw({.texture = picture}, topLeftProjection(SIDE, SIDE), WHOLE, square(0, 0, 80), QUAD_INDICES);
        damage.finishFrame();
        return damage.changingPart(damage.lastFrame()[0], WHOLE);
    };
    EXPECT_EQ(changingOf(), (PixelBox{13, 81, 47, 115}));
    EXPECT_EQ(changingOf(), (PixelBox{13, 81, 47, 115}));
    picture->setPixels(squareBlockAt(5));
    EXPECT_EQ(changingOf(), (PixelBox{43, 51, 77, 85}));
    picture->setPixels(squareBlockAt(2));
    EXPECT_EQ(changingOf(), (PixelBox{13, 81, 47, 115}));
}

TEST_F(Hidden, AChangedTriangleCountsOnlyWhereItShowsAndReadsTexelsThatAreNotWhollyClear) {
    // The block of the tests above moves ten pixels across under a cover of the screen's lower half: each frame's
    // block shows in its top rows alone. A translucent square moves a pixel under it too.
    Image image(8, 8, {0, 0, 0, 0});
    for (const auto& [x, y] : {std::pair{2, 2}, {3, 2}, {2, 3}, {3, 3}}) {
        image.at(x, y).alpha = 255;
    }
    const auto block = make<PictureTexture>(image);
    const auto frameAt = [&](float x) {
        damage.beginFrame(SIDE, SIDE);
        damage.recordClear({});
        damage.recordDraw({.texture = block}, topLeftProjection(SIDE, SIDE), WHOLE, square(x, 0, 80), QUAD_INDICES);
        damage.recordDraw({}, topLeftProjection(SIDE, SIDE), WHOLE, square(x + 40, 40, 40, {1, 1, 1, 0.5F}),
                          QUAD_INDICES);
        damage.recordDraw({}, topLeftProjection(SIDE, SIDE), WHOLE, square(0, 60, SIDE), QUAD_INDICES);
        const auto boxes = damage.finishFrame();
        return pixelsOf(boxes);
    };
    // The block is read from half a texel before it to half after it, and a pixel more each way; the square shows
    // in its rows above the cover, from the screen's bottom.
    const PixelBox blockRead{13, 81, 57, 115};
    const PixelBox squareShown{39, 68, 91, 89};
    const auto whole = pixelsOf(std::array{around(0, 0, 90, 80).intersected(WHOLE), around(40, 40, 50, 40)});
    const struct {
        const char* what;
        bool cuts;
        bool findsHidden;
        bool cutsClear;
        std::set<std::pair<int, int>> changed;
    } cases[] = {
        {"cut", true, true, true, pixelsOf(std::array{blockRead, squareShown})},
        {"cut without clear texels cut", true, true, false,
         pixelsOf(std::array{PixelBox{0, 68, 91, 128}, squareShown})},
        {"cut without hidden draws found", true, false, true, pixelsOf(std::array{blockRead, around(40, 40, 50, 40)})},
        {"not cut", false, true, true, whole},
    };
    // Cut once for both halves of each square, or for each half.
    for (const bool once : {true, false}) {
        damage.setCutsChangesOnce(once);
        for (const auto& [what, cuts, findsHidden, cutsClear, changed] : cases) {
            SCOPED_TRACE(std::string(what) + (once ? "" : ", each half cut"));
            damage.setCutsChanges(cuts);
            damage.setFindsHidden(findsHidden);
            damage.setCutsClear(cutsClear);
            damage.forgetPicture();
            frameAt(0);
            frameAt(0);
            EXPECT_EQ(frameAt(10), changed);
        }
    }
}

TEST_F(Hidden, AFillFloatingByAFractionOfAPixelUnderAStillCoverChangesOnlyWhereItShowsThoughTheFrameSoughtMoves) {
    // An opaque fill over most of the screen floats by a quarter of a pixel under a still opaque cover of its lower
    // rows, as a far plane of hills does behind the nearer ones: it changes more than half of the screen, so the frame
    // looks for what moved by whole pixels, and finds nothing to move.
    const auto frameAt = [&](float fillY) {
        damage.beginFrame(SIDE, SIDE);
        damage.recordClear({});
        damage.recordDraw({}, topLeftProjection(SIDE, SIDE), WHOLE, rectangle(0, fillY, SIDE, SIDE), QUAD_INDICES);
        damage.recordDraw({}, topLeftProjection(SIDE, SIDE), WHOLE, rectangle(0, 40, SIDE, 88, {0, 0.5F, 0, 1}),
                          QUAD_INDICES);
        const auto boxes = damage.finishFrame();
        return pixelsOf(boxes);
    };
    damage.setFindsHidden(true);
    damage.setCutsChanges(true);
    // What changed made into boxes before it is cut, or only after the comparison where the frame may seek moves.
    for (const bool boxesLater : {false, true}) {
        SCOPED_TRACE(boxesLater ? "boxed only for moves" : "boxed as compared");
        damage.setBoxesChangesOnlyForMoves(boxesLater);
        damage.setMovesPicture(false);
        damage.forgetPicture();
        frameAt(20);
        frameAt(20);
        const auto cut = frameAt(20.25F);
        damage.setMovesPicture(true);
        frameAt(20);
        const auto sought = frameAt(20.25F);
        EXPECT_THAT(damage.moves(), IsEmpty());
        EXPECT_EQ(sought, cut);
        // The fill's top rows show above the cover, which holds the 88 rows from the screen's bottom.
        EXPECT_TRUE(sought.contains({64, 100}));
        EXPECT_TRUE(std::ranges::none_of(sought, [](const std::pair<int, int>& pixel) { return pixel.second < 88; }));
        // Moved by whole pixels, the picture is moved with it.
        frameAt(22.25F);
        EXPECT_THAT(damage.moves(), testing::Not(IsEmpty()));
    }
}

TEST_F(Hidden, AChangedTriangleCountsWhereTheLastFrameReadTexelsThatItsPictureNoLongerHas) {
    // A picture given new pixels in place: its block moves from the left quarter to the right one. The last frame's
    // draw read the old block, which the picture's texels no longer tell.
    const auto blockAt = [](int firstColumn) {
        Image image(8, 8, {0, 0, 0, 0});
        for (int x = firstColumn; x < firstColumn + 2; ++x) {
            for (int y = 0; y < 8; ++y) {
                image.at(x, y).alpha = 255;
            }
        }
        return image;
    };
    const auto picture = make<PictureTexture>(blockAt(0));
    const auto frame = [&] {
        damage.beginFrame(SIDE, SIDE);
        damage.recordClear({});
        damage.recordDraw({.texture = picture}, topLeftProjection(SIDE, SIDE), WHOLE, square(0, 0, 80), QUAD_INDICES);
        return pixelsOf(damage.finishFrame());
    };
    damage.setCutsChanges(true);
    damage.setCountsEachTriangle(true);
    damage.setFindsHidden(true);
    damage.setCutsClear(true);
    frame();
    frame();
    picture->setPixels(blockAt(6));
    const auto changed = frame();
    // From the screen's bottom left: the old block's middle, and the new one's.
    EXPECT_TRUE(changed.contains({10, SIDE - 40}));
    EXPECT_TRUE(changed.contains({70, SIDE - 40}));
}

TEST(CutsAsBefore, ADrawThatChangesOnlyItsColourMatrixChangesWhereItWouldIfItsChangesWereCutAfresh) {
    // A block of two texels by two of an otherwise clear picture, pulsing through a colour matrix that keeps its alpha,
    // under an opaque cover of the screen's lower half: from frame to frame its matrix changes, and now and then its
    // picture's pixels, its blend or its cover.
    const auto picture = make<PictureTexture>(squareBlockAt(2));
    const struct {
        const char* what;
        int blockFrom;
        bool premultiplied;
        bool covered;
    } frames[] = {
        {"the first", 2, false, true},
        {"its pair cut afresh", 2, false, true},
        {"its pair cut as before", 2, false, true},
        {"again", 2, false, true},
        {"new pixels", 5, false, true},
        {"after new pixels", 5, false, true},
        {"another blend", 5, true, true},
        {"its blend back", 5, false, true},
        {"uncovered", 5, false, false},
        {"uncovered again", 5, false, false},
    };
    std::array<ScreenDamage, 2> damages;
    for (std::size_t way = 0; way < damages.size(); ++way) {
        damages[way].setFindsHidden(true);
        damages[way].setCountsEachTriangle(true);
        damages[way].setCutsClear(true);
        damages[way].setCutsChanges(true);
        damages[way].setCutsChangesOnce(true);
        damages[way].setKeepsCovers(true);
        damages[way].setCutsChangesAsBefore(way == 0);
    }
    int index = 0;
    int shownFrom = 2;
    for (const auto& [what, blockFrom, premultiplied, covered] : frames) {
        SCOPED_TRACE(what);
        if (blockFrom != std::exchange(shownFrom, blockFrom)) {
            picture->setPixels(squareBlockAt(blockFrom));
        }
        Material pulse{.shader = Shader::ColorMatrix, .texture = picture};
        const float weight = index++ % 2 == 0 ? 1.0F : 0.5F;
        pulse.colorMatrix = {weight, 0, 0, 0, 0, 0, weight, 0, 0, 0, 0, 0, weight, 0, 0, 0, 0, 0, 1, 0};
        if (premultiplied) {
            pulse.sourceBlend = BlendFactor::One;
        }
        std::array<std::set<std::pair<int, int>>, 2> changed;
        for (std::size_t way = 0; way < damages.size(); ++way) {
            ScreenDamage& damage = damages[way];
            damage.beginFrame(SIDE, SIDE);
            damage.recordClear({});
            damage.recordDraw(pulse, topLeftProjection(SIDE, SIDE), WHOLE, square(0, 0, 80), QUAD_INDICES);
            if (covered) {
                damage.recordDraw({}, topLeftProjection(SIDE, SIDE), WHOLE, rectangle(0, 60, SIDE, SIDE - 60),
                                  QUAD_INDICES);
            }
            changed[way] = pixelsOf(damage.finishFrame());
        }
        EXPECT_EQ(changed[0], changed[1]);
    }
}

TEST(Records, EachFrameComesOutAsAfterTheFrameBeforeAloneWhateverItsRecordsHeldBeforeThat) {
    // Each record holds the draw of the frame before last in its place, and what that frame found of it: its changes'
    // cuts, its corners on the grid of a pan, its triangles' marks, which pieces of a batch lie where. Frames that pan,
    // stand, pulse and change the draws' order, each against the same frame after only the one before it.
    const auto picture = make<PictureTexture>(squareBlockAt(2));
    const auto frame = [&picture](ScreenDamage& damage, float dx, float weight, bool swapped, bool batch) {
        damage.setFindsHidden(true);
        damage.setTightBoxes(true);
        damage.setMovesPicture(true);
        damage.setCutsClear(true);
        damage.setCutsChanges(true);
        damage.setCutsChangesOnce(true);
        damage.setCutsChangesAsBefore(true);
        damage.setKeepsCovers(true);
        damage.beginFrame(SIDE, SIDE);
        damage.recordClear({});
        // Scenery of many pieces, which a box finds by place.
        std::vector<Vertex> vertices;
        std::vector<std::uint32_t> indices;
        for (int row = 0; row < 9; ++row) {
            for (int column = -1; column < 9; ++column) {
                const Color tint{0.1F * static_cast<float>(column + 1), 0.1F * static_cast<float>(row), 0.5F, 1};
                addQuad(vertices, indices,
                        square(14 * static_cast<float>(column) + dx, 14 * static_cast<float>(row), 12, tint));
            }
        }
        Material pulse{.shader = Shader::ColorMatrix, .texture = picture};
        pulse.colorMatrix = {weight, 0, 0, 0, 0, 0, weight, 0, 0, 0, 0, 0, weight, 0, 0, 0, 0, 0, 1, 0};
        const auto scenery = [&] {
            if (batch) {
                damage.recordDraw({}, topLeftProjection(SIDE, SIDE), WHOLE, vertices, indices);
            }
        };
        const auto pulsing = [&] {
            damage.recordDraw(pulse, topLeftProjection(SIDE, SIDE), WHOLE, square(30, 40, 24), QUAD_INDICES);
        };
        if (swapped) {
            pulsing();
            scenery();
        } else {
            scenery();
            pulsing();
        }
        damage.recordDraw({}, topLeftProjection(SIDE, SIDE), WHOLE, rectangle(0, 100, SIDE, 28), QUAD_INDICES);
        const auto boxes = damage.finishFrame();
        return std::vector<PixelBox>(boxes.begin(), boxes.end());
    };
    const struct {
        float dx;
        float weight;
        bool swapped;
        bool batch;
    } frames[] = {{0, 1, false, true},     {4, 0.5F, false, true}, {4, 1, false, true},   {8, 0.5F, true, true},
                  {8, 1, true, true},      {8, 0.5F, false, true}, {12, 1, false, false}, {12, 0.5F, false, true},
                  {16, 1, true, true},     {16, 0.5F, true, true}, {16, 1, false, true},  {20, 0.5F, false, true},
                  {20, 0.5F, false, true}, {24, 1, true, true}};
    ScreenDamage going;
    bool moved = false;
    for (std::size_t at = 0; at < std::size(frames); ++at) {
        SCOPED_TRACE(at);
        const auto& [dx, weight, swapped, batch] = frames[at];
        const std::vector<PixelBox> boxes = frame(going, dx, weight, swapped, batch);
        if (at == 0) {
            continue;
        }
        ScreenDamage fresh;
        const auto& before = frames[at - 1];
        frame(fresh, before.dx, before.weight, before.swapped, before.batch);
        EXPECT_EQ(boxes, frame(fresh, dx, weight, swapped, batch));
        EXPECT_THAT(going.moves(), testing::ElementsAreArray(fresh.moves()));
        EXPECT_THAT(going.changedBoxes(), testing::ElementsAreArray(fresh.changedBoxes()));
        moved = moved || !going.moves().empty();
    }
    EXPECT_TRUE(moved);
}

TEST_F(Hidden, ADrawMadeAgainInABoxKeepsOnlyItsTrianglesThatReachItOrAsManyAsAskedInTheirOrderAndNoneHidden) {
    // Three squares in one draw, across the screen from its top left, the middle one under an opaque cover.
    std::vector<Vertex> corners;
    std::vector<std::uint32_t> indices;
    for (const float x : {10.0F, 50.0F, 90.0F}) {
        for (const std::uint32_t index : QUAD_INDICES) {
            indices.push_back(static_cast<std::uint32_t>(corners.size()) + index);
        }
        std::ranges::copy(square(x, 40, 10, {1, 1, 1, 0.5F}), std::back_inserter(corners));
    }
    const auto trianglesOf = [&](std::initializer_list<int> squares) {
        std::vector<std::uint32_t> of;
        for (const int each : squares) {
            of.insert(of.end(), indices.begin() + 6 * each, indices.begin() + 6 * each + 6);
        }
        return of;
    };
    damage.setFindsHidden(true);
    damage.setTightBoxes(true);
    damage.beginFrame(SIDE, SIDE);
    damage.recordDraw({}, topLeftProjection(SIDE, SIDE), WHOLE, corners, indices);
    damage.recordDraw({}, topLeftProjection(SIDE, SIDE), WHOLE, square(40, 30, 30), QUAD_INDICES);
    damage.finishFrame();
    const struct {
        const char* what;
        PixelBox part;
        std::size_t atLeast;
        std::vector<std::uint32_t> reaching;
    } cases[] = {
        {"the first square", around(10, 40, 10, 10), 0, trianglesOf({0})},
        {"the last two, the first of them hidden", around(50, 40, 50, 10), 0, trianglesOf({2})},
        {"the whole screen", WHOLE, 0, trianglesOf({0, 2})},
        {"a box between them", around(30, 40, 10, 10), 0, {}},
        {"a box over the hidden one", around(50, 40, 10, 10), 0, {}},
        {"the first square and the next one shown", around(10, 40, 10, 10), 3, trianglesOf({0, 2})},
        {"the last square, as many as asked", around(90, 40, 10, 10), 2, trianglesOf({2})},
        {"fewer than asked, as no more are shown", around(90, 40, 10, 10), 10, trianglesOf({0, 2})},
        {"a box between them, though more are asked", around(30, 40, 10, 10), 4, {}},
    };
    std::vector<std::uint32_t> reaching = {7, 7, 7};
    for (const auto& [what, part, atLeast, expected] : cases) {
        SCOPED_TRACE(what);
        damage.reachingTriangles(damage.lastFrame()[0], part, atLeast, reaching);
        EXPECT_EQ(reaching, expected);
    }

    // A piece whose only texels that are not wholly clear lie elsewhere reaches nothing there, once they are known.
    Image image(8, 8, {0, 0, 0, 0});
    image.at(2, 2).alpha = 255;
    damage.setCutsClear(true);
    damage.beginFrame(SIDE, SIDE);
    damage.recordDraw({.texture = make<PictureTexture>(image)}, topLeftProjection(SIDE, SIDE), WHOLE, square(0, 0, 80),
                      QUAD_INDICES);
    damage.finishFrame();
    const PixelBox farFromIt{60, 50, 80, 70};
    damage.reachingTriangles(damage.lastFrame()[0], farFromIt, 0, reaching);
    EXPECT_EQ(reaching.size(), 6U);
    EXPECT_EQ(damage.changingPart(damage.lastFrame()[0], farFromIt), PixelBox{});
    damage.reachingTriangles(damage.lastFrame()[0], farFromIt, 0, reaching);
    EXPECT_THAT(reaching, IsEmpty());
}

/// Pieces of an atlas of four sprites by four, scattered over the screen, more than a box asks of one by one.
struct ScatteredPieces {
    static constexpr int COUNT = 70;
    /// Draws of fewer pieces than the most, as one of 64 pairs or more is asked by the squares that its pairs meet and
    /// one of fewer run by run.
    static constexpr std::array<int, 3> FEWER = {63, 64, 65};

    ScatteredPieces() {
        // Each sprite of eight texels a side is opaque in its middle four by four and clear around it.
        Image image(32, 32, {0, 0, 0, 0});
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                if (x % 8 >= 2 && x % 8 < 6 && y % 8 >= 2 && y % 8 < 6) {
                    image.at(x, y).alpha = 255;
                }
            }
        }
        atlas = make<PictureTexture>(image);
    }

    /// The corners of piece `piece`, translucent so that none hides another; every seventh is turned, so that no
    /// rectangle of it is known to be clear.
    std::array<Vertex, 4> corners(int piece) const {
        const auto x = static_cast<float>(piece * 37 % 110);
        const auto y = static_cast<float>(piece * 53 % 110);
        const auto side = static_cast<float>(8 + piece * 7 % 20);
        const float u = static_cast<float>(piece % 4) / 4;
        const float v = static_cast<float>(piece / 4 % 4) / 4;
        std::array<Vertex, 4> each = square(x, y, side, {1, 1, 1, 0.9F});
        for (Vertex& corner : each) {
            corner.u = u + corner.u / 4;
            corner.v = v + corner.v / 4;
        }
        if (piece % 7 == 3) {
            // A fifth of a turn about its first corner.
            const float cosine = std::cos(0.2F);
            const float sine = std::sin(0.2F);
            for (Vertex& corner : each) {
                const float dx = corner.x - x;
                const float dy = corner.y - y;
                corner.x = x + dx * cosine - dy * sine;
                corner.y = y + dx * sine + dy * cosine;
            }
        }
        return each;
    }

    /// Records a frame of the pieces from `first` to `end` in one draw, and an opaque cover over the top left after
    /// it.
    void frame(ScreenDamage& damage, int first, int end) const {
        std::vector<Vertex> vertices;
        std::vector<std::uint32_t> indices;
        for (int piece = first; piece < end; ++piece) {
            addQuad(vertices, indices, corners(piece));
        }
        damage.beginFrame(SIDE, SIDE);
        damage.recordDraw({.texture = atlas}, topLeftProjection(SIDE, SIDE), WHOLE, vertices, indices);
        damage.recordDraw({}, topLeftProjection(SIDE, SIDE), WHOLE, square(0, 0, 48), QUAD_INDICES);
        damage.finishFrame();
    }

    /// Boxes over one piece, none, the screen's corners, across its bottom left corner and each of its edges, past
    /// its top right, along and across the edges of the squares of 64 pixels, and others scattered.
    static std::vector<PixelBox> boxes() {
        std::vector<PixelBox> boxes = {WHOLE,
                                       {0, 0, 1, 1},
                                       {-5, -5, 5, 5},
                                       {127, 127, 128, 128},
                                       {60, 0, 61, SIDE},
                                       {-8, 40, 4, 50},
                                       {100, -6, 110, 3},
                                       {120, 120, 140, 135},
                                       {-20, -20, 200, 200},
                                       {50, 50, 50, 70},
                                       {SIDE, 0, SIDE + 5, 10},
                                       {63, 0, 65, SIDE},
                                       {64, 64, 65, 65},
                                       {0, 63, SIDE, 64},
                                       {0, 64, 64, SIDE}};
        for (int box = 0; box < 60; ++box) {
            const int left = box * 29 % 120;
            const int bottom = box * 41 % 120;
            boxes.push_back({left, bottom, left + 1 + box * 13 % 50, bottom + 1 + box * 17 % 40});
        }
        return boxes;
    }

    Ref<Texture> atlas;
};

TEST(ManyPieces, ADrawOfManyPiecesChangesInEachBoxWhatItsPiecesChangeDrawnOneByOne) {
    const ScatteredPieces pieces;
    const auto cutting = [](ScreenDamage& damage) {
        damage.setFindsHidden(true);
        damage.setCutsClear(true);
        damage.setCutsEachPiece(true);
        damage.setTightBoxes(true);
    };
    std::vector<ScreenDamage> alone(ScatteredPieces::COUNT);
    for (int piece = 0; piece < ScatteredPieces::COUNT; ++piece) {
        cutting(alone[piece]);
        pieces.frame(alone[piece], piece, piece + 1);
    }
    for (const int count :
         {ScatteredPieces::FEWER[0], ScatteredPieces::FEWER[1], ScatteredPieces::FEWER[2], ScatteredPieces::COUNT}) {
        ScreenDamage all;
        cutting(all);
        pieces.frame(all, 0, count);
        for (const PixelBox& box : ScatteredPieces::boxes()) {
            for (const bool onlyShown : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << count << " pieces, " << box.left << "," << box.bottom << " to " << box.right << ","
                             << box.top << (onlyShown ? ", where it shows" : ""));
                PixelBox expected;
                for (int piece = 0; piece < count; ++piece) {
                    ScreenDamage& one = alone[piece];
                    expected = expected.united(one.changingPart(one.lastFrame()[0], box, onlyShown));
                }
                EXPECT_EQ(all.changingPart(all.lastFrame()[0], box, onlyShown), expected);
            }
        }
    }
}

TEST(ManyPieces, ADrawOfManyPiecesReachesEachBoxWithTheTrianglesThatReachItDrawnOneByOne) {
    const ScatteredPieces pieces;
    std::vector<ScreenDamage> alone(ScatteredPieces::COUNT);
    for (int piece = 0; piece < ScatteredPieces::COUNT; ++piece) {
        alone[piece].setFindsHidden(true);
        pieces.frame(alone[piece], piece, piece + 1);
    }
    const auto reachingOf = [&alone](std::size_t piece, const PixelBox& box) {
        std::vector<std::uint32_t> reaching;
        alone[piece].reachingTriangles(alone[piece].lastFrame()[0], box, 0, reaching);
        for (std::uint32_t& index : reaching) {
            index += static_cast<std::uint32_t>(4 * piece);
        }
        return reaching;
    };
    std::vector<std::uint32_t> reaching;
    for (const int count :
         {ScatteredPieces::FEWER[0], ScatteredPieces::FEWER[1], ScatteredPieces::FEWER[2], ScatteredPieces::COUNT}) {
        ScreenDamage all;
        all.setFindsHidden(true);
        pieces.frame(all, 0, count);
        const auto pieceCount = static_cast<std::size_t>(count);
        for (const PixelBox& box : ScatteredPieces::boxes()) {
            // Past those that reach the box, the first pieces on the screen make up the number asked for, wherever
            // their runs of pairs lie.
            for (const std::size_t atLeast : {0, 7, 48}) {
                SCOPED_TRACE(testing::Message() << count << " pieces, " << box.left << "," << box.bottom << " to "
                                                << box.right << "," << box.top << ", at least " << atLeast);
                std::size_t reachingCount = 0;
                for (std::size_t piece = 0; piece < pieceCount; ++piece) {
                    reachingCount += reachingOf(piece, box).size() / 3;
                }
                std::size_t others = reachingCount > 0 && atLeast > reachingCount ? atLeast - reachingCount : 0;
                std::vector<std::uint32_t> expected;
                for (std::size_t piece = 0; piece < pieceCount && reachingCount > 0; ++piece) {
                    std::vector<std::uint32_t> taken = reachingOf(piece, box);
                    if (taken.empty() && others > 0) {
                        taken = reachingOf(piece, WHOLE);
                        others -= std::min(others, taken.size() / 3);
                    }
                    expected.insert(expected.end(), taken.begin(), taken.end());
                }
                all.reachingTriangles(all.lastFrame()[0], box, atLeast, reaching);
                EXPECT_EQ(reaching, expected);
            }
        }
    }
}

TEST(ManyPieces, ABoxLeavesOutTheLargestPartOfItThatOneOfManyOpaqueDrawsAfterADrawPaints) {
    // Opaque squares of sizes that differ, each a draw of its own, scattered from the screen's top left.
    constexpr int COUNT = 50;
    const auto pixelsOfSquare = [](int square) {
        const int x = square * 37 % 110;
        const int y = square * 53 % 110;
        const int side = 4 + square % 23;
        return PixelBox{x, SIDE - y - side, x + side, SIDE - y};
    };
    ScreenDamage damage;
    damage.setFindsHidden(true);
    damage.beginFrame(SIDE, SIDE);
    for (int each = 0; each < COUNT; ++each) {
        const PixelBox pixels = pixelsOfSquare(each);
        damage.recordDraw({}, topLeftProjection(SIDE, SIDE), WHOLE,
                          square(static_cast<float>(pixels.left), static_cast<float>(SIDE - pixels.top),
                                 static_cast<float>(pixels.right - pixels.left)),
                          QUAD_INDICES);
    }
    damage.finishFrame();
    for (const PixelBox& box : ScatteredPieces::boxes()) {
        damage.findCoversWithin(box);
        for (const std::size_t rank : {0, 10, 30, 48, 49}) {
            SCOPED_TRACE(testing::Message() << box.left << "," << box.bottom << " after " << rank);
            std::vector<PixelBox> largest = {PixelBox{}};
            for (int after = static_cast<int>(rank) + 1; after < COUNT; ++after) {
                const PixelBox inside = pixelsOfSquare(after).intersected(box).intersected(WHOLE);
                if (inside.area() > largest.front().area()) {
                    largest = {inside};
                } else if (!inside.isEmpty() && inside.area() == largest.front().area()) {
                    largest.push_back(inside);
                }
            }
            EXPECT_THAT(largest, testing::Contains(damage.largestCoverAfter(rank, box)));
        }
    }
}

/// Expects each draw of the two last frames to leave out the same hidden triangles and, where `found`, to find the
/// same clears painted over and lie under the same covers.
void expectHiddenAndCoveredAlike(const ScreenDamage& damage, const ScreenDamage& expected, bool found) {
    ASSERT_EQ(damage.lastFrame().size(), expected.lastFrame().size());
    for (std::size_t rank = 0; rank < expected.lastFrame().size(); ++rank) {
        SCOPED_TRACE(testing::Message() << "draw " << rank);
        const ScreenDamage::Operation& now = damage.lastFrame()[rank];
        const ScreenDamage::Operation& fresh = expected.lastFrame()[rank];
        EXPECT_EQ(now.hiddenCount, fresh.hiddenCount);
        EXPECT_TRUE(std::ranges::equal(now.drawnIndices(), fresh.drawnIndices()));
        if (found) {
            EXPECT_EQ(now.clearHidden, fresh.clearHidden);
            EXPECT_TRUE(std::ranges::equal(now.coveredAfter, fresh.coveredAfter));
        }
    }
}

TEST(ManyPieces, AStillDrawOfManyCoversHidesAndCoversAsInAFirstFrameWhateverChangesBelowItOrIsSwitched) {
    // A batch of sixteen opaque squares stands still over a draw that moves, changes or becomes a clear, under a
    // cover that comes and goes, while the savings are switched between frames. Each frame's record must find
    // hidden and covered just what a first frame of the same draws finds.
    enum class Below { Square, Moved, Clear, Textured };
    const struct Step {
        Below below;
        bool coverAbove = false;
        bool findsHidden = true;
        bool tight = false;
        bool colorMatrixCovers = true;
    } steps[] = {{Below::Square},
                 {Below::Square},
                 {Below::Moved},
                 {Below::Moved},
                 {Below::Clear},
                 {Below::Textured},
                 {Below::Textured, false, false},
                 {Below::Textured},
                 {Below::Textured, false, true, true},
                 {Below::Square, false, true, true},
                 {Below::Square, true},
                 {Below::Square, true},
                 {Below::Square, true, true, false, false},
                 {Below::Square}};
    const auto atlas = make<PictureTexture>(Image(8, 8, {0, 0, 0, 255}));
    std::vector<Vertex> batch;
    std::vector<std::uint32_t> batchIndices;
    for (int each = 0; each < 16; ++each) {
        for (const std::uint32_t index : QUAD_INDICES) {
            batchIndices.push_back(static_cast<std::uint32_t>(batch.size()) + index);
        }
        std::ranges::copy(square(static_cast<float>(each % 4 * 30 + 4), static_cast<float>(each / 4 * 30 + 4), 26),
                          std::back_inserter(batch));
    }
    const auto record = [&](ScreenDamage& damage, const Step& step) {
        damage.setFindsHidden(step.findsHidden);
        damage.setTightBoxes(step.tight);
        damage.setColorMatrixCovers(step.colorMatrixCovers);
        damage.beginFrame(SIDE, SIDE);
        damage.recordClear({});
        switch (step.below) {
        case Below::Square:
            damage.recordDraw({}, topLeftProjection(SIDE, SIDE), WHOLE, square(10, 10, 10), QUAD_INDICES);
            break;
        case Below::Moved:
            damage.recordDraw({}, topLeftProjection(SIDE, SIDE), WHOLE, square(21, 40, 20), QUAD_INDICES);
            break;
        case Below::Clear:
            damage.recordClear({1, 0, 0, 1});
            break;
        case Below::Textured:
            damage.recordDraw({.texture = atlas}, topLeftProjection(SIDE, SIDE), WHOLE, square(36, 6, 50),
                              QUAD_INDICES);
            break;
        }
        damage.recordDraw({}, topLeftProjection(SIDE, SIDE), WHOLE, batch, batchIndices);
        if (step.coverAbove) {
            damage.recordDraw({}, topLeftProjection(SIDE, SIDE), WHOLE, square(0, 0, 70), QUAD_INDICES);
        }
        damage.finishFrame();
    };
    ScreenDamage damage;
    int index = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "frame " << index++);
        record(damage, step);
        ScreenDamage first;
        record(first, step);
        expectHiddenAndCoveredAlike(damage, first, step.findsHidden);
    }
}

TEST(ManyPieces, CoversKnownFromTheLastFrameHideAndChangeJustWhatCoversFoundAfreshDo) {
    // Four opaque squares stacked over a translucent one, frame after frame, as a draw among them moves, comes, goes
    // or becomes a clear, or the finding of what is hidden is switched off for a frame. Covers known from the last
    // frame must give each draw what the same frames give with covers compared and copied each time.
    enum class Change { None, TopMoves, MiddleMoves, TranslucentMoves, OneMore, OneLess, ClearInTheMiddle, Unfound };
    const Change changes[] = {Change::None,
                              Change::None,
                              Change::TopMoves,
                              Change::None,
                              Change::TranslucentMoves,
                              Change::MiddleMoves,
                              Change::MiddleMoves,
                              Change::OneMore,
                              Change::OneMore,
                              Change::OneLess,
                              Change::ClearInTheMiddle,
                              Change::ClearInTheMiddle,
                              Change::None,
                              Change::Unfound,
                              Change::None,
                              Change::None};
    const auto record = [](ScreenDamage& damage, Change change, int frame) {
        damage.setFindsHidden(change != Change::Unfound);
        damage.setPairsAlikeDraws(true);
        damage.beginFrame(SIDE, SIDE);
        damage.recordClear({});
        const auto shift = [&](Change moving) {
            return change == moving && moving != Change::None ? static_cast<float>(frame % 3 * 5) : 0.0F;
        };
        damage.recordDraw({}, topLeftProjection(SIDE, SIDE), WHOLE,
                          square(30 + shift(Change::TranslucentMoves), 30, 20, {1, 1, 1, 0.5F}), QUAD_INDICES);
        for (int each = 0; each < 4; ++each) {
            if (each == 2 && change == Change::ClearInTheMiddle) {
                damage.recordClear({0, 0, 1, 1});
            }
            if (each == 3 && change == Change::OneLess) {
                continue;
            }
            const float moved = shift(each == 3 ? Change::TopMoves : each == 1 ? Change::MiddleMoves : Change::None);
            damage.recordDraw({}, topLeftProjection(SIDE, SIDE), WHOLE,
                              square(static_cast<float>(each * 20) + moved, static_cast<float>(each * 16), 40),
                              QUAD_INDICES);
        }
        if (change == Change::OneMore) {
            damage.recordDraw({}, topLeftProjection(SIDE, SIDE), WHOLE, square(0, 80, 48), QUAD_INDICES);
        }
        const auto boxes = damage.finishFrame();
        return std::vector<PixelBox>(boxes.begin(), boxes.end());
    };
    ScreenDamage kept;
    kept.setKeepsCovers(true);
    ScreenDamage compared;
    compared.setKeepsCovers(false);
    int frame = 0;
    for (const Change change : changes) {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        EXPECT_EQ(record(kept, change, frame), record(compared, change, frame));
        ++frame;
        expectHiddenAndCoveredAlike(kept, compared, change != Change::Unfound);
    }
}

TEST_F(Hidden, ADrawPartlyUnderCoversIsCutToThePartThatShows) {
    const Cover lowerHalf{.material = {}, .corners = square(0, 64, SIDE)};
    frame(40, lowerHalf);
    damage.beginFrame(SIDE, SIDE);
    damage.recordDraw({}, topLeftProjection(SIDE, SIDE), WHOLE, square(8, 8, 100, {1, 1, 1, 0.5F}), QUAD_INDICES);
    damage.recordDraw(lowerHalf.material, topLeftProjection(SIDE, SIDE), WHOLE, lowerHalf.corners, QUAD_INDICES);
    damage.recordDraw({}, topLeftProjection(SIDE, SIDE), WHOLE, square(100, 100, 20, {1, 1, 1, 0.5F}), QUAD_INDICES);
    damage.finishFrame();
    const auto operations = damage.lastFrame();
    // The top half of the screen from the bottom, rounded out to tiles of four pixels and in to the draw's reach.
    EXPECT_EQ(damage.shownPart(operations[0], WHOLE), (PixelBox{7, 64, 109, 121}));
    EXPECT_EQ(damage.shownPart(operations[0], {0, 0, SIDE, 60}), PixelBox{});
    EXPECT_EQ(damage.shownPart(operations[0], {50, 50, 70, 70}), (PixelBox{50, 64, 70, 70}));
    // Nothing is drawn after the last draw, nor over the cover itself.
    EXPECT_EQ(damage.shownPart(operations[2], WHOLE), operations[2].bounds);
    EXPECT_EQ(damage.shownPart(operations[1], WHOLE), operations[1].bounds);

    // Under a cover in each corner, what shows is a cross, widest in the rows between its lowest and highest.
    damage.beginFrame(SIDE, SIDE);
    damage.recordDraw({}, topLeftProjection(SIDE, SIDE), WHOLE, square(8, 8, 100, {1, 1, 1, 0.5F}), QUAD_INDICES);
    for (const auto& [x, y] : {std::pair{0.0F, 0.0F}, {88, 0}, {0, 88}, {88, 88}}) {
        damage.recordDraw({}, topLeftProjection(SIDE, SIDE), WHOLE, square(x, y, 40), QUAD_INDICES);
    }
    damage.finishFrame();
    const ScreenDamage::Operation& crossed = damage.lastFrame()[0];
    EXPECT_EQ(damage.shownPart(crossed, WHOLE), crossed.bounds);
    EXPECT_EQ(damage.shownPart(crossed, {0, 0, SIDE, 36}), (PixelBox{40, 19, 88, 36}));
}

TEST_F(Hidden, ADrawCutToWhatShowsAcrossWordsOfTilesIsTheBoxAroundTheTilesThatNoCoverHoldsWhole) {
    // Five words of tiles across, a half-clear draw over all of it and opaque squares after it, scattered.
    constexpr int WIDE = 1064;
    constexpr PixelBox SCREEN{0, 0, WIDE, WIDE};
    damage.setFindsHidden(true);
    damage.beginFrame(WIDE, WIDE);
    damage.recordDraw({}, topLeftProjection(WIDE, WIDE), SCREEN, square(0, 0, WIDE, {1, 1, 1, 0.5F}), QUAD_INDICES);
    std::vector<std::array<int, 3>> covers;
    std::uint32_t seed = 7;
    const auto next = [&seed](int below) {
        seed = seed * 1664525 + 1013904223;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(below));
    };
    for (int i = 0; i < 60; ++i) {
        const int side = 20 + next(300);
        covers.push_back({next(WIDE - side), next(WIDE - side), side});
        damage.recordDraw({}, topLeftProjection(WIDE, WIDE), SCREEN,
                          square(static_cast<float>(covers.back()[0]), static_cast<float>(covers.back()[1]),
                                 static_cast<float>(side)),
                          QUAD_INDICES);
    }
    damage.finishFrame();
    const ScreenDamage::Operation& under = damage.lastFrame()[0];
    // A tile of four pixels shows unless a square holds it whole; the squares are placed from the top left.
    const auto shows = [&covers](int column, int row) {
        return std::ranges::none_of(covers, [&](const std::array<int, 3>& cover) {
            const auto& [x, y, side] = cover;
            return x <= 4 * column && 4 * column + 4 <= x + side && WIDE - y - side <= 4 * row &&
                   4 * row + 4 <= WIDE - y;
        });
    };
    const auto reference = [&](const PixelBox& box) {
        const PixelBox reached = box.intersected(under.bounds);
        PixelBox tiles;
        for (int row = reached.bottom / 4; !reached.isEmpty() && row <= (reached.top - 1) / 4; ++row) {
            for (int column = reached.left / 4; column <= (reached.right - 1) / 4; ++column) {
                if (shows(column, row)) {
                    tiles = tiles.united({4 * column, 4 * row, 4 * column + 4, 4 * row + 4});
                }
            }
        }
        return tiles.intersected(reached);
    };
    std::vector<PixelBox> boxes = {SCREEN, {250, 100, 800, 400}, {255, 0, 257, WIDE}, {500, 500, WIDE, WIDE}};
    // Within one word's tiles from its first tile or to its last, whole, or within a tile, and the word cut short.
    for (const int edge : {256, 512, 768, 1024}) {
        boxes.insert(boxes.end(), {{edge - 4, 0, edge, WIDE},
                                   {edge, 0, edge + 4, WIDE},
                                   {edge - 256, 0, edge, WIDE},
                                   {edge - 3, 200, edge - 1, 211},
                                   {edge + 1, 600, edge + 40, 900}});
    }
    boxes.insert(boxes.end(), {{1024, 0, WIDE, WIDE}, {1060, 0, WIDE, WIDE}});
    for (int i = 0; i < 200; ++i) {
        const int left = next(WIDE);
        const int bottom = next(WIDE);
        boxes.push_back({left, bottom, left + 1 + next(WIDE - left), bottom + 1 + next(WIDE - bottom)});
    }
    // Narrow ones too, most of them within a word's tiles, some across two words' edge, as a pan's strips lie.
    for (int i = 0; i < 200; ++i) {
        const int left = next(WIDE - 64);
        const int bottom = next(WIDE - 8);
        boxes.push_back({left, bottom, left + 1 + next(64), bottom + 1 + next(WIDE - bottom)});
    }
    for (const PixelBox& box : boxes) {
        EXPECT_EQ(damage.shownPart(under, box), reference(box))
            << box.left << "," << box.bottom << " to " << box.right << "," << box.top;
    }
}

TEST_F(Hidden, ADrawCutToWhatShowsReachesAnEdgeColumnOfItsBoxThatShowsOnlyInRowsBetweenItsTopAndBottom) {
    // Two words of tiles across; the covers hold a box's edge column in its top and bottom rows of tiles alone, or in
    // every row, at and beside the words' edge.
    constexpr int WIDE = 512;
    constexpr int HIGH = 64;
    struct Case {
        PixelBox box;
        std::vector<std::array<int, 4>> covers;
        PixelBox shown;
    };
    const std::vector<Case> cases = {
        {{240, 0, 256, HIGH}, {{252, 0, 4, 4}, {252, 60, 4, 4}}, {240, 0, 256, HIGH}},
        {{240, 0, 256, HIGH}, {{252, 0, 4, HIGH}}, {240, 0, 252, HIGH}},
        {{256, 0, 272, HIGH}, {{256, 0, 4, 4}, {256, 60, 4, 4}}, {256, 0, 272, HIGH}},
        {{256, 0, 272, HIGH}, {{256, 0, 4, HIGH}}, {260, 0, 272, HIGH}},
        {{200, 8, 230, 40}, {{228, 24, 4, 4}, {228, 52, 4, 4}}, {200, 8, 230, 40}},
        {{240, 0, 272, HIGH}, {{240, 0, 4, 4}, {240, 60, 4, 4}, {268, 0, 4, 4}, {268, 60, 4, 4}}, {240, 0, 272, HIGH}},
    };
    damage.setFindsHidden(true);
    for (const Case& test : cases) {
        damage.beginFrame(WIDE, HIGH);
        damage.recordDraw({}, topLeftProjection(WIDE, HIGH), {0, 0, WIDE, HIGH},
                          rectangle(0, 0, WIDE, HIGH, {1, 1, 1, 0.5F}), QUAD_INDICES);
        for (const auto& [x, y, width, height] : test.covers) {
            damage.recordDraw({}, topLeftProjection(WIDE, HIGH), {0, 0, WIDE, HIGH},
                              rectangle(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                                        static_cast<float>(height)),
                              QUAD_INDICES);
        }
        damage.finishFrame();
        EXPECT_EQ(damage.shownPart(damage.lastFrame()[0], test.box), test.shown)
            << test.box.left << "," << test.box.bottom << " to " << test.box.right << "," << test.box.top;
    }
}

TEST_F(Hidden, ATriangleIsHiddenJustWhereCoversAfterItHoldEachTileOfItsBoxWholeAcrossWordsOfTilesAndAtTheEdges) {
    // Screens a word of tiles wide or several, some ending in a tile cut short, and opaque squares scattered over them,
    // some past their edges, drawn after many rectangles that lie across, at and between the words' edges.
    for (const auto& [wide, high] : {std::pair{1064, 300}, {1062, 301}, {258, 67}, {256, 64}}) {
        SCOPED_TRACE(testing::Message() << wide << " by " << high);
        std::uint32_t seed = static_cast<std::uint32_t>(wide);
        const auto next = [&seed](int below) {
            seed = seed * 1664525 + 1013904223;
            return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(below));
        };
        const PixelBox screen{0, 0, wide, high};
        const Matrix4 projection = topLeftProjection(wide, high);
        ScreenDamage damage;
        damage.setFindsHidden(true);
        damage.setTightBoxes(true);
        damage.beginFrame(wide, high);
        // The rectangles' boxes from the screen's bottom left, as the covers'.
        std::vector<PixelBox> rectangles;
        std::vector<Vertex> vertices;
        std::vector<std::uint32_t> indices;
        constexpr int WORD_EDGES[] = {0, 255, 256, 257, 511, 512, 767, 768, 1023, 1024};
        for (int i = 0; i < 400; ++i) {
            const int width = std::min(wide, 1 + next(i % 3 == 0 ? 300 : 12));
            const int height = 1 + next(12);
            // Every other one starts or ends about a word's edge, some at the screen's right edge or its bottom row.
            int x = next(wide - width + 1);
            if (i % 2 == 0) {
                x = std::clamp(WORD_EDGES[next(std::size(WORD_EDGES))] - next(width + 1), 0, wide - width);
            } else if (i % 7 == 0) {
                x = wide - width;
            }
            const int y = i % 5 == 0 ? 0 : next(high - height + 1);
            addQuad(vertices, indices,
                    rectangle(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                              static_cast<float>(height), {1, 1, 1, 0.5F}));
            rectangles.push_back({x, high - y - height, x + width, high - y});
        }
        damage.recordDraw({}, projection, screen, vertices, indices);
        std::vector<PixelBox> covers;
        for (int i = 0; i < wide * high / 4000; ++i) {
            const int side = 8 + next(160);
            const int x = next(wide) - 20;
            const int y = next(high) - 20;
            damage.recordDraw({}, projection, screen,
                              square(static_cast<float>(x), static_cast<float>(y), static_cast<float>(side)),
                              QUAD_INDICES);
            covers.push_back(PixelBox{x, high - y - side, x + side, high - y}.intersected(screen));
        }
        damage.finishFrame();
        // A tile of four pixels is held by a square that holds what the screen shows of it.
        const auto held = [&](int column, int row) {
            return std::ranges::any_of(covers, [&](const PixelBox& cover) {
                return cover.left <= 4 * column && std::min(4 * column + 4, wide) <= cover.right &&
                       cover.bottom <= 4 * row && std::min(4 * row + 4, high) <= cover.top;
            });
        };
        const ScreenDamage::Operation& under = damage.lastFrame()[0];
        ASSERT_EQ(under.hidden.size(), 2 * rectangles.size());
        std::size_t hidden = 0;
        for (std::size_t i = 0; i < rectangles.size(); ++i) {
            const PixelBox& box = rectangles[i];
            bool allHeld = true;
            for (int row = box.bottom / 4; row <= (box.top - 1) / 4; ++row) {
                for (int column = box.left / 4; column <= (box.right - 1) / 4; ++column) {
                    allHeld = allHeld && held(column, row);
                }
            }
            hidden += allHeld ? 1 : 0;
            EXPECT_EQ(under.hidden[2 * i], allHeld)
                << box.left << "," << box.bottom << " to " << box.right << "," << box.top;
            EXPECT_EQ(under.hidden[2 * i + 1], allHeld);
        }
        // Neither all nor none of them.
        EXPECT_GT(hidden, rectangles.size() / 10);
        EXPECT_LT(hidden, rectangles.size() * 9 / 10);
    }
}

TEST_F(Hidden, ACoverIsFoundAfreshOnceItsTexelsAreKnownOrTheFindingWasOffAndThenHidesAsAlways) {
    const auto opaque = make<PictureTexture>(Image(8, 8, {0, 0, 0, 255}), true);
    const Cover cover{.material = {.texture = opaque}, .corners = square(20, 20, 60)};
    frame(40, cover);
    EXPECT_FALSE(frame(43, cover).empty());
    // Decoded as it was first drawn: the frame after that finds it opaque, though it stands as it stood.
    opaque->decode();
    frame(43, cover);
    EXPECT_THAT(frame(46, cover), IsEmpty());

    // A frame without the finding leaves the records as an older frame in their place found them: here an opaque
    // cover where an adding one now stands, which hides nothing.
    const Cover adding{.material = {.destinationBlend = BlendFactor::One}, .corners = cover.corners};
    frame(46, {.material = {}, .corners = cover.corners});
    frame(46, adding);
    damage.setFindsHidden(false);
    damage.beginFrame(SIDE, SIDE);
    damage.recordClear({});
    damage.recordDraw({}, topLeftProjection(SIDE, SIDE), WHOLE, square(46, 40, 10), QUAD_INDICES);
    damage.recordDraw(adding.material, topLeftProjection(SIDE, SIDE), WHOLE, adding.corners, QUAD_INDICES);
    damage.finishFrame();
    EXPECT_FALSE(frame(49, adding).empty());
    EXPECT_EQ(damage.lastFrame()[1].hiddenCount, 0U);
}

TEST_F(Hidden, ACoverThatGoesAwayShowsWhatItHid) {
    const Cover cover{.material = {}, .corners = square(20, 20, 60)};
    const Cover elsewhere{.material = {}, .corners = square(90, 90, 20)};
    frame(40, cover);
    EXPECT_THAT(frame(43, cover), IsEmpty());
    const std::vector<PixelBox> changed = frame(43, elsewhere);
    ASSERT_FALSE(changed.empty());
    EXPECT_TRUE(std::ranges::includes(pixelsOf(changed), pixelsOf(std::array{around(43, 40, 10, 10)})));
}

TEST_F(Hidden, ACoverThatGoesAwayShowsWhatItHidThoughTheCoversAfterItStay) {
    // A still square under a cover, then a translucent square, a still one and a cover elsewhere, which stay.
    const auto frameWith = [&](float coverX) {
        damage.setFindsHidden(true);
        damage.beginFrame(SIDE, SIDE);
        damage.recordDraw({}, topLeftProjection(SIDE, SIDE), WHOLE, square(30, 30, 10, {1, 0, 0, 1}), QUAD_INDICES);
        damage.recordDraw({}, topLeftProjection(SIDE, SIDE), WHOLE, square(coverX, 20, 30), QUAD_INDICES);
        damage.recordDraw({}, topLeftProjection(SIDE, SIDE), WHOLE, square(90, 20, 10, {1, 1, 1, 0.5F}), QUAD_INDICES);
        damage.recordDraw({}, topLeftProjection(SIDE, SIDE), WHOLE, square(90, 60, 10), QUAD_INDICES);
        damage.recordDraw({}, topLeftProjection(SIDE, SIDE), WHOLE, square(80, 80, 40), QUAD_INDICES);
        const auto boxes = damage.finishFrame();
        return std::vector<PixelBox>(boxes.begin(), boxes.end());
    };
    frameWith(20);
    EXPECT_THAT(frameWith(20), IsEmpty());
    EXPECT_EQ(damage.lastFrame()[0].hiddenCount, 2U);
    frameWith(20);
    EXPECT_TRUE(std::ranges::includes(pixelsOf(frameWith(60)), pixelsOf(std::array{around(30, 30, 10, 10)})));
    EXPECT_EQ(damage.lastFrame()[0].hiddenCount, 0U);
}

TEST_F(Hidden, ASmallCoverHidesNothingWhileItMovesAndHidesAsAnyOtherOnceItHasStoodStillForASecond) {
    // A cover of 12 by 12 pixels holds under a sixty-fourth of the screen, one of 20 by 20 more; moved by a pixel
    // to and fro, either still covers the whole tile of the square under it.
    const auto hiddenUnder = [this](float coverX, float coverSide) {
        damage.beginFrame(SIDE, SIDE);
        damage.recordDraw({}, topLeftProjection(SIDE, SIDE), WHOLE, square(40, 40, 4, {1, 0, 0, 1}), QUAD_INDICES);
        damage.recordDraw({}, topLeftProjection(SIDE, SIDE), WHOLE, square(coverX, 36, coverSide), QUAD_INDICES);
        damage.finishFrame();
        return damage.lastFrame()[0].hiddenCount;
    };
    damage.setFindsHidden(true);
    damage.setTightBoxes(true);
    damage.setKeepsCovers(true);
    for (const bool saving : {false, true}) {
        SCOPED_TRACE(saving ? "small movers hide nothing" : "every cover hides");
        damage.setSmallMoversHideNothing(saving);
        damage.forgetPicture();
        for (int frame = 0; frame < 10; ++frame) {
            EXPECT_EQ(hiddenUnder(36 + static_cast<float>(frame % 2), 20), 2U);
        }
        for (int frame = 0; frame < 10; ++frame) {
            EXPECT_EQ(hiddenUnder(36 + static_cast<float>(frame % 2), 12), saving ? 0U : 2U);
        }
        for (std::uint32_t frame = 0; frame < ScreenDamage::FRAMES_STILL_TO_COVER; ++frame) {
            EXPECT_EQ(hiddenUnder(36, 12), saving ? 0U : 2U);
        }
        EXPECT_EQ(hiddenUnder(36, 12), 2U);
        EXPECT_EQ(hiddenUnder(37, 12), saving ? 0U : 2U);
    }
}

TEST_F(Hidden, AClearWrittenOverTheRecordOfAnOpaqueDrawGivesNoneOfItsCovers) {
    // The records are kept from frame to frame: a clear written over one that held an opaque square two frames before
    // is no cover of that square's pixels.
    const Color half{1, 1, 1, 0.5F};
    damage.setFindsHidden(true);
    for (int frame = 0; frame < 2; ++frame) {
        damage.beginFrame(SIDE, SIDE);
        damage.recordDraw({}, topLeftProjection(SIDE, SIDE), WHOLE, square(8, 8, 100, half), QUAD_INDICES);
        damage.recordDraw({}, topLeftProjection(SIDE, SIDE), WHOLE, square(30, 30, 40), QUAD_INDICES);
        damage.finishFrame();
    }
    damage.beginFrame(SIDE, SIDE);
    damage.recordDraw({}, topLeftProjection(SIDE, SIDE), WHOLE, square(8, 8, 100, half), QUAD_INDICES);
    damage.recordClear({0.2F, 0.3F, 0.4F, 1});
    damage.recordDraw({}, topLeftProjection(SIDE, SIDE), WHOLE, square(0, 0, SIDE, half), QUAD_INDICES);
    damage.finishFrame();

    damage.findCoversWithin(WHOLE);
    EXPECT_THAT(damage.coversWithin(), testing::IsEmpty());
    EXPECT_EQ(damage.largestCoverAfter(0, WHOLE), PixelBox{});
}

TEST_F(Hidden, ADrawMayLeaveOutTheLargestPartOfItsBoxThatOneOpaqueDrawAfterItPaints) {
    const Color half{1, 1, 1, 0.5F};
    damage.setFindsHidden(true);
    damage.beginFrame(SIDE, SIDE);
    damage.recordDraw({}, topLeftProjection(SIDE, SIDE), WHOLE, square(8, 8, 100, half), QUAD_INDICES);
    damage.recordDraw({}, topLeftProjection(SIDE, SIDE), WHOLE, square(30, 30, 40), QUAD_INDICES);
    damage.recordDraw({}, topLeftProjection(SIDE, SIDE), WHOLE, square(50, 50, 10), QUAD_INDICES);
    damage.recordDraw({}, topLeftProjection(SIDE, SIDE), WHOLE, square(0, 0, SIDE, half), QUAD_INDICES);
    damage.finishFrame();

    damage.findCoversWithin(WHOLE);
    // Its pixels from the screen's bottom, and only those of draws after the one asking; a translucent one paints none.
    EXPECT_EQ(damage.largestCoverAfter(0, WHOLE), (PixelBox{30, 58, 70, 98}));
    EXPECT_EQ(damage.largestCoverAfter(0, {0, 0, 40, SIDE}), (PixelBox{30, 58, 40, 98}));
    EXPECT_EQ(damage.largestCoverAfter(1, WHOLE), (PixelBox{50, 68, 60, 78}));
    EXPECT_EQ(damage.largestCoverAfter(2, WHOLE), PixelBox{});
    // Only what lies in the box asked for counts.
    damage.findCoversWithin({0, 0, 20, 20});
    EXPECT_EQ(damage.largestCoverAfter(0, WHOLE), PixelBox{});
}

/// Begins a frame of `kept` that keeps its picture, with its clear recorded, and gives the damage tracking that records
/// its draws.
ScreenDamage& beginKeptFrame(KeptFrame& kept) {
    kept.setKeepsPicture(true);
    kept.keep(true);
    kept.beginFrame(SIDE, SIDE, false);
    ScreenDamage& damage = kept.damage();
    damage.recordClear({});
    return damage;
}

TEST(KeptFrame, PlansEachDrawOfABoxWhereItShowsAndAroundACoverOnlyWhereTheBoxAndItsPartHoldTheLeastHole) {
    const Color half{1, 1, 1, 0.5F};
    KeptFrame kept;
    ScreenDamage& damage = beginKeptFrame(kept);
    damage.recordDraw({}, topLeftProjection(SIDE, SIDE), WHOLE, square(8, 8, 100, half), QUAD_INDICES);
    damage.recordDraw({}, topLeftProjection(SIDE, SIDE), WHOLE, square(30, 30, 40), QUAD_INDICES);
    damage.recordDraw({}, topLeftProjection(SIDE, SIDE), WHOLE, square(90, 90, 30, half), QUAD_INDICES);
    ASSERT_EQ(kept.endFrame(), KeptFrame::Ending::Changed);

    // Ranks: the clear, the translucent square, the opaque one over it, the translucent one to the side.
    using Steps = std::vector<std::pair<std::size_t, PixelBox>>;
    const KeptFrame::RedrawCuts cuts{.toWhatShows = true, .toWhatChanges = true, .leastHolePixels = 256};
    const std::span<const ScreenDamage::Operation> frame = damage.lastFrame();
    const std::vector<std::pair<PixelBox, Steps>> cases = {
        // Smaller than the least hole, across the cover's corner: the square under it is drawn in all of the box.
        {{26, 54, 40, 66}, {{0, {26, 54, 40, 66}}, {1, {26, 54, 40, 66}}, {2, {30, 58, 40, 66}}}},
        // Larger, with as much of the cover in it: the square under it is drawn around it.
        {{20, 50, 50, 80},
         {{0, {20, 50, 50, 80}}, {1, {20, 50, 50, 58}}, {1, {20, 58, 30, 80}}, {2, {30, 58, 50, 80}}}},
        {{24, 52, 76, 104},
         {{0, {24, 52, 76, 104}},
          {1, {24, 52, 76, 58}},
          {1, {24, 98, 76, 104}},
          {1, {24, 58, 30, 98}},
          {1, {70, 58, 76, 98}},
          {2, {30, 58, 70, 98}}}},
        // Wholly under the cover: only the cover shows.
        {{36, 64, 64, 92}, {{2, {36, 64, 64, 92}}}},
        // Beside the square under the cover, from its very edge, and past the one at the side.
        {{108, 0, 128, 20}, {{0, {108, 0, 128, 20}}, {3, {108, 8, 120, 20}}}},
        {{120, 0, 128, 8}, {{0, {120, 0, 128, 8}}}},
        {{100, 110, 128, 128}, {{0, {100, 110, 128, 128}}, {1, {100, 110, 108, 120}}}},
    };
    std::vector<KeptFrame::RedrawStep> steps;
    for (const auto& [box, expected] : cases) {
        kept.planRedraw(frame, 0, frame.size(), &box, cuts, steps);
        Steps planned;
        for (const KeptFrame::RedrawStep& step : steps) {
            planned.emplace_back(step.rank, step.part);
        }
        EXPECT_EQ(planned, expected) << box.left << "," << box.bottom << " to " << box.right << "," << box.top;
    }
}

TEST(KeptFrame, PlansADrawAroundEachCoverInsideWhatIsLeftAroundTheLargestWhenAskedToInTurn) {
    KeptFrame kept;
    ScreenDamage& damage = beginKeptFrame(kept);
    damage.recordDraw({}, topLeftProjection(SIDE, SIDE), WHOLE, square(8, 8, 112, {1, 1, 1, 0.5F}), QUAD_INDICES);
    // Two opaque squares over it, as two trains over the ground, and a small one too small to draw around.
    damage.recordDraw({}, topLeftProjection(SIDE, SIDE), WHOLE, square(16, 16, 48), QUAD_INDICES);
    damage.recordDraw({}, topLeftProjection(SIDE, SIDE), WHOLE, square(72, 40, 40), QUAD_INDICES);
    damage.recordDraw({}, topLeftProjection(SIDE, SIDE), WHOLE, square(80, 100, 8), QUAD_INDICES);
    ASSERT_EQ(kept.endFrame(), KeptFrame::Ending::Changed);

    const PixelBox box{0, 0, SIDE, SIDE};
    const PixelBox translucent{8, 8, 120, 120};
    const PixelBox larger{16, 64, 64, 112};
    const PixelBox smaller{72, 48, 112, 88};
    const std::span<const ScreenDamage::Operation> frame = damage.lastFrame();
    std::vector<KeptFrame::RedrawStep> steps;
    for (const bool inTurn : {false, true}) {
        const KeptFrame::RedrawCuts cuts{
            .toWhatShows = true, .toWhatChanges = true, .leastHolePixels = 256, .holesInTurn = inTurn};
        kept.planRedraw(frame, 0, frame.size(), &box, cuts, steps);
        // The translucent square's parts hold each of its pixels that no cover around which it is drawn paints, once:
        // the small square, under the least hole, is drawn over.
        long long drawn = 0;
        bool overTheSmaller = false;
        std::vector<PixelBox> parts;
        for (const KeptFrame::RedrawStep& step : steps) {
            if (step.rank != 1) {
                continue;
            }
            EXPECT_FALSE(step.part.intersects(larger)) << inTurn;
            overTheSmaller = overTheSmaller || step.part.intersects(smaller);
            for (const PixelBox& other : parts) {
                EXPECT_FALSE(step.part.intersects(other)) << inTurn;
            }
            parts.push_back(step.part);
            drawn += step.part.intersected(translucent).area();
        }
        const long long around = translucent.area() - larger.area() - (inTurn ? smaller.area() : 0);
        EXPECT_EQ(drawn, around) << inTurn;
        EXPECT_EQ(overTheSmaller, !inTurn);
    }
}

TEST(OpaqueTexels, FindsTheLargestOpaqueRangeOfEachStripOfColumnsThatShareTwoWithTheirNeighbours) {
    // A hillside, rows from the bottom.
    const OpaqueTexels hill(pictureOf({
        "..........##",
        "........####",
        "......######",
        "....########",
        "..##########",
        "############",
    }));
    OpaqueRangeFinder finder;
    for (int time = 0; time < 2; ++time) {
        const auto strips = finder.findInStrips(hill, {0, 0, 11, 5}, 3);
        EXPECT_THAT(strips, ElementsAre(TexelRange{2, 0, 4, 1}, TexelRange{4, 0, 8, 2}, TexelRange{7, 0, 11, 3}));
    }
    EXPECT_THAT(finder.findInStrips(hill, {0, 0, 11, 5}, 1), ElementsAre(TexelRange{4, 0, 11, 2}));
    // A strip with no opaque texel gives none, and a picture with no clear one none, its largest range being all.
    EXPECT_THAT(finder.findInStrips(hill, {0, 4, 11, 5}, 2), ElementsAre(TexelRange{8, 4, 11, 4}));
    EXPECT_THAT(finder.findInStrips(OpaqueTexels(Image(4, 4, {0, 0, 0, 255})), {0, 0, 3, 3}, 2), IsEmpty());
}

/// A hillside of 64 texels by 64, opaque below its diagonal, which rises to the right, and clear above it.
Image hillside() {
    Image image(64, 64, {0, 0, 0, 0});
    for (int x = 0; x < 64; ++x) {
        for (int row = 0; row <= x; ++row) {
            image.at(x, 63 - row).alpha = 255;
        }
    }
    return image;
}

TEST(StripsOfCovers, AChangeBehindTheSlopeOfAPartlyOpaqueCoverChangesOnlyWhereItShowsAboveIt) {
    // A hillside over the whole screen, opaque below its diagonal, four pixels a texel; its largest opaque rectangle
    // is its lower right quarter. A translucent square moves a pixel behind it.
    constexpr int SCREEN = 256;
    constexpr PixelBox SCREEN_BOX{0, 0, SCREEN, SCREEN};
    const auto hill = make<PictureTexture>(hillside());
    ScreenDamage damage;
    damage.setFindsHidden(true);
    damage.setCutsChanges(true);
    const auto frameAt = [&](float x, float y, float side, float hillY) {
        damage.beginFrame(SCREEN, SCREEN);
        damage.recordClear({});
        damage.recordDraw({}, topLeftProjection(SCREEN, SCREEN), SCREEN_BOX, square(x, y, side, {1, 1, 1, 0.5F}),
                          QUAD_INDICES);
        damage.recordDraw({.texture = hill}, topLeftProjection(SCREEN, SCREEN), SCREEN_BOX, square(0, hillY, SCREEN),
                          QUAD_INDICES);
        const auto boxes = damage.finishFrame();
        return pixelsOf(boxes);
    };
    const struct {
        const char* what;
        float x;
        float y;
        float side;
        float hillY;
        bool inStrips;
        std::vector<std::pair<int, int>> shown;
        std::vector<std::pair<int, int>> notShown;
    } cases[] = {
        {"wholly behind, in strips", 200, 86, 40, 0, true, {}, {}},
        {"wholly behind, as the largest rectangle alone", 200, 86, 40, 0, false, {{201, 150}, {239, 165}}, {}},
        // From the screen's bottom: its top left corner shows above the slope; its lower right stays behind.
        {"peeking over the slope", 150, 76, 40, 0, true, {{151, 175}}, {{188, 139}}},
        {"too small to look at in strips", 200, 88, 28, 0, true, {{201, 160}}, {}},
        // The hill a pixel higher: the bottom row of the change's box lies under none of its strips, the row above it
        // under all of them, and that row alone stays.
        {"one row below the hill's strips", 96, 213, 40, -1, true, {{97, 2}, {135, 2}}, {{97, 3}, {110, 30}}},
    };
    for (const auto& [what, x, y, side, hillY, inStrips, shown, notShown] : cases) {
        SCOPED_TRACE(what);
        damage.setCoversInStrips(inStrips);
        damage.forgetPicture();
        frameAt(x, y, side, hillY);
        frameAt(x, y, side, hillY);
        const std::set<std::pair<int, int>> changed = frameAt(x + 1, y, side, hillY);
        EXPECT_EQ(changed.empty(), shown.empty());
        for (const auto& pixel : shown) {
            EXPECT_TRUE(changed.contains(pixel)) << pixel.first << "," << pixel.second;
        }
        for (const auto& pixel : notShown) {
            EXPECT_FALSE(changed.contains(pixel)) << pixel.first << "," << pixel.second;
        }
    }
}

TEST(StripsOfCovers, AStillCoverHidesWhatMovesBehindItFrameAfterFrameAsOneBesideItStopsAndMovesAgain) {
    // Two hillsides side by side, as above, each with a translucent square moving a pixel to and fro behind it. The
    // left one stands still throughout; the right one moves a pixel every third frame, so that its strips are found
    // anew each time it stops and let go of as it moves, many times over what the still one's take. Behind the still
    // one nothing shows in any frame; the right one's changes stay on its side.
    constexpr int WIDE = 512;
    constexpr int HIGH = 256;
    constexpr int FRAMES = 240;
    constexpr PixelBox SCREEN_BOX{0, 0, WIDE, HIGH};
    const auto hill = make<PictureTexture>(hillside());
    ScreenDamage damage;
    damage.setFindsHidden(true);
    damage.setCutsChanges(true);
    damage.setCoversInStrips(true);
    for (int frame = 0; frame < FRAMES; ++frame) {
        const auto to = static_cast<float>(frame % 2);
        const auto moved = static_cast<float>(frame / 3 % 2);
        damage.beginFrame(WIDE, HIGH);
        damage.recordClear({});
        damage.recordDraw({}, topLeftProjection(WIDE, HIGH), SCREEN_BOX, square(200 + to, 86, 40, {1, 1, 1, 0.5F}),
                          QUAD_INDICES);
        damage.recordDraw({.texture = hill}, topLeftProjection(WIDE, HIGH), SCREEN_BOX, square(0, 0, 256),
                          QUAD_INDICES);
        damage.recordDraw({}, topLeftProjection(WIDE, HIGH), SCREEN_BOX,
                          square(456 + to + moved, 86, 40, {1, 1, 1, 0.5F}), QUAD_INDICES);
        damage.recordDraw({.texture = hill}, topLeftProjection(WIDE, HIGH), SCREEN_BOX, square(256 + moved, 0, 256),
                          QUAD_INDICES);
        const std::set<std::pair<int, int>> changed = pixelsOf(damage.finishFrame());
        if (frame < 2) {
            continue;
        }
        ASSERT_FALSE(changed.contains({201, 150})) << "frame " << frame;
        ASSERT_FALSE(changed.contains({239, 165})) << "frame " << frame;
        ASSERT_TRUE(std::ranges::all_of(changed, [](const auto& pixel) { return pixel.first >= 250; }))
            << "frame " << frame;
    }
}

TEST(AroundAHole, ThePartsOfAPieceOutsideAHoleHoldEachOfItsOtherPixelsOnce) {
    const PixelBox piece{10, 10, 50, 40};
    const std::vector<PixelBox> holes = {{20, 20, 30, 30}, {0, 20, 30, 30},  {20, 0, 60, 30},
                                         {0, 0, 60, 60},   {60, 60, 70, 70}, {10, 10, 50, 11}};
    for (const PixelBox& hole : holes) {
        std::array<PixelBox, 4> found{};
        const std::vector<PixelBox> parts(
            found.begin(), found.begin() + static_cast<std::ptrdiff_t>(ScreenDamage::around(piece, hole, found)));
        std::size_t pixels = 0;
        for (const PixelBox& part : parts) {
            EXPECT_FALSE(part.isEmpty());
            pixels += static_cast<std::size_t>(part.area());
        }
        std::set<std::pair<int, int>> expected = pixelsOf(std::array{piece});
        for (const auto& pixel : pixelsOf(std::array{hole})) {
            expected.erase(pixel);
        }
        EXPECT_EQ(pixelsOf(parts), expected) << hole.left << "," << hole.bottom;
        EXPECT_EQ(pixels, expected.size()) << "overlap around " << hole.left << "," << hole.bottom;
    }
}

// Each run of each row width from the row's first square to its last, the row alone on the heap so that the address
// sanitizer finds a word read or written past its end: the run's squares are marked, and the others left as they were.
TEST(MarkSquaresTest, MarksEachRunOfEachRowWidthAndNothingElse) {
    constexpr std::uint8_t MARK = 0x40;
    constexpr int WIDEST = 20;
    for (int width = 1; width <= WIDEST; ++width) {
        for (int from = 0; from < width; ++from) {
            for (int count = 1; from + count <= width; ++count) {
                const auto row = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(width));
                for (int column = 0; column < width; ++column) {
                    row[static_cast<std::size_t>(column)] = static_cast<std::uint8_t>(column % 5);
                }
                markSquares(row.get() + from, static_cast<std::size_t>(count), MARK,
                            static_cast<std::size_t>(width - from));
                for (int column = 0; column < width; ++column) {
                    const bool inRun = column >= from && column < from + count;
                    EXPECT_EQ(row[static_cast<std::size_t>(column)], (column % 5) | (inRun ? MARK : 0))
                        << "width " << width << ", run of " << count << " from " << from << ", square " << column;
                }
            }
        }
    }
}

} // namespace
} // namespace duzeva::host
