/*
 * Tests how pictures are packed into sprite sheets and how a texture group keeps them on screen
 * while sheets are drawn again. The packing tests use plain sizes: definitions go in, sheets with
 * placed and free rectangles come out. The TextureGroup tests serve real pictures and follow the
 * handlers that a group gives out, from the request through packing and drawing to release. Groups
 * take their sheets from one shared SpriteSheetManager, so a test must dispose its groups to leave
 * the count at zero.
 */
#include "game/view/station/spritesheet/SpriteSheet.h"
#include "DrawablesTest.h"
#include "game/view/station/spritesheet/SpriteSheetData.h"
#include "game/view/station/spritesheet/SpriteSheetManager.h"
#include "game/view/station/spritesheet/TextureDefinition.h"
#include "game/view/station/spritesheet/TextureGroupHandler.h"
#include "game/view/station/spritesheet/TextureHandler.h"
#include "host/Image.h"
#include "zentile2d/textures/GTexture.h"

namespace duzeva::game {
namespace {

using zentile::GRectangle;

// Without a key the size becomes the name, such as "600x600", by which a test can recognise a
// picture after packing has reordered them.
Ref<TextureDefinition> picture(int width, int height, const std::string& key = {}) {
    // No high resolution and a scale of 1, so the picture is drawn at exactly the size given.
    return make<TextureDefinition>(key.empty() ? std::to_string(width) + "x" + std::to_string(height) : key, width,
                                   height, false, 1);
}

std::vector<Ref<SpriteSheetData>> packSorted(std::vector<Ref<TextureDefinition>> textures) {
    return make<TextureGroupHandler>(&SpriteSheetManager::instance(), 1)->generateSpriteSheetsData(std::move(textures));
}

void expectRect(const GRectangle& rect, double x, double y, double width, double height) {
    EXPECT_EQ(rect.x, x);
    EXPECT_EQ(rect.y, y);
    EXPECT_EQ(rect.width, width);
    EXPECT_EQ(rect.height, height);
}

TEST(TextureDefinition, AHighResolutionPictureIsDrawnAtTwiceItsSizeOnScreen) {
    // 100 by 50 at a scale of 0.8 is 80 by 40 on screen. High resolution doubles each side for
    // drawing, to 160 by 80, which makes 12800 pixels.
    const auto texture = make<TextureDefinition>("k", 100, 50, true, 0.8);
    EXPECT_EQ(texture->drawingWidth(), 160);
    EXPECT_EQ(texture->drawingHeight(), 80);
    EXPECT_EQ(texture->getPixelsCount(), 12800);
    EXPECT_DOUBLE_EQ(texture->width(), 80);
    EXPECT_DOUBLE_EQ(texture->height(), 40);
}

TEST(SpriteSheetPacking, APictureThatDoesNotFitClosesTheSheetEvenWhenASmallerOneWould) {
    // The 600 is placed first, whatever the order given. The 500 does not fit beside or below it,
    // since 601 + 500 is over 1024. The 100 would fit into the 423 units left, but it comes after
    // the 500 and follows it to the next sheet.
    const auto sheets = packSorted({picture(100, 100), picture(600, 600), picture(500, 500)});
    ASSERT_EQ(sheets.size(), 2U);
    ASSERT_EQ(sheets[0]->textureDefinitions().size(), 1U);
    EXPECT_EQ(sheets[0]->textureDefinitions()[0]->key(), "600x600");
    expectRect(sheets[0]->rects()[0], 0, 0, 600, 600);
    // The used size includes one unit of spacing after the picture, here 600 + 1.
    EXPECT_EQ(sheets[0]->usedWidth(), 601);
    EXPECT_EQ(sheets[0]->usedHeight(), 601);
    ASSERT_EQ(sheets[1]->textureDefinitions().size(), 2U);
    expectRect(sheets[1]->rects()[0], 0, 0, 500, 500);
    // It stands below the 500 and its spacing, at y 501. The used height is then 501 + 100 + 1 =
    // 602.
    expectRect(sheets[1]->rects()[1], 0, 501, 100, 100);
    EXPECT_EQ(sheets[1]->usedWidth(), 501);
    EXPECT_EQ(sheets[1]->usedHeight(), 602);
}

TEST(SpriteSheetPacking, TheFreeStripsOfAPlacedPictureFollowTheCut) {
    auto textures = std::vector{picture(600, 600)};
    SpriteSheetData sheet(1024, 1024, 1);
    sheet.addTextures(textures);
    const auto& free = sheet.freeRects();
    // 1024 - 601 leaves 423 each way. The two strips do not overlap: the one below is only as wide
    // as the picture with its spacing.
    ASSERT_EQ(free.numRects, 2);
    // Equal areas below and beside the picture cut vertically: the full-height strip survives.
    expectRect(free.rects[0], 601, 0, 423, 1024);
    expectRect(free.rects[1], 0, 601, 601, 423);
}

TEST(SpriteSheetPacking, StripsOfFivePixelsOrLessAreDropped) {
    RectPool pool;
    // A picture of 94 by 10 in 100 by 16 leaves six units beside and six below, just enough to
    // keep both strips.
    pool.allocateNew(0, 0, 100, 16);
    GRectangle rect{0, 0, 94, 10};
    // The picture's size is taken as given, without spacing, so the strips start right at 94 and
    // 10. The rectangle that is split leaves the pool, and its strips take its place.
    SpriteSheetData::splitRectangle(0, rect, pool);
    // More room below than beside: the full-width strip below, and a strip as high as the picture to its right.
    ASSERT_EQ(pool.numRects, 2);
    expectRect(pool.rects[0], 0, 10, 100, 6);
    expectRect(pool.rects[1], 94, 0, 6, 10);

    RectPool narrow;
    // Now five units remain beside (100 - 95) and five below (15 - 10). Both strips are dropped,
    // and the pool ends up empty.
    narrow.allocateNew(0, 0, 100, 15);
    GRectangle low{0, 0, 95, 10};
    SpriteSheetData::splitRectangle(0, low, narrow);
    EXPECT_EQ(narrow.numRects, 0);
}

TEST(SpriteSheetPacking, AmongEqualScoresTheEarlierFreeRectangleWins) {
    RectPool pool;
    pool.allocateNew(0, 0, 50, 50);
    pool.allocateNew(100, 0, 50, 50);
    pool.allocateNew(200, 0, 20, 20);
    // The result is an index into the pool. The 20 by 20 rectangle fits exactly and beats the two
    // larger ones before it.
    EXPECT_EQ(SpriteSheetData::findRectangle({0, 0, 20, 20}, pool), 2);
    // Both 50 by 50 rectangles score the same, so the first is taken. The size of 60 by 30 below
    // fits none and gives -1.
    EXPECT_EQ(SpriteSheetData::findRectangle({0, 0, 30, 30}, pool), 0);
    EXPECT_EQ(SpriteSheetData::findRectangle({0, 0, 60, 30}, pool), -1);
}

TEST(SpriteSheetPacking, AWastefulSheetShrinksToTheLastHeightThatFits) {
    const auto sheets = packSorted({picture(100, 100), picture(1000, 100)});
    ASSERT_EQ(sheets.size(), 1U);
    // Only the height shrinks, and it stops at 220, somewhat above the 202 in use.
    EXPECT_EQ(sheets[0]->height(), 220);
    EXPECT_EQ(sheets[0]->width(), 1024);
    expectRect(sheets[0]->rects()[0], 0, 0, 1000, 100);
    // Beside the wide picture only 1024 - 1001 = 23 units are left, so the small one goes below it
    // at 101 and the used height is 101 + 101.
    expectRect(sheets[0]->rects()[1], 0, 101, 100, 100);
    EXPECT_EQ(sheets[0]->usedWidth(), 1001);
    EXPECT_EQ(sheets[0]->usedHeight(), 202);
}

TEST(SpriteSheetPacking, FullSheetsAndPicturesTooLargeForOne) {
    EXPECT_TRUE(packSorted({}).empty());

    // 1023 plus one unit of spacing fills the sheet exactly. No free rectangle is left, and even a
    // small picture needs a second sheet.
    const auto full = packSorted({picture(1023, 1023), picture(10, 10)});
    ASSERT_EQ(full.size(), 2U);
    expectRect(full[0]->rects()[0], 0, 0, 1023, 1023);
    EXPECT_EQ(full[0]->freeRects().numRects, 0);
    EXPECT_EQ(full[0]->usedWidth(), 1024);

    // The oversized picture is skipped without leaving an empty sheet behind, and the next one is
    // packed as usual.
    const auto big = packSorted({picture(1025, 10), picture(20, 20)});
    ASSERT_EQ(big.size(), 1U);
    ASSERT_EQ(big[0]->textureDefinitions().size(), 1U);
    EXPECT_EQ(big[0]->textureDefinitions()[0]->key(), "20x20");

    // With its spacing, a picture of exactly the sheet's size fits no sheet; it is left out like a big one.
    const auto exact = packSorted({picture(1024, 10), picture(30, 30)});
    ASSERT_EQ(exact.size(), 1U);
    EXPECT_EQ(exact[0]->textureDefinitions()[0]->key(), "30x30");
}

/// A texture group of the running engine, whose pictures the content service loads from the test's server.
class TextureGroup : public DrawablesTest {
protected:
    // The key is both the path on the server and the key of the definition, which is how the load
    // finds the picture.
    Ref<TextureDefinition> served(int width, int height, const std::string& key) {
        serve(key, std::string(host::viewAsText(host::Image(width, height, {200, 80, 40, 255}).encodePng())));
        return picture(width, height, key);
    }

