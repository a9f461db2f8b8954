/*
 * Draws small red and blue pictures on an 800 by 600 offscreen renderer, reads the screen back and
 * compares the box around the pixels of one exact colour with worked-out numbers. The fixture
 * opens a frame for each test and `areaOf` ends it before reading, so drawing comes first and
 * measuring after. Some tests draw through the context directly; others build a scene and let
 * `engine.render()` draw it.
 */
#include "host/testing/OffscreenGraphics.h"
#include "support/zentile2d/SceneTest.h"
#include "zentile2d/context/GCamera.h"
#include "zentile2d/context/IGContext.h"
#include "zentile2d/context/filters/GColorMatrixFilter.h"
#include "zentile2d/postprocess/GPostProcess.h"

#include <gmock/gmock.h>

namespace duzeva::zentile {
namespace {

constexpr auto NORMAL = GBlendMode::NORMAL;

/// The engine on the real renderer.
class RenderedPixels : public SceneTest {
protected:
    static constexpr host::Pixel RED{255, 0, 0, 255};
    static constexpr host::Pixel BLUE{0, 0, 255, 255};

    RenderedPixels() { context->begin(); }
    ~RenderedPixels() override { GTextureManager::init(context); }

    /// 20 by 20: red above blue.
    Ref<GTexture> addFlag() {
        host::Image image(20, 20, BLUE);
        // The first 200 pixels are the upper ten rows of 20.
        std::ranges::fill(image.pixels().first(200), RED);
        const auto flag = addTexture(image);
        // Nearest filtering keeps a scaled picture to its two colours; blended pixels would match
        // neither in `areaOf`.
        flag->z2d_filteringType = GTextureFilteringType::NEAREST;
        flag->invalidateNativeTexture();
        return flag;
    }

    /// The box around all the screen's pixels of that colour.
    GRectangle areaOf(host::Pixel color) {
        context->end();
        const host::Image screen = host::graphics().readScreen();
        // The box starts inside out, so the first match sets all four edges. Right and bottom lie
        // one past the last match.
        int left = screen.width();
        int top = screen.height();
        int right = 0;
        int bottom = 0;
        for (int y = 0; y < screen.height(); ++y) {
            for (int x = 0; x < screen.width(); ++x) {
                if (screen.at(x, y) == color) {
                    left = std::min(left, x);
                    top = std::min(top, y);
                    right = std::max(right, x + 1);
                    bottom = y + 1;
                }
            }
        }
        GRectangle area;
        // Without a match right is still 0, and the area stays as constructed instead of taking a
        // negative size.
        if (right > 0) {
            area.setTo(left, top, right - left, bottom - top);
        }
        return area;
    }

