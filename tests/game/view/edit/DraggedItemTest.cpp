/*
 * Checks how the item dragged in edit mode turns a stored position and a definition's size into
 * what shows on a plane. The fixture builds a definitions database and makes records from it; each
 * record goes with a texture to an item, whose scale, position and tint are then read. The last
 * test calls the conversion between two plane scales directly, without the fixture.
 */
#include "game/core/ObjectType.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/BuildingDefinition.h"
#include "game/definitions/DecorationDefinition.h"
#include "game/model/station/BuildableDTO.h"
#include "game/view/edit/DummyBuildable.h"
#include "game/view/edit/EditModeController.h"
#include "support/game/definitions/TestDefinitions.h"
#include "support/zentile2d/SceneTest.h"
#include "zentile2d/components/renderable/GSprite.h"

namespace duzeva::game {
namespace {

/// The item that edit mode drags, on the running engine: a decoration 30 wide and a building 40 wide.
class DraggedItem : public zentile::SceneTest {
protected:
    DraggedItem() {
        definitions.add(ObjectType::DECORATION,
                        {{"id", 1}, {"width", 30}, {"height", 20}, {"pivot_x", 15}, {"pivot_y", 10}});
        definitions.add(ObjectType::BUILDING, {{"id", 2}, {"width", 40}, {"height", 30}, {"content_width", 4}});
        database = definitions.build();
    }

    // `x` keeps the unit of its type: grid cells for a building, half units for a decoration. It
    // is set afterwards, as the creating call is given no position.
    Ref<BuildableDTO> record(const std::string& type, const std::string& id, int x, int amount = 1) {
        const auto dto = BuildableDTO::createFromDefinition(
            cast<BuildableDefinition>(database->getDefinition(type, id)), "", "", 1, amount);
        dto->x = x;
        return dto;
    }

    TestDefinitions definitions;
    Ref<IDefinitionsDatabase> database;
};

TEST_F(DraggedItem, CopiesOfADecorationStandSideBySideAndAreStoredWhereTheyShow) {
    const auto dto = record(ObjectType::DECORATION, "1", 100, 3);
    const auto item = make<DummyBuildable>(nullptr, dto, addTexture(40, 20), 1, true);
    ASSERT_EQ(item->sprites().size(), 3U);
    // These are in the texture's own pixels, before the node's scale of 30 / 40 = 0.75 shrinks
    // each step of 40 to 30.
    std::vector<double> xs;
    for (const auto& sprite : item->sprites()) {
        xs.push_back(sprite->node()->x());
    }
    EXPECT_THAT(xs, testing::ElementsAre(-40, 0, 40)) << "one texture width apart, centred on the item";
    // Shown at the definition's 30 units each, they touch: and the records place them 30 apart, in half units 60.
    EXPECT_DOUBLE_EQ(item->node()->scaleX() * 40, 30);
    EXPECT_THAT(dto->getPositions(), testing::ElementsAre(40, 100, 160));
    // The middle copy keeps the stored x: 100 half units x 0.5 x scale 1 = 50.
    EXPECT_EQ(item->gridX(), 50);
    item->dispose();
}

TEST_F(DraggedItem, StartsAtItsStoredPlaceAndIsTintedByWhereItMayStand) {
    const auto building =
        make<DummyBuildable>(nullptr, record(ObjectType::BUILDING, "2", 7), addTexture(40, 30), 0.7, true);
    // A cell is 20 half units wide, so cell 7 lies at 140.
    EXPECT_EQ(building->gridX(), 49) << "round(0.7 x 140 x 0.5)";
    EXPECT_EQ(building->getContentWidth(), 4);
    EXPECT_EQ(building->tintColor(), DummyBuildable::VALID_COLOR);
    building->setPlacementValid(false);
    EXPECT_EQ(building->tintColor(), DummyBuildable::INVALID_COLOR);
    EXPECT_EQ(building->node()->color(), 0xFF0000);
    // Deselecting clears the tint although the placement is still marked invalid.
    building->setSelected(false);
    EXPECT_EQ(building->tintColor(), DummyBuildable::NONE_COLOR);

    const auto decoration =
        make<DummyBuildable>(nullptr, record(ObjectType::DECORATION, "1", 300), addTexture(60, 40), 0.8, true);
    // 300 half units x 0.5 x 0.8 = 120.
    EXPECT_EQ(decoration->gridX(), 120);
    EXPECT_EQ(decoration->getContentWidth(), 0);
    // A temporary texture of another size still shows the definition's size on the plane.
    EXPECT_DOUBLE_EQ(decoration->node()->scaleX() * 60, 24);
    building->dispose();
    decoration->dispose();
}

TEST(EditModePositions, MoveAcrossLinesKeepingTheirPlace) {
    // 40 / 0.8 x 0.5 = 25, which is cell 5 on both planes: 40 / 8 and 25 / 5.
    EXPECT_EQ(EditModeController::recalculatePositionOnPlane(40, ObjectType::BUILDING, 0.8, 0.5), 25);
    // 101 x 0.8 = 80.8, rounded to the nearest whole unit.
    EXPECT_EQ(EditModeController::recalculatePositionOnPlane(101, ObjectType::DECORATION, 1, 0.8), 81);
    EXPECT_EQ(EditModeController::recalculatePositionOnPlane(10, ObjectType::FLAG, 1, 1), -1);
}

} // namespace
} // namespace duzeva::game
