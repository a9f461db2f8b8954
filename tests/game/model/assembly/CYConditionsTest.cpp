/*
 * Checks the rules that decide whether a locomotive or wagon may join a train, and which shop
 * category opens for a train. The rules are static functions that reach the game through static
 * service pointers, so the fixture sets these after starting the game and clears them after each
 * test. Tests build a train from definition ids, offer it one more part and look at the answer,
 * and in one case at the dialog it opened.
 */
#include "game/model/assembly/CYConditions.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/WagonDefinition.h"
#include "game/model/gui/DialogId.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/station/IExtensionsModel.h"
#include "game/model/train/TrainDescriptor.h"
#include "support/game/model/TestGame.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

/// Classic locomotives of power 1, 2 and 5, a diesel and a maglev; cargo wagons of five materials, a maglev cargo
/// wagon, "coach" for people and "bar" for experience.
class CYConditionsTest : public testing::Test {
protected:
    CYConditionsTest() {
        game.addDefinitions(R"({
            "locomotive": [{"id": "steam", "power": 2, "era_id": 1}, {"id": "strong", "power": 5, "era_id": 1},
                           {"id": "weak", "power": 1, "era_id": 1}, {"id": "maglev", "power": 9, "era_id": 4},
                           {"id": "diesel", "power": 9, "era_id": 2}],
            "wagon": [{"id": "wood", "material_id": "5", "era_id": 1}, {"id": "nails", "material_id": "6", "era_id": 1},
                      {"id": "gold", "material_id": "1", "era_id": 1}, {"id": "iron", "material_id": "7", "era_id": 1},
                      {"id": "coal", "material_id": "8", "era_id": 1}, {"id": "float", "material_id": "5", "era_id": 4},
                      {"id": "coach", "wagon_type": "passenger_and_mail", "capacity_people": 10, "era_id": 1},
                      {"id": "bar", "wagon_type": "xp", "era_id": 1}]})");
        game.start();
        // The services exist only once the game has started, so these two lines must follow
        // start().
        CYConditions::extensionsModel = game.get<IExtensionsModel>();
        CYConditions::guiService = game.get<IGUIService>();
    }
    // Static pointers outlive a fixture. This body runs before the member game is destroyed, so
    // they are cleared while their services still exist.
    ~CYConditionsTest() override { CYConditions::clear(); }

    // A null locomotive gives a train without one. The wagons keep the order given, which the rule
    // about the first wagon depends on.
    Ref<TrainDescriptor> train(const char* loco, std::vector<std::string> wagons = {}) const {
        std::vector<Ref<WagonDefinition>> definitions;
        for (const std::string& id : wagons) {
            definitions.push_back(game.definition<WagonDefinition>(id));
        }
        return TrainDescriptor::initByLocoAndWagons(loco ? game.definition<LocomotiveDefinition>(loco) : nullptr,
                                                    definitions);
    }

    bool addWagon(const TrainDescriptor& onto, const char* wagon) const {
        return CYConditions::checkAddTrainPart(onto, *game.definition<WagonDefinition>(wagon));
    }

    bool addLoco(const TrainDescriptor& onto, const char* loco) const {
        return CYConditions::checkAddTrainPart(onto, *game.definition<LocomotiveDefinition>(loco));
    }

    TestGame game;
};

TEST_F(CYConditionsTest, ALocomotiveMustPullTheWagonsAndRunOnTheSameRails) {
    EXPECT_TRUE(addLoco(*train(nullptr), "maglev"));
    EXPECT_FALSE(addWagon(*train(nullptr), "wood"));
    const auto full = train("steam", {"wood", "wood"});
    // Power counts wagons: "steam" has 2 and already pulls two, so a third is refused.
    EXPECT_FALSE(addWagon(*full, "wood"));
    EXPECT_TRUE(addLoco(*full, "steam"));
    // A new locomotive is measured alone, as a replacement. Power 1 cannot pull two wagons, though
    // 2 and 1 together could.
    EXPECT_FALSE(addLoco(*full, "weak"));
    // Power 9 is plenty, so this refusal comes from the rails: era 4 against wagons of era 1. The
    // next line is the same rule from the wagon's side, with power to spare.
    EXPECT_FALSE(addLoco(*full, "maglev"));
    EXPECT_FALSE(addWagon(*train("steam"), "float"));
    // With true as third argument, neither the full train nor the foreign rails matter. The kind
    // of part still does: a material is refused below.
    EXPECT_TRUE(CYConditions::checkAddTrainPart(*full, *game.definition<WagonDefinition>("float"), true));
    EXPECT_FALSE(CYConditions::checkAddTrainPart(
        *full, *game.get<IDefinitionsDatabase>()->getDefinition(ObjectType::MATERIAL, "1"), true));
}

TEST_F(CYConditionsTest, TheFirstWagonThatCarriesDecidesWhatOthersMayJoin) {
    for (const char* first : {"wood", "coach", "bar"}) {
        EXPECT_TRUE(addWagon(*train("strong"), first)) << first;
    }
    const auto afterBar = train("strong", {"bar"});
    // "bar" leaves the choice open, so cargo may follow it. Once "wood" is on, "coach" is refused,
    // while "bar" may still join.
    EXPECT_TRUE(addWagon(*afterBar, "wood"));
    const auto cargo = train("strong", {"bar", "wood"});
    EXPECT_FALSE(addWagon(*cargo, "coach"));
    EXPECT_TRUE(addWagon(*cargo, "bar"));
    EXPECT_FALSE(addWagon(*train("strong", {"coach"}), "wood"));
}

TEST_F(CYConditionsTest, AFifthMaterialIsRefusedWithAnAlert) {
    // Four wagons on a power of 5 leave room for one more, so the refusal of "coal" is about its
    // material and not about the pull. "nails" is on the train already and adds no new material.
    const auto classic = train("strong", {"wood", "nails", "gold", "iron"});
    EXPECT_TRUE(addWagon(*classic, "nails"));
    EXPECT_FALSE(addWagon(*classic, "coal"));
    // Exactly one dialog also proves that the accepted "nails" opened none.
    ASSERT_EQ(game.gui()->dialogs.size(), 1U);
    EXPECT_EQ(game.gui()->dialogs[0].id, DialogId::ALERT);
}

TEST_F(CYConditionsTest, TheShopOpensOnTheWagonsThatTheTrainCanTake) {
    using Ids = std::array<std::string, 2>;
    // Without wagons the locomotive's era decides: 1 opens passengers and mail, 2 cargo, 4 the
    // sets. With a wagon on, its kind decides instead, so "steam" with "wood" opens cargo.
    EXPECT_EQ(CYConditions::getCategoryFilterIdsOnShopClick(*train("steam")),
              (Ids{"wagons_passandmail", "wagons_passandmail_all"}));
    EXPECT_EQ(CYConditions::getCategoryFilterIdsOnShopClick(*train("maglev")), (Ids{"wagons_set", ""}));
    EXPECT_EQ(CYConditions::getCategoryFilterIdsOnShopClick(*train("diesel")),
              (Ids{"wagons_cargo", "wagons_cargo_all"}));
    EXPECT_EQ(CYConditions::getCategoryFilterIdsOnShopClick(*train("steam", {"wood"})),
              (Ids{"wagons_cargo", "wagons_cargo_all"}));
    EXPECT_EQ(CYConditions::getCategoryFilterIdsOnShopClick(*train(nullptr)), (Ids{"", ""}));
}

} // namespace
} // namespace duzeva::game