    // Members are built before the constructor's body and destroyed after the destructor's, so
    // both bodies find the renderer and the context alive.
    host::OffscreenGraphics renderer{800, 600};
    const Ref<IGContext> context = engine.getContext();
};

TEST_F(RenderedPixels, AQuadIsCentredOnItsPosition) {
    context->draw(addTexture(host::Image(4, 2, RED)), NORMAL, 10, 20);
    EXPECT_EQ(areaOf(RED), (GRectangle{8, 19, 4, 2}));
}

TEST_F(RenderedPixels, EveryWayOfDrawingPutsThePictureInTheSamePlace) {
    const auto flag = addFlag();
    const double corners[] = {-10, -10, 10, -10, 10, 10, -10, -10, 10, 10, -10, 10};
    const double uvs[] = {0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};
    const double quarterTurn = std::acos(0.0);
    // Stretched to twice its width and turned, a point (x, y) from the flag's centre lands at (-y,
    // 2x) from (100, 100). Red has y from -10 to 0, so it covers x 100 to 110 and y 80 to 120. The
    // source's pivot of 5 lifts its ten rows from -5..5 to that same range.
    const std::function<void()> ways[] = {
        [&] { context->draw(flag, NORMAL, 100, 100, 2, 1, quarterTurn); },
        [&] { context->drawSource(flag, NORMAL, 0, 0, 20, 10, 0, 5, 100, 100, 2, 1, quarterTurn); },
        [&] { context->drawMatrix(flag, NORMAL, 0, 2, -1, 0, 100, 100); },
        [&] { context->drawPoly(flag, NORMAL, corners, uvs, 100, 100, 2, 1, quarterTurn); },
    };
    for (const auto& draw : ways) {
        context->begin();
        draw();
        EXPECT_EQ(areaOf(RED), (GRectangle{100, 80, 10, 40}));
    }
}

TEST_F(RenderedPixels, APictureDrawnThroughARenderTextureAndAMaskIsUprightAndClipped) {
    const auto target = GTextureManager::createRenderTexture("target", 20, 20);
    EXPECT_FALSE(target->z2d_initializedRenderTarget);
    context->setRenderTarget(target, {}, true);
    context->draw(addFlag(), NORMAL, 10, 10);
    context->setRenderTarget();
    EXPECT_TRUE(target->z2d_initializedRenderTarget);

    // The mask spans y 46 to 53 and starts at x 95.2, which counts as 95; the target covers x 90
    // to 110 and y 40 to 60. That leaves 15 columns, with four rows of red and three of blue.
    context->setMaskRect(GRectangle{95.2, 46, 30, 7});
    context->draw(target, NORMAL, 100, 50);
    context->setMaskRect({});
    EXPECT_EQ(areaOf(RED), (GRectangle{95, 46, 15, 4}));
    EXPECT_EQ(areaOf(BLUE), (GRectangle{95, 50, 15, 3}));

    // This draw is no longer clipped. The blue box now spans both pictures, so only its lower
    // edge, 300 + 10, is compared.
    context->draw(target, NORMAL, 300, 300);
    EXPECT_EQ(areaOf(BLUE).bottom(), 310);
}

TEST_F(RenderedPixels, NestedMasksStayInPlaceUnderAMovedCamera) {
    // The stage's centre is (400, 300), so this camera shifts everything by (30, 20). The outer
    // mask leaves 100 to 200 and the inner one cuts that to 100 to 150, which shows at (130, 120).
    // The blue sprite comes after and is cut by the outer mask alone.
    addCamera()->node()->setPosition(370, 280);
    const auto outer = addNode(root);
    outer->setMaskRect(GRectangle{100, 100, 100, 100});
    const auto inner = addSprite(outer, 150, 150);
    inner->texture = addTexture(host::Image(300, 300, RED));
    inner->node()->setMaskRect(GRectangle{0, 0, 150, 150});
    addSprite(outer, 200, 200)->texture = addTexture(host::Image(40, 40, BLUE));

    engine.render();
    EXPECT_EQ(areaOf(RED), (GRectangle{130, 120, 50, 50}));
    EXPECT_EQ(areaOf(BLUE), (GRectangle{210, 200, 20, 20}));
}

TEST_F(RenderedPixels, ACameraCentresItsPositionInItsPartOfTheStage) {
    const auto camera = make<GCamera>();
    camera->x = 1000;
    camera->scaleX = camera->scaleY = 2;
    // The view is the right half of the upper half, centred on (600, 150), where the camera's
    // (1000, 0) lands.
    camera->normalizedViewX = camera->normalizedViewWidth = camera->normalizedViewHeight = 0.5;
    ASSERT_TRUE(context->setActiveCamera(camera));
    context->draw(addFlag(), NORMAL, 1000, 0);
    EXPECT_EQ(areaOf(RED), (GRectangle{580, 130, 40, 20}));

    const auto blind = make<GCamera>();
    blind->normalizedViewWidth = 0;
    EXPECT_FALSE(context->setActiveCamera(blind));
    EXPECT_EQ(context->getActiveCamera(), camera);
}

TEST_F(RenderedPixels, APostProcessTakesItsNodeThroughEachFilter) {
    const auto redToGreen = make<GColorMatrixFilter>();
    // Each five numbers make one output channel from red, green, blue, alpha and an offset. Red
    // becomes green here, and the second filter then adds full red, which gives yellow; in the
    // other order it would end as green.
    redToGreen->setMatrix({0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1});
    const auto addRed = make<GColorMatrixFilter>();
    addRed->setMatrix({0, 0, 0, 0, 255, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1});
    const auto sprite = addSprite(root, 10, 10);
    sprite->texture = addFlag();
    const auto process = make<GPostProcess>(3, std::vector<Ref<GFilter>>{redToGreen, addRed});
    process->bounds = GRectangle{0, 0, 20, 20};
    sprite->node()->setPostProcess(process);

    engine.render();
    EXPECT_EQ(areaOf({255, 255, 0, 255}), (GRectangle{0, 0, 20, 10}));
    EXPECT_EQ(areaOf({255, 0, 255, 255}), (GRectangle{0, 10, 20, 10}));
    EXPECT_THAT([] { make<GPostProcess>(0); }, raises("There are no passes."));
}

} // namespace
} // namespace duzeva::zentile
