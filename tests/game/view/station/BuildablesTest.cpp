/*
 * Checks how buildable pictures are sized, anchored, packed into sprite sheets, hit and sorted, on
 * a running engine with a content service. The fixture adds definitions and serves generated
 * pictures for them. A test then makes a BuildableImage, hands it to a texture group and calls
 * pack, after which the sheet's picture should have replaced the placeholder. The group comes from
 * the SpriteSheetManager singleton, which outlives a single test, so the tests that pack dispose
 * their group or builder before they end.
 */
#include "DrawablesTest.h"
#include "game/core/ObjectType.h"
#include "game/definitions/BlockerDefinition.h"
#include "game/definitions/BuildingDefinition.h"
#include "game/definitions/DecorationDefinition.h"
#include "game/definitions/FlagDefinition.h"
#include "game/model/station/BuildableVO.h"
#include "game/services/content/BuildableImagePlaceholderVO.h"
#include "game/services/content/ResourcesIdsFactory.h"
#include "game/view/station/buildables/BuildableGraphicsGNodeSorter.h"
#include "game/view/station/buildables/BuildableImage.h"
#include "game/view/station/buildables/StationBuilder.h"
#include "game/view/station/spritesheet/SpriteSheetManager.h"
#include "game/view/station/spritesheet/TextureGroupHandler.h"
#include "game/view/station/spritesheet/TextureHandler.h"
#include "host/Image.h"
#include "zentile2d/components/renderable/GSliceSprite.h"
#include "zentile2d/textures/GTexture.h"

namespace duzeva::game {
namespace {

/// Buildable pictures on the running engine: a building of 100 by 60 whose anchor is 10 above its middle, a decoration
/// of 40 by 20, a flag, and two blockers, one of them without a size. Building 6 is building 1 drawn from a picture
/// of twice its size.
class Buildables : public DrawablesTest {
protected:
    Buildables() {
        // Both buildings get the same numbers, so whatever differs between them in a test comes
        // from the picture alone.
        for (const int id : {1, 6}) {
            definitions.add(
                ObjectType::BUILDING,
                {{"id", id}, {"width", 100}, {"height", 60}, {"pivot_x", 50}, {"pivot_y", 40}, {"content_width", 5}});
        }
        // The registry names building 6 by type and id joined with an underscore. Its picture is
        // served below under the resource id made with the last flag true, where the other
        // pictures have false.
        definitions.add(ObjectType::HIGH_RESOLUTION_OBJECT_REGISTRY, {{"id", "building_6"}});
        definitions.add(ObjectType::DECORATION,
                        {{"id", 2}, {"width", 40}, {"height", 20}, {"pivot_x", 20}, {"pivot_y", 10}});
        definitions.add(ObjectType::FLAG, {{"id", 3}, {"width", 20}, {"height", 40}});
        definitions.add(ObjectType::BLOCKER, {{"id", 4}, {"width", 60}, {"height", 30}, {"content_width", 3}});
        // The zero width makes this the blocker without a size. No picture is served for it, and
        // the builder test expects it to get no texture handler.
        definitions.add(ObjectType::BLOCKER, {{"id", 5}, {"width", 0}, {"height", 30}});
        // The base constructor has already built a database from its train parts. Building again
        // from the same set gives one that holds the buildables too.
        database = definitions.build();
        for (const auto& [type, id, width, height] :
             std::vector<std::tuple<std::string, std::string, int, int>>{{ObjectType::BUILDING, "1", 100, 60},
                                                                         {ObjectType::DECORATION, "2", 40, 20},
                                                                         {ObjectType::FLAG, "3", 20, 40},
                                                                         {ObjectType::BLOCKER, "4", 60, 30}}) {
            const auto picture = host::Image(width, height, {90, 120, 200, 255}).encodePng();
            serve(ResourcesIdsFactory::getBuildableTextureResourceId(type, id, true, false),
                  std::string(host::viewAsText(picture)));
        }
        // Building 6 is still defined as 100 by 60, so this picture has two pixels for each unit
        // in both directions.
        const auto large = host::Image(200, 120, {90, 120, 200, 255}).encodePng();
        serve(ResourcesIdsFactory::getBuildableTextureResourceId(ObjectType::BUILDING, "6", true, true),
              std::string(host::viewAsText(large)));
    }