    /// Frames until every sheet of the group is drawn, at most the seconds given.
    void drawAll(int seconds = 6) {
        // Ten frames of 100 ms make a second, so the default runs 60 frames.
        for (int i = 0; i < seconds * 10; ++i) {
            run(100);
        }
    }

    // The manager outlives a test and counts the sheets of its groups, hence the dispose at the
    // end of each test here.
    Ref<TextureGroupHandler> group = SpriteSheetManager::instance().getTextureGroup(1);
};

TEST_F(TextureGroup, PacksOnceWhenSwitchedOnAndSharesOneHandlerAKey) {
    const auto a = served(40, 30, "a.png");
    const auto b = served(20, 20, "b.png");
    std::vector<Ref<TextureHandler>> handlers;
    // Ten requests for two keys in turn: even turns ask for b and odd ones for a, so entries 0 and
    // 2 must be the same handler. Each request counts as one reference, together ten.
    for (int i = 0; i < 10; ++i) {
        handlers.push_back(group->getTextureHandler(i % 2 ? a : b));
    }
    EXPECT_EQ(handlers[0], handlers[2]);
    EXPECT_EQ(handlers[0]->referencesCount() + handlers[1]->referencesCount(), 10);
    EXPECT_TRUE(group->spriteSheets().empty());

    group->handleSpriteSheetRedraws(true);
    // The second switch-on must not pack again: there is still one sheet, and it has the number 0.
    group->handleSpriteSheetRedraws(true);
    ASSERT_EQ(group->spriteSheets().size(), 1U);
    EXPECT_EQ(group->spriteSheets()[0]->id(), 0);
    drawAll();
    EXPECT_TRUE(handlers[0]->isReady());
    EXPECT_TRUE(handlers[1]->isReady());
    EXPECT_EQ(handlers[1]->getSpriteSheetId(), 0);
    EXPECT_FALSE(group->isRedrawing());
    group->dispose();
}

TEST_F(TextureGroup, APictureAddedLaterLeavesTheOthersOnScreenThroughout) {
    const auto shown = group->getTextureHandler(served(600, 600, "big.png"));
    group->handleSpriteSheetRedraws(true);
    drawAll();
    ASSERT_TRUE(shown->isReady());
    int redraws = 0;
    // Connected after the first drawing, so that only redraws caused by the later pictures are
    // counted.
    group->onRedrawSignal().add(unowned([&redraws] { ++redraws; }));

    // Once the group is switched on, a new key starts a repack at once. The next request falls
    // into that redraw and waits among the temporary handlers.
    const auto later = group->getTextureHandler(served(500, 500, "later.png"));
    EXPECT_TRUE(group->isRedrawing());
    const auto small = group->getTextureHandler(served(100, 100, "small.png"));
    EXPECT_FALSE(small->isReady());
    EXPECT_EQ(group->temporaryHandlers().size(), 1U);
    // The old picture is checked before every frame. Its texture has to live until the new sheet
    // takes over, or it would vanish from the screen for some frames.
    for (int i = 0; i < 120 && (group->isRedrawing() || !small->isReady()); ++i) {
        EXPECT_TRUE(shown->isReady()) << "frame " << i;
        EXPECT_FALSE(shown->texture()->z2d_disposed) << "frame " << i;
        run(100);
    }
    EXPECT_TRUE(later->isReady());
    EXPECT_TRUE(small->isReady());
    EXPECT_GT(redraws, 0);
    // The repacks numbered their sheets on from the first.
    EXPECT_GE(shown->getSpriteSheetId(), 1);
    group->dispose();
}

TEST_F(TextureGroup, TheRenderTextureSwitchDecidesWhetherALaterPassMakesANewTexture) {
    // The missing picture fails only after its retries, so the sheet is drawn in two passes.
    for (const bool switchOn : {true, false}) {
        SCOPED_TRACE(switchOn ? "switch on" : "switch off");
        // The switch is static, so it is set anew in each pass and put back after the loop.
        SpriteSheet::USE_RENDER_TEXTURE_SWITCH = switchOn;
        const auto sheetGroup = SpriteSheetManager::instance().getTextureGroup(1);
        const auto shown = sheetGroup->getTextureHandler(served(40, 30, "shown.png"));
        // This picture is never served, which keeps the sheet incomplete while the other is
        // already drawn.
        sheetGroup->getTextureHandler(picture(20, 20, "missing.png"));
        sheetGroup->handleSpriteSheetRedraws(true);
        ASSERT_EQ(sheetGroup->spriteSheets().size(), 1U);
        const auto sheet = sheetGroup->spriteSheets()[0];
        // Stops at the first frame that shows the picture. Running on could finish the sheet, and
        // the state between the two passes would be missed.
        for (int i = 0; i < 60 && !shown->isReady(); ++i) {
            run(100);
        }
        ASSERT_TRUE(shown->isReady());
        ASSERT_FALSE(sheet->isFullDrawn());
        // These references keep the first textures alive, so that they can still be compared and
        // asked for z2d_disposed after the sheet has moved on.
        const Ref<zentile::GTexture> first = sheet->spriteSheetTexture();
        const Ref<zentile::GTexture> firstPicture = shown->texture();

        settle();
        drawAll();
        ASSERT_TRUE(sheet->isFullDrawn());
        // Switched on, the later pass makes a new texture, disposes the old one and gives the
        // handler a new picture. Switched off, all three stay as they were.
        EXPECT_EQ(sheet->spriteSheetTexture() != first, switchOn);
        EXPECT_EQ(first->z2d_disposed, switchOn);
        EXPECT_EQ(shown->texture() != firstPicture, switchOn);
        EXPECT_FALSE(shown->texture()->z2d_disposed);
        sheetGroup->dispose();
    }
    SpriteSheet::USE_RENDER_TEXTURE_SWITCH = true;
}

TEST_F(TextureGroup, ReleasingTheLastReferenceTakesThePictureOut) {
    const auto handler = group->getTextureHandler(served(50, 50, "one.png"));
    group->handleSpriteSheetRedraws(true);
    drawAll();
    ASSERT_EQ(group->spriteSheets().size(), 1U);
    // The local Ref does not count as a use. Only the one request above was counted, and this call
    // ends it, so the handler and its sheet both go.
    group->releaseTextureHandler(handler);
    EXPECT_TRUE(group->textureHandlers().empty());
    EXPECT_TRUE(group->spriteSheets().empty());
    EXPECT_FALSE(group->isRedrawing());
    group->dispose();
}

TEST_F(TextureGroup, AtTheSheetLimitARepackMakesNoSheetAndSaysSo) {
    std::vector<Ref<TextureGroupHandler>> others;
    // One sheet for each group uses up the limit. The vector keeps the groups so that they can be
    // disposed afterwards.
    for (int i = 0; i < SpriteSheetManager::MAX_SPRITESHEETS; ++i) {
        const auto other = SpriteSheetManager::instance().getTextureGroup(1);
        other->getTextureHandler(served(10, 10, "o" + std::to_string(i) + ".png"));
        other->handleSpriteSheetRedraws(true);
        others.push_back(other);
    }
    group->getTextureHandler(served(10, 10, "mine.png"));
    group->handleSpriteSheetRedraws(true);
    // The refused group ends with no sheet and no redraw pending, so nothing waits for a sheet
    // that will not come.
    EXPECT_TRUE(group->spriteSheets().empty());
    EXPECT_FALSE(group->isRedrawing());
    EXPECT_THAT(log.takeMessages(), testing::Contains(testing::HasSubstr("Cannot register spritesheet 0/1!")));
    for (const auto& other : others) {
        other->dispose();
    }
    // Counted before the fixture's own group is disposed, which shows that the refused sheet took
    // no place.
    EXPECT_EQ(SpriteSheetManager::instance().spriteSheetsCount(), 0);
    group->dispose();
}

} // namespace
} // namespace duzeva::game
