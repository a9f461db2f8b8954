/*
 * Checks that sprites and sliced panels report bounds and mouse hits that agree with the boxes
 * they draw. Boxes are compared in drawing order, in the node's units. The pixel tests use a
 * picture cut from a larger atlas, so reading the wrong part of the atlas would give a different
 * answer.
 */
#include "support/zentile2d/SceneTest.h"
#include "zentile2d/components/renderable/GSliceSprite.h"

namespace duzeva::zentile {
namespace {

using testing::ElementsAre;

class Sprites : public SceneTest {
protected:
    /// A picture of 8 by 8 inside an otherwise opaque atlas. Its two right columns are transparent.
    Ref<GTexture> atlasPicture() {
        // The alpha of 200 instead of 255 lets a test put the pixel threshold exactly on it.
        host::Image image(32, 32, {255, 255, 255, 200});
        for (int y = 4; y < 12; ++y) {
            image.at(22, y).alpha = 0;
            image.at(23, y).alpha = 0;
        }
        return GTextureManager::createSubTexture("picture", addTexture(image), {16, 4, 8, 8});
    }

    Ref<GSliceSprite> addPanel(GTexture* texture, double width, double height) {
        const auto panel = addNode(root)->addComponent<GSliceSprite>();
        panel->texture = texture;
        panel->width = width;
        panel->height = height;
        return panel;
    }
};

TEST_F(Sprites, BoundsAndHitsMatchWhatIsDrawnAroundThePivot) {
    const auto sprite = addSprite(root, 0, 0);
    sprite->texture = addTexture(100, 50);
    // The sprite is centred and then shifted by the pivot: the left edge is at -50 - 10 = -60 and
    // the right edge at 40. The point (-60, 25) lies on a corner and still hits.
    sprite->texture->setPivot(10, sprite->texture->z2d_pivotY);
    EXPECT_EQ(sprite->getBounds(), (GRectangle{-60, -25, 100, 50}));
    EXPECT_THAT(drawFrame(), ElementsAre(*sprite->getBounds()));
    EXPECT_TRUE(sprite->hitTest(-60, 25));
    EXPECT_FALSE(sprite->hitTest(40.5, 0));

    sprite->texture = nullptr;
    EXPECT_FALSE(sprite->hitTest(0, 0));
}

TEST_F(Sprites, ThePixelTestHitsOpaquePixelsOfTheSpritesOwnPicture) {
    const auto sprite = addSprite(root, 0, 0);
    sprite->texture = atlasPicture();
    sprite->mousePixelEnabled = true;
    // The picture spans -4 to 4, so x + 4 gives its column: 1.9 falls in column 5, which is
    // opaque, and 2.1 in column 6, which is clear.
    for (const auto& [x, hits] : {std::pair{-4.0, true}, {1.9, true}, {2.1, false}, {4.0, false}}) {
        EXPECT_EQ(sprite->node()->hitTest(x, 0), hits) << x;
    }
    // A pixel's alpha has to be above the threshold. Being equal to it is a miss.
    sprite->mousePixelTreshold = 200;
    EXPECT_FALSE(sprite->hitTest(0, 0));
}

TEST_F(Sprites, APanelIsStretchedTiledOrSliced) {
    const auto panel = addPanel(addTexture(32, 32), 80, 40);
    EXPECT_THAT(drawFrame(), ElementsAre(GRectangle{0, 0, 80, 40}));

    // 80 / 32 needs three columns and 40 / 32 two rows. The last tile is cut to the 16 by 8 that
    // remain.
    panel->tiled = true;
    auto boxes = drawFrame();
    ASSERT_EQ(boxes.size(), 6U);
    EXPECT_EQ(boxes.back(), (GRectangle{64, 32, 16, 8}));

    // Slices take precedence over tiling, which is still on. The cuts are rows of the texture: the
    // top keeps 10, the bottom 32 - 20 = 12, and the middle stretches over the remaining 18.
    panel->sliceTop = 10;
    panel->sliceBottom = 20;
    EXPECT_THAT(drawFrame(),
                ElementsAre(GRectangle{0, 0, 80, 10}, GRectangle{0, 10, 80, 18}, GRectangle{0, 28, 80, 12}));

    panel->sliceLeft = 10;
    // A negative cut counts from the far edge, so -10 means column 22 and leaves a right part 10
    // wide. The nine boxes run row by row, which makes index 4 the centre.
    panel->sliceRight = -10;
    boxes = drawFrame();
    ASSERT_EQ(boxes.size(), 9U);
    EXPECT_EQ(boxes[4], (GRectangle{10, 10, 60, 18}));
    EXPECT_EQ(boxes[8], (GRectangle{70, 28, 10, 12}));
}

TEST_F(Sprites, APanelWhoseCutsMeetAlongOneAxisStretchesThatAxisWholeAndDrawsNothingBeyondIt) {
    // Cuts at 16 from the top and 16 from the bottom of 32 rows leave no middle: the rows are stretched whole.
    const auto panel = addPanel(addTexture(32, 32), 80, 40);
    panel->sliceLeft = 10;
    panel->sliceRight = -10;
    panel->sliceTop = 16;
    panel->sliceBottom = -16;
    EXPECT_THAT(drawFrame(),
                ElementsAre(GRectangle{0, 0, 10, 40}, GRectangle{10, 0, 60, 40}, GRectangle{70, 0, 10, 40}));
    // The same cut as -16, counted from the top this time, so the boxes must not change.
    panel->sliceBottom = 16;
    EXPECT_THAT(drawFrame(),
                ElementsAre(GRectangle{0, 0, 10, 40}, GRectangle{10, 0, 60, 40}, GRectangle{70, 0, 10, 40}));
}

TEST_F(Sprites, APanelOfAScaledTextureHasNoGaps) {
    const auto panel = addPanel(addTexture(16, 16), 80, 32);
    // Each texel now covers two units, so a tile is 32 wide and the third one is cut to 16.
    panel->texture->setScaleFactor(2);
    panel->tiled = true;
    EXPECT_THAT(drawFrame(),
                ElementsAre(GRectangle{0, 0, 32, 32}, GRectangle{32, 0, 32, 32}, GRectangle{64, 0, 16, 32}));

    // Cuts are given in texels: 5 texels on each side become 10 units, which leaves 60 for the
    // middle.
    panel->sliceLeft = 5;
    panel->sliceRight = -5;
    EXPECT_THAT(drawFrame(),
                ElementsAre(GRectangle{0, 0, 10, 32}, GRectangle{10, 0, 60, 32}, GRectangle{70, 0, 10, 32}));
}

TEST_F(Sprites, APanelsPixelTestReadsThePixelThatShowsThere) {
    const auto panel = addPanel(atlasPicture(), 80, 8);
    // Points given to hitTest are in the node's own units, so this scale must not change the
    // answers below.
    panel->node()->setScale(2, 2);
    panel->mousePixelEnabled = true;
    const auto hits = [&] {
        std::string result;
        for (const double x : {-1, 7, 59, 65, 79}) {
            result += panel->node()->hitTest(x, 4) ? 'x' : '-';
        }
        return result;
    };
    // Stretched, each column is 10 wide: 59 falls in column 5, which is opaque, and 65 in column
    // 6, which is clear. The point at -1 is outside the panel.
    EXPECT_EQ(hits(), "-xx--");
    panel->tiled = true;
    // Tiled, the column is x modulo 8: 7 and 79 give the clear column 7, while 59 gives 3 and 65
    // gives 1.
    EXPECT_EQ(hits(), "--xx-");
    panel->sliceLeft = 2;
    panel->sliceRight = 6;
    // Sliced, the opaque columns 2 to 5 stretch from 2 to 78, and the clear ones keep their width
    // at the right end, where 79 falls.
    EXPECT_EQ(hits(), "-xxx-");
}

} // namespace
} // namespace duzeva::zentile