    Ref<BuildingVO> building(int x, const std::string& id = "1") {
        return BuildingVO::createBuilding("b", database->get<BuildingDefinition>(id), x, 2);
    }
    // A z order of -1 means none was given; the sorter then goes by the sprite sheet instead.
    Ref<DecorationVO> decoration(int x, int zOrder = -1) {
        return DecorationVO::createDecoration("d", database->get<DecorationDefinition>("2"), x, 2, zOrder);
    }

    /// Packs the group and draws its sheets.
    void pack(TextureGroupHandler* group) {
        group->handleSpriteSheetRedraws(true);
        // Waits at most 30 rounds of 100 ms, 3000 ms in all, and stops early once the group has
        // finished. Running out of rounds fails nothing here, so a test has to check the picture
        // itself afterwards.
        for (int i = 0; i < 30 && group->isRedrawing(); ++i) {
            run(100);
        }
    }

    // These fields are initialised after the base class and before the constructor body above, so
    // addTexture already has its scene. The frame, made with four extra numbers, is shown as a
    // slice sprite stretched to the building's size.
    Ref<BuildableImagePlaceholderVO> frame = make<BuildableImagePlaceholderVO>(addTexture(16, 10), 3, 3, 3, 3);
    Ref<BuildableImagePlaceholderVO> mini = make<BuildableImagePlaceholderVO>(addTexture(16, 10));
    Ref<TextureGroupHandler> group = SpriteSheetManager::instance().getTextureGroup(2);
};

TEST_F(Buildables, ABuildingShowsACentredFrameThatFollowsTheZoomUntilItsSheetPictureArrives) {
    const auto image = make<BuildableImage>(frame, building(3), 0.8, true, true);
    image->addTo(root);
    const auto placeholder = image->node()->firstChild()->getComponent<zentile::GSliceSprite>();
    ASSERT_TRUE(placeholder);
    // The definition's 100 by 60 at the plane's scale of 0.8 gives 80 by 48, and half of each,
    // negated, puts the centre on the image's node.
    EXPECT_DOUBLE_EQ(placeholder->width, 80);
    EXPECT_DOUBLE_EQ(placeholder->height, 48);
    EXPECT_DOUBLE_EQ(placeholder->node()->x(), -40);
    EXPECT_DOUBLE_EQ(placeholder->node()->y(), -24);
    // The third argument is the zoom: the width of 80 becomes 80 * 0.5 = 40.
    image->cameraUpdated(0, 0, 0.5);
    EXPECT_DOUBLE_EQ(placeholder->width, 40);
    // A grid cell is ten units: x 3 is 30 from the middle, at the plane's scale, less the anchor.
    const double anchorX = database->get<BuildingDefinition>("1")->pivotAndOffsetX();
    EXPECT_DOUBLE_EQ(image->node()->x(), std::floor(24 - 0.8 * anchorX + 0.5));
    EXPECT_TRUE(image->hitTest(1000, 1000)) << "a placeholder is hit anywhere";

    image->setupTextureGroupHandler(group);
    // Joining a group is not enough to be on a sheet. The id stays -1 until the group has packed,
    // and the first sheet is then number 0.
    EXPECT_EQ(image->getSpriteSheetId(), -1);
    pack(group);
    ASSERT_TRUE(image->realTextureLoaded());
    EXPECT_FALSE(image->showsPlaceholder());
    EXPECT_EQ(image->getSpriteSheetId(), 0);
    EXPECT_DOUBLE_EQ(image->getWidth(), 80);
    const double anchorY = database->get<BuildingDefinition>("1")->pivotAndOffsetY();
    // The picture is placed by its anchor rather than centred: the scaled anchor is subtracted,
    // one unit is added, and the sum is rounded to a whole unit by floor(v + 0.5).
    EXPECT_DOUBLE_EQ(image->node()->y(), std::floor(-0.8 * anchorY + 1 + 0.5));
    group->dispose();
    image->dispose();
}

TEST_F(Buildables, APictureOfEitherResolutionIsShownAtItsSizeAndTouchedWhereItsMaskIsSet) {
    // A one-bit mask of 2 by 1 pixels, of which the second is set: the right half of the picture is touched.
    constexpr char MASK[] = "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00"
                            "\x00\x01\x01\x00\x00\x00\x00\xdc\x59\x42\x27\x00\x00\x00\x0a\x49\x44\x41\x54\x78\x9c\x63"
                            "\x70\x00\x00\x00\x42\x00\x41\x29\x37\xf4\xef\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60"
                            "\x82";
    std::vector<Ref<BuildableImage>> images;
    for (const std::string id : {"1", "6"}) {
        // The length is passed explicitly because the data contains zero bytes, at which a plain C
        // string would end. The 1 taken off is the terminating zero that the compiler adds to the
        // literal.
        serve(ResourcesIdsFactory::getBuildableSelectionMapResourceId(ObjectType::BUILDING, id),
              std::string(MASK, sizeof MASK - 1));
        images.push_back(make<BuildableImage>(frame, building(3, id), 0.8, true, true));
        images.back()->addTo(root);
        images.back()->setupTextureGroupHandler(group);
    }
    // Both images joined the group before this, so one packing covers the two resolutions
    // together.
    pack(group);
    for (const auto& image : images) {
        SCOPED_TRACE(image->buildable()->definition()->id());
        ASSERT_TRUE(image->realTextureLoaded());
        // Building 1 gives 100 * 0.8 = 80. Building 6 has 200 pixels at half that scale, so it
        // must report 80 as well, not 160.
        EXPECT_DOUBLE_EQ(image->getWidth(), 80) << "edit mode centres its hold on this";
        EXPECT_DOUBLE_EQ(image->getHidth(), 48);

        // Touches as the station finds them: a point of the scene, in the picture's own units.
        const zentile::GPoint centre = image->node()->localToWorld({0, 0});
        // The offsets are in scene units from the node's origin, which lies at the picture's
        // middle. Going through worldToLocal takes the node's own scale into account, so the same
        // offsets suit both resolutions.
        const auto touches = [&](double dx, double dy) {
            const zentile::GPoint local = image->node()->worldToLocal({centre.x + dx, centre.y + dy});
            return image->hitTest(local.x, local.y);
        };
        // The picture reaches 40 units to each side and 24 up and down. The first two points lie
        // inside it but on the unset left half of the mask; the next two lie on the set right
        // half, up to one unit from the edge.
        EXPECT_FALSE(touches(-30, 0));
        EXPECT_FALSE(touches(-1, 20));
        EXPECT_TRUE(touches(1, -20));
        EXPECT_TRUE(touches(39, 0));
        EXPECT_FALSE(touches(41, 0)) << "beyond the picture";
        EXPECT_FALSE(touches(20, 25)) << "below the picture";
    }
    group->dispose();
    for (const auto& image : images) {
        image->dispose();
    }
}

TEST_F(Buildables, ADecorationStandsOnItsSmallPlaceholderUntilItsPictureTakesItsAnchor) {
    const auto image = make<BuildableImage>(mini, decoration(101), 0.8, true, false);
    EXPECT_DOUBLE_EQ(image->node()->y(), -10);
    EXPECT_TRUE(image->showsPlaceholder());
    // Half units: 101 is 50.5 from the middle, 40.4 at the plane's scale, rounded, less the anchor.
    const auto definition = database->get<DecorationDefinition>("2");
    // The rounding happens twice: 40.4 becomes 40 before the anchor is taken off, and the
    // difference is rounded again.
    EXPECT_DOUBLE_EQ(image->node()->x(), std::floor(40 - 0.8 * definition->pivotAndOffsetX() + 0.5));
    image->setupTextureGroupHandler(group);
    pack(group);
    // The y of -10 belonged to the placeholder. Once the picture is packed, y follows from the
    // definition's anchor by the same formula as for a building.
    EXPECT_DOUBLE_EQ(image->node()->y(), std::floor(-0.8 * definition->pivotAndOffsetY() + 1 + 0.5));
    group->dispose();
    image->dispose();
}

TEST_F(Buildables, TheSameHandlerTwiceRegistersOnceAndAReplacementLeavesTheOld) {
    const auto image = make<BuildableImage>(mini, decoration(0), 1, true, false);
    const auto first = make<TextureHandler>("a", 10, 10);
    const auto second = make<TextureHandler>("b", 10, 10);
    int redraws = 0;
    // This callback is the test's own and does not depend on the image. It shows that the first
    // handler still announces its redraw after the image has left it, so the check that the
    // picture is not loaded means something.
    first->registerRedrawCallback(unowned([&redraws] { ++redraws; }));
    image->setTextureHandler(first);
    image->setTextureHandler(first);
    image->setTextureHandler(second);
    const auto sheet = addTexture(32, 32);
    first->setSpritesheetParams(0, sheet, {0, 0, 10, 10});
    EXPECT_EQ(redraws, 1);
    EXPECT_FALSE(image->realTextureLoaded()) << "the old handler no longer reaches the picture";
    // Only the handler set last reaches the image, so this call is the one that loads the picture.
    second->setSpritesheetParams(0, sheet, {10, 0, 10, 10});
    EXPECT_TRUE(image->realTextureLoaded());
    image->dispose();
    first->dispose();
}

TEST_F(Buildables, AStationBuilderDrawsEachBuildableOnceAndDisposesItsPicturesWithIt) {
    const auto builder = make<StationBuilder>(service, "1", 3);
    const auto house = building(-2);
    builder->addBuildable(house);
    // The same object is moved and added again. The builder has to recognise it and move the
    // existing picture instead of adding a second child.
    house->setX(4);
    builder->addBuildable(house);
    ASSERT_EQ(builder->buildingHolder()->childCount(), 1);
    // The node's userData leads back to its BuildableImage. It is fetched here because the image
    // is examined again after the builder is disposed.
    const auto image = as<BuildableImage>(builder->buildingHolder()->firstChild()->userData);
    const double anchorX = database->get<BuildingDefinition>("1")->pivotAndOffsetX();
    // Four cells of ten units at scale 0.7 give 40 * 0.7 = 28, before the anchor is taken off.
    EXPECT_DOUBLE_EQ(image->node()->x(), std::floor(28 - 0.7 * anchorX + 0.5)) << "four cells, at line 3's scale";

    builder->addBuildable(FlagVO::createFlag("f", database->get<FlagDefinition>("3"), 0, 0));
    builder->addBuildable(BlockerVO::createBlocker("o", database->get<BlockerDefinition>("4"), 6, 3));
    builder->addBuildable(BlockerVO::createBlocker("z", database->get<BlockerDefinition>("5"), 9, 3));
    EXPECT_EQ(builder->flagsHolder()->childCount(), 1);
    // The house and both blockers each get a node, even the blocker without a size. Of the three,
    // only the house and blocker 4 have a texture handler to pack.
    EXPECT_EQ(builder->buildingHolder()->childCount(), 3);
    EXPECT_EQ(builder->decorationsTextureGroup()->textureHandlers().size(), 1U) << "a flag packs with decorations";
    EXPECT_EQ(builder->buildingsTextureGroup()->textureHandlers().size(), 2U) << "a blocker without size has none";

    builder->handleSpriteSheetRedraws(true);
    run(3000);
    EXPECT_TRUE(image->realTextureLoaded());
    builder->dispose();
    // The pictures themselves end with the builder, and hold nothing more.
    EXPECT_FALSE(image->buildable());
    EXPECT_FALSE(image->textureHandler());
    // Disposing the builder must also release its sheets from the shared manager, or they would
    // carry over into later tests.
    EXPECT_EQ(SpriteSheetManager::instance().spriteSheetsCount(), 0);
}

TEST_F(Buildables, PicturesWithoutAZOrderComeFirstByTheirSheetFromTheHighest) {
    const auto sorter = make<BuildableGraphicsGNodeSorter>();
    const auto plain = addNode(root);
    EXPECT_EQ(sorter->getSortValue(plain), 0);

    const auto ordered = make<BuildableImage>(mini, decoration(0, 3), 1, true, false);
    EXPECT_EQ(sorter->getSortValue(ordered->node()), 3);
    const auto unpacked = make<BuildableImage>(mini, decoration(0), 1, true, false);
    // Without a z order the value works out as -2 less the sheet id: an unpacked picture has sheet
    // -1 and gets -1, and sheet 4 below gets -6. Such values stay under zero, so these pictures
    // sort before those with a z order of zero or more.
    EXPECT_EQ(sorter->getSortValue(unpacked->node()), -1);
    const auto handler = make<TextureHandler>("k", 10, 10);
    // Here the handler has its sheet before the image receives it, so the image must take the
    // sheet over when the handler is set, with no later redraw to tell it.
    handler->setSpritesheetParams(4, addTexture(16, 16), {0, 0, 8, 8});
    unpacked->setTextureHandler(handler);
    EXPECT_EQ(sorter->getSortValue(unpacked->node()), -6);
    ordered->dispose();
    unpacked->dispose();
}

} // namespace
} // namespace duzeva::game
