/*
 * Tests which extension levels a player holds, which are offered next, and which events a gain or
 * a server update raises. The fixture defines a small catalogue, gives the player some levels
 * through the initial data and only then starts the game, so the model begins with both. The tests
 * name a level by its old id, which gain and isOffered convert before they call the model.
 */
#include "game/model/station/ExtensionsModel.h"
#include "game/model/player/PlayerBonuses.h"
#include "game/model/station/ExtensionModel.h"
#include "runtime/Exception.h"
#include "runtime/Json.h"
#include "support/game/model/StationGame.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using namespace testing;

class Extensions : public Test {
protected:
    Extensions() {
        define("rails", "rail_count", 3);
        define("590", "permit", 1);
        define("refit", "hyperloop_refit", 2, 0);
        define("unfit", "rail_refit", 2, 0);
        define("144", "era", 2);
        define("maglevRails", "maglev_rail_count", 1);
        define("meadow", "theme", 1);
        define("discount", "building_discount", 3);
        define("annex", "width", 1, 1);
        // Holding level 2 of "rails" is worth 1 + 2 = 3, and level 3 of "discount" 1 + 2 + 3 = 6,
        // which gives the price multiplier 0.94. "lost" has no definition: the game starts in
        // spite of it, while a later update that names it throws.
        game.addData(R"({"extension2": {"player": {"owned_extension": {"rails": 2, "discount": 3, "lost": 1}}}})");
        game.start();
        model = game.get<IExtensionsModel>();
        owned = model->getExtensionModel(ObjectType::PLAYER);
    }

    /// Level 2 of "rails" has the value 2 and the old id "rails2".
    void define(const std::string& id, const char* kind, int levelCount, int stationIndex = -1) {
        const Value levels = Value::map();
        for (int level = 1; level <= levelCount; ++level) {
            const std::string number = std::to_string(level);
            levels.set(number, Value::map({{"_old_extension_id", id + number}, {"value", number}}));
        }
        // A station_index of -1 ties the extension to no station, so "rails" is offered at the
        // main one, whereas "annex" with index 1 is not.
        game.definitions.add(
            ObjectType::EXTENSION2,
            {{"id", id}, {"affecting", Value::list({kind})}, {"station_index", stationIndex}, {"levels", levels}});
    }

    void gain(const char* oldId) { model->addExtension(ObjectType::PLAYER, ExtensionsModel::oldIdToNew(oldId)); }

    bool isOffered(const char* oldId) {
        return model->extensionsFilter(ExtensionsModel::oldIdToNew(oldId), ObjectType::PLAYER, game.mainStation());
    }

    StationGame game;
    Ref<IExtensionsModel> model;
    Ref<ExtensionModel> owned;
};

TEST_F(Extensions, LevelsAddUpAndReachThePlayersBonuses) {
    EXPECT_EQ(owned->getIntValue("rail_count"), 3);
    EXPECT_DOUBLE_EQ(PlayerBonuses::instance->getPriceMultiplier(ObjectType::BUILDING), 0.94);
}

TEST_F(Extensions, OnlyTheNextLevelIsOfferedAtItsStationAndInItsEra) {
    EXPECT_TRUE(isOffered("rails3"));
    // In turn: a level already held, a level whose predecessor is missing, another station's
    // extension, and one that waits for level 1 of "144". The two refits are expected only after
    // the next test has gained "rails3" and "5901".
    for (const char* oldId : {"rails2", "1442", "annex1", "maglevRails1", "refit1", "unfit1"}) {
        EXPECT_FALSE(isOffered(oldId)) << oldId;
    }
    EXPECT_FALSE(owned->hasLocoEra("144", 1));
    gain("1441");
    EXPECT_TRUE(owned->hasLocoEra("144", 1));
    EXPECT_TRUE(isOffered("maglevRails1"));

    gain("1442");
    // An old id converts to the level it names, even when the player already holds a higher one.
    EXPECT_EQ(ExtensionsModel::oldIdToNew("1441")->level(), 1);
}

TEST_F(Extensions, ARefitIsLeftToItsCommandAndCanBeBoughtAgainOnceUndone) {
    gain("rails3");
    gain("5901");
    // Recording starts after the two preparatory gains, so that the list holds only what the refit
    // raises.
    game.record({ExtensionsModelEvent::EXTENSIONS_UPDATE, ExtensionsModelEvent::EXTENSION_ADDED});
    gain("refit1");
    // The model only announces the refit; its command owns it and reports it added.
    EXPECT_THAT(game.takeEvents(),
                ElementsAre(ExtensionsModelEvent::EXTENSIONS_UPDATE, ExtensionsModelEvent::EXTENSION_ADDED));
    EXPECT_TRUE(isOffered("unfit1"));
    EXPECT_FALSE(isOffered("refit1"));
    // The refit is removed by the kind it affects, not by its id "refit".
    owned->removeAffectingExtension("hyperloop_refit");
    EXPECT_TRUE(isOffered("refit1"));
}

TEST_F(Extensions, AnUpdateAddsWhatIsNewAndActivatesALookEveryTime) {
    game.record({ExtensionsModelEvent::EXTENSION_ADDED, StationExtensionEvent::ACTIVATE});
    model->update(parseJson(R"({"player": {"owned_extension": {"rails": 1, "meadow": 1}},
                                "4": {"owned_extension": {"rails": 1}}})"));
    // "meadow" is held by now, so it is activated again but not added again. For owner "4", level
    // 3 does not replace the level 1 already held, just as the player's "rails" stayed at 2 when
    // the first update said 1.
    model->update(
        parseJson(R"({"player": {"owned_extension": {"meadow": 1}}, "4": {"owned_extension": {"rails": 3}}})"));
    EXPECT_THAT(game.takeEvents(), ElementsAre(ExtensionsModelEvent::EXTENSION_ADDED, StationExtensionEvent::ACTIVATE,
                                               StationExtensionEvent::ACTIVATE));
    EXPECT_EQ(owned->getExtension("rails")->level(), 2);
    EXPECT_EQ(model->getExtensionModel("4")->getExtension("rails")->level(), 1);
    EXPECT_THAT(model->getExtensionVOs(ObjectType::PLAYER), SizeIs(1));
    EXPECT_THAT(model->getExtensionVOs("5"), IsEmpty()) << "An owner that the server left out holds nothing";
    EXPECT_THAT([&] { model->update(parseJson(R"({"player": {"owned_extension": {"lost": 1}}})")); },
                ThrowsMessage<Exception>(StrEq("error in parsing extensions")));
}

} // namespace
} // namespace duzeva::game
