/*
 * Announces gained extensions and checks that each one changes what it affects: station, train
 * slots, storage, price bonus or hyperloop rails. The fixture defines small extensions whose level
 * number is also their value, so an effect shows up as a plain difference. Announcing only posts
 * the event; a test whose effect is computed from the owned extensions adds them to the owner's
 * model first. The last test activates a look and separates what changes the station from what is
 * reported to the server.
 */
#include "game/controller/extensions/ExtensionCommands.h"
#include "game/model/player/PlayerBonuses.h"
#include "game/model/station/ExtensionData.h"
#include "game/model/station/ExtensionEvents.h"
#include "game/model/station/ExtensionModel.h"
#include "game/model/station/ExtensionsModel.h"
#include "game/model/station/IExtensionsModel.h"
#include "game/model/station/IStationModel.h"
#include "game/model/station/StationEvents.h"
#include "game/model/station/StationVO.h"
#include "game/model/storage/StorageVO.h"
#include "support/game/model/StationGame.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using namespace testing;

/// What gained extensions do to their owners.
class ExtensionEffects : public Test {
protected:
    // The owned refit of level 3 is in the data before start(), while the station with its rails
    // is added afterwards. A test that wants the start itself to connect the two has to put the
    // station into the data and start again.
    ExtensionEffects() {
        define("annex", {"buildline_width", "buildline_count"}, 1, 0);
        define("shed", {"storage_size", "train_slots_count_local"}, 1);
        define("pennants", {"flag_discount"}, 1);
        define("refit", {"hyperloop_refit"}, 3, 0);
        define("unfit", {"rail_refit"}, 1, 0);
        define("meadow", {"theme"}, 1);
        game.definitions.add(ObjectType::THEME, {{"id", "1"}});
        game.addData(R"({"extension2": {"player": {"owned_extension": {"refit": 3}}}})");
        game.start();
        game.addStation(R"({"rail_count": 4})");
    }

    /// Level n has the value n, and the same final value.
    void define(const std::string& id, std::vector<Value> kinds, int levelCount, int stationIndex = -1) {
        // Levels are keyed by their number as text, and the old id joins name and number: level 3
        // of refit is known as refit3. That joined form is what announce() and the tests pass in.
        const Value levels = Value::map();
        for (int level = 1; level <= levelCount; ++level) {
            const std::string number = std::to_string(level);
            levels.set(number,
                       Value::map({{"_old_extension_id", id + number}, {"value", number}, {"final_value", number}}));
        }
        game.definitions.add(ObjectType::EXTENSION2, {{"id", id},
                                                      {"affecting", Value::list(std::move(kinds))},
                                                      {"station_index", stationIndex},
                                                      {"levels", levels}});
    }

    // Tells the listeners about an extension without adding it to the owner's model. The id is
    // given in its old form and converted here.
    void announce(const char* type, const std::string& owner, const char* oldId) {
        const auto event = make<ExtensionsModelEvent>(type, owner);
        event->extension = ExtensionsModel::oldIdToNew(oldId);
        game.dispatch(event);
    }

    StationGame game;
};

// Both extensions have level 1 and so the value 1. Each affects two things, and one announcement
// has to reach both: annex changes width and buildlines of the station, shed changes the player's
// local train slots and the storage's capacity.
TEST_F(ExtensionEffects, EachEffectReachesItsOwner) {
    const int width = game.mainStation()->width();
    const int buildlines = game.mainStation()->buildlineCount();
    const int slots = game.player()->duzevaPlayer()->trainSlotsCountLocal();
    const int capacity = game.storage()->getStorage("player")->capacity();
    announce(ExtensionsModelEvent::EXTENSION_ADDED, "player", "annex1");
    announce(ExtensionsModelEvent::EXTENSION_ADDED, "player", "shed1");
    EXPECT_EQ(game.mainStation()->width(), width + 1);
    EXPECT_EQ(game.mainStation()->buildlineCount(), buildlines + 1);
    EXPECT_EQ(game.player()->duzevaPlayer()->trainSlotsCountLocal(), slots + 1);
    EXPECT_EQ(game.storage()->getStorage("player")->capacity(), capacity + 1);
}

TEST_F(ExtensionEffects, AFlagDiscountAppliesAtOnce) {
    const double before = PlayerBonuses::instance->getPriceMultiplier(ObjectType::FLAG);
    // The extension is put into the model before it is announced, so that the multiplier is worked
    // out again from a model that already holds the discount.
    game.get<IExtensionsModel>()->getExtensionModel("player")->addExtension(ExtensionsModel::oldIdToNew("pennants1"));
    announce(ExtensionsModelEvent::EXTENSION_ADDED, "player", "pennants1");
    EXPECT_LT(PlayerBonuses::instance->getPriceMultiplier(ObjectType::FLAG), before);
}

// The owned refit of level 3 gives 3 hyperloop rails. The rail refit of level 1 takes one back, 3
// - 1 = 2, and lowers the owned extension to level 2 as well, so that the rails and the model
// agree.
TEST_F(ExtensionEffects, ARailRefitTakesBackOneLevelOfTheHyperloop) {
    game.context->executeCommandPayload<InitializeHyperllopRefitCommand>();
    EXPECT_EQ(game.mainStation()->hyperloopRailCount(), 3);
    announce(ExtensionsModelEvent::EXTENSIONS_UPDATE, "player", "unfit1");
    EXPECT_EQ(game.mainStation()->hyperloopRailCount(), 2);
    const auto held =
        game.get<IExtensionsModel>()->getExtensionModel("player")->getExtensionsAffecting("hyperloop_refit");
    // One entry means that the lower level replaces the higher one and is not held beside it.
    ASSERT_THAT(held, SizeIs(1));
    EXPECT_EQ(held[0]->level(), 2);
}

// The second start finds the station in its data and connects the refit by itself, without the
// command that the previous test runs by hand.
TEST_F(ExtensionEffects, TheStartGivesTheOwnedRefitToItsStation) {
    game.addData(R"({"station": {"1": {"rail_count": 4}}})");
    game.start();
    EXPECT_EQ(game.mainStation()->hyperloopRailCount(), 3);
}

// Three activations of the same look raise two station changes but a single task, whose def_id is
// the old form of the id. The test counts the changes and does not tell which context raised
// which.
TEST_F(ExtensionEffects, OnlyALookChosenInStorageIsReportedAndNoneGoesOnAStrangersStation) {
    game.stations()->changeCurrentStation(TestGame::MAIN_STATION);
    game.record({StationModelEvent::STATION_EXTENSIONS_CHANGED});
    const auto look = ExtensionsModel::oldIdToNew("meadow1");
    for (const auto context : {StationExtensionContext::SHOP, StationExtensionContext::STORAGE}) {
        game.dispatch(StationExtensionEvent::createActivateEvent("player", look, context));
    }
    game.dispatch(StationExtensionEvent::createActivateEvent("player", look, std::nullopt));
    EXPECT_THAT(game.takeEvents(), SizeIs(2));
    EXPECT_THAT(game.takeTasks(),
                ElementsAre(R"(extension/set_station_active_extension {"station_id":"1","def_id":"meadow1"})"));

    // On a destination station the look is not applied, even from the shop context that is used
    // above.
    game.stations()->changeCurrentStation(game.stations()->getDestinationStation("village")->uniqueId());
    game.dispatch(StationExtensionEvent::createActivateEvent("player", look, StationExtensionContext::SHOP));
    EXPECT_THAT(game.takeEvents(), IsEmpty());
}

} // namespace
} // namespace duzeva::game
