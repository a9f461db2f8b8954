/*
 * Checks where a request for help with a contractor's objective leads: to the player's storage,
 * the trains, a shop, or a visit to the contractor's station. The fixture builds one game with the
 * contractor "mill", and help() moves to its station, opens a screen and dispatches the request.
 * The outcome is then read in two places: the screens left on the gui, and the strings that three
 * event listeners append to opened. The tests clear neither of them, so a later help() call starts
 * from what the earlier ones left.
 */
#include "game/core/StaticObjectId.h"
#include "game/definitions/QuestDefinitionObjective.h"
#include "game/definitions/data/FiltersStructure.h"
#include "game/definitions/data/IStaticDataDatabase.h"
#include "game/definitions/data/ShopStructure.h"
#include "game/model/contractors/ContractorEvents.h"
#include "game/model/gui/ScreenName.h"
#include "game/model/items/FiltersStructureStorage.h"
#include "game/model/shop/ShopViewData.h"
#include "game/model/storage/StorageEvents.h"
#include "game/model/storage/StorageViewConfig.h"
#include "game/model/train/TrainEvents.h"
#include "runtime/Json.h"
#include "support/game/model/StationGame.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using namespace testing;

/// The engine "tank" (power 2) and the wagons "timber" and "coach", each with a price; the player's shop has a
/// category for diesel engines and one for the wagons that carry gold.
class ObjectiveDetail : public Test {
protected:
    // Definitions, shop layout and game data go in before game.start(); the station, the static
    // data objects and the listeners are added to the running game. The listeners come last, so
    // opened holds nothing from the setup.
    ObjectiveDetail() {
        // Objectives name these price ids in their comma-separated price string, and each id leads
        // on to an object: "p-coach" stands for the wagon "coach".
        for (const auto& [priceId, type, id] : {std::tuple{"p-tank", "locomotive", "tank"},
                                                {"p-timber", "wagon", "timber"},
                                                {"p-coach", "wagon", "coach"},
                                                {"p-lamp", "decoration", "lamp"}}) {
            game.definitions.add(
                ObjectType::PRICE,
                {{"id", priceId}, {"object_def_type", type}, {"object_def_id", id}, {"price", "1,10"}});
        }
        game.definitions.add(ObjectType::DECORATION, {{"id", "lamp"}});
        // The level 2 comes back in the shop test, which expects a slots filter of 2 for "82_2".
        game.definitions.add(ObjectType::ERA_LEVEL,
                             {{"id", "82_2"}, {"era_id", "82"}, {"level", 2}, {"charge_material_id", "5"}});
        // The order of the "sub" entries matters. The shop test expects pairs of collection index
        // and position in "sub": {0, 1} is the wagon category, {0, 2} the diesel one. An entry
        // inserted in front of them would shift these numbers.
        game.shopLayout = R"({"collections": [{"collection_id": "all", "icon": "i", "name_loca_key": "N", "sub": [
            {"id": "first", "icon": "i", "name_loca_key": "N", "prices": []},
            {"id": "wagons_passandmail_all", "icon": "i", "name_loca_key": "N", "prices": []},
            {"id": "locomotives_diesel", "icon": "i", "name_loca_key": "N", "prices": []}]}]})";
        game.addDefinitions(R"({"contractor": [{"id": "mill", "from_level": 1, "order_id": 1, "start_time": 0,
            "end_time": 0}]})");
        // The station_id "30" is the id given to addStation after the start, and both entries name
        // "mill". help() looks the station up by the contractor, so the two have to agree.
        game.addData(R"({"contractor": {"mill": {"contractor_def_id": "mill", "station_id": "30", "is_finished": false,
            "quest": {"level": 1, "is_finished": false, "progress": {}}}}})");
        game.start();
        game.addStation(R"({"type": "contractor", "id": 30, "contractor_def_id": "mill", "is_main": false})");
        const auto staticData = game.get<IStaticDataDatabase>();
        staticData->addObject(StaticObjectType::FILTER, make<FiltersStructure>(StaticObjectId::STORAGE_PLAYER,
                                                                               R"([{"id": "all", "filters": []}])"));
        staticData->addObject(StaticObjectType::SHOP,
                              make<ShopStructure>(StaticObjectId::SHOP_CONTRACTOR, R"({"collections": []})"));
        // The three listeners write to one list, each with its own prefix, so a test can check
        // with a single ElementsAre which events came and in what order.
        game.context->dispatcher()->addEventListener(
            TrainManagementEvent::OPEN, unowned([this](core::DispatcherEvent* event) {
                opened.push_back("trains " + cast<TrainManagementEvent>(event)->viewState);
            }));
        game.context->dispatcher()->addEventListener(
            ItemInUseEvent::SHOW, unowned([this](core::DispatcherEvent* event) {
                const auto& shown = *cast<ItemInUseEvent>(event);
                opened.push_back("in use " + shown.objectDefinitionType + " " + shown.objectDefinitionId);
            }));
        game.context->dispatcher()->addEventListener(
            ContractorEvent::VISIT, unowned([this](core::DispatcherEvent* event) {
                opened.push_back("visit " + cast<ContractorEvent>(event)->contractorId);
            }));
    }

    /// Asks for help with an objective of the contractor "mill", from the contractor's station.
    void help(const std::string& action, const std::string& type, const std::string& id, const std::string& prices) {
        // Starting away from the main station gives atMainStation() its meaning: it is true
        // afterwards only if the handling moved the player back.
        game.stations()->changeCurrentStation(game.stations()->getContractorStationUid("mill"));
        // A screen is already open when the request arrives. As shown() demands exactly one
        // screen, it also proves that this one was closed; after an unknown action it is the one
        // that remains.
        game.gui()->screens.push_back({ScreenName::SHOP, nullptr});
        // The amount stays 1 in every request. How many items must be in storage follows from the
        // price list or the engine's power instead: "send_wagons" with two prices needs two
        // wagons.
        const Value objective = Value::map({{"id", "o1"},
                                            {"action", action},
                                            {"object_def_type", type},
                                            {"object_def_id", id},
                                            {"object_additional_info", ""},
                                            {"amount", 1},
                                            {"price", prices}});
        game.dispatch(make<ContractorEvent>(ContractorEvent::OBJECTIVE_DETAIL, "mill",
                                            make<QuestDefinitionObjective>(objective)));
    }

    /// The one screen that is open, of that name.
    template <class Config>
    Ref<Config> shown(const char* screenName) const {
        EXPECT_THAT(game.gui()->screens, SizeIs(1));
        EXPECT_EQ(game.gui()->screens.back().id, screenName);
        return cast<Config>(game.gui()->screens.back().data);
    }

    bool atMainStation() const {
        return game.stations()->currentStationUid() == game.stations()->getPlayerMainStationUid();
    }

    void store(const char* type, const char* id, int amount) {
        game.storage()->addItem(ObjectType::PLAYER, type, id, amount);
    }

    StationGame game;
    std::vector<std::string> opened;
};

// Each case asks twice. With one wagon too few the shop opens; after one more wagon the same
// request opens the storage. For "send_train_set" that is the tank with one timber, then with two,
// as its power is 2.
TEST_F(ObjectiveDetail, ASendObjectiveShowsTheStorageOnceItHoldsEnough) {
    struct Case {
        const char* action;
        const char* prices;
        const char* type;
        const char* id;
        // Counts the wagons needed besides the engine. "send_loco" has two prices and so needs two
        // items: the tank is one of them, which leaves one wagon.
        int wagons;
    };
    // A train set needs as many wagons as its engine has power; the others as many items as they have prices.
    for (const Case& c : {Case{"send_train_set", "p-tank,p-timber", "locomotive", "tank", 2},
                          Case{"send_loco", "p-tank,p-coach", "locomotive", "tank", 1},
                          Case{"send_wagons", "p-timber,p-coach", "wagon", "coach", 2}}) {
        SCOPED_TRACE(c.action);
        // Each case has to start without the items of the one before. Otherwise the coach left by
        // "send_loco" and the first one stored for "send_wagons" would make two, and the storage
        // would open a step early.
        game.storage()->updateStorageData(parseJson(R"({"player": {"owner_id": "player", "capacity": 100}})"));
        if (std::string(c.action) != "send_wagons") {
            store(ObjectType::LOCOMOTIVE, "tank", 1);
        }
        // The last price decides which wagon is stored. For "send_wagons" both are coaches
        // although the prices also name timber, so the total counts and not one of each. For
        // "send_loco" the amount here is 0.
        store(ObjectType::WAGON, std::string(c.prices).ends_with("coach") ? "coach" : "timber", c.wagons - 1);
        help(c.action, c.type, c.id, c.prices);
        const auto shop = shown<ShopViewConfig>(ScreenName::SHOP);
        EXPECT_EQ(shop->shopStructure->getAllPriceIds().size(), 2u) << "The shop of the objective's prices";
        EXPECT_EQ(shop->forcedIndexCategories, (std::array{0, 0}));

        store(ObjectType::WAGON, std::string(c.prices).ends_with("coach") ? "coach" : "timber", 1);
        help(c.action, c.type, c.id, c.prices);
        const auto storage = shown<StorageViewConfig>(ScreenName::STORAGE);
        EXPECT_TRUE(atMainStation());
        EXPECT_EQ(storage->ownerId, ObjectType::PLAYER);
        EXPECT_EQ(storage->stationUId, game.stations()->getPlayerMainStationUid());
        EXPECT_EQ(storage->filterDefinition->id(), StaticObjectId::STORAGE_PLAYER);
        ASSERT_TRUE(storage->forcedDefinitions);
        // There are as many definitions as prices, also for "send_wagons", where no timber is in
        // storage.
        EXPECT_THAT(*storage->forcedDefinitions, SizeIs(2));
    }
    // No train was assembled in this test, so a shortage leads to the shop without any of the
    // recorded events.
    EXPECT_THAT(opened, IsEmpty());
}

// The first request finds the coach in the only train, an international one. The second finds
// coaches in both kinds of train and opens the local view, which shows that local trains take
// precedence.
TEST_F(ObjectiveDetail, WhatTheStorageLacksIsLookedForInTheTrainsFirstLocalThenInternational) {
    game.assemble(TrainType::IT, {"coach"});
    // The id "p-missing" has no price definition here, and the coach is found all the same.
    help("send_wagons", "wagon", "coach", "p-coach,p-missing");
    game.assemble(TrainType::LOCAL, {"coach"});
    help("send_wagons", "wagon", "coach", "p-coach");
    EXPECT_THAT(opened, ElementsAre("trains INTERNATIONAL_TRAINS", "in use wagon coach", "trains LOCAL_TRAINS",
                                    "in use wagon coach"));
    shown<IViewData>(ScreenName::TRAIN_MANAGEMENT);
    EXPECT_TRUE(atMainStation());
}

TEST_F(ObjectiveDetail, AGetObjectiveOpensThePlayersShopWhereItsItemIsSold) {
    struct Case {
        const char* type;
        const char* id;
        std::array<int, 2> category;
        int slots;
    };
    // Material "1" leads to the wagon category at position 1, the era level to the diesel category
    // at position 2. Material "99" matches no category and falls back to {0, 0}, while "first" is
    // the id of the category at position 0 itself.
    for (const Case& c : {Case{"material", "1", {0, 1}, 0}, Case{"material", "99", {0, 0}, 0},
                          Case{"era_level_configuration", "82_2", {0, 2}, 2}, Case{"wagon", "first", {0, 0}, 0}}) {
        SCOPED_TRACE(std::string(c.type) + " " + c.id);
        help("get", c.type, c.id, "");
        const auto shop = shown<ShopViewConfig>(ScreenName::SHOP);
        EXPECT_TRUE(atMainStation());
        EXPECT_EQ(shop->stationUId, game.stations()->getPlayerMainStationUid());
        EXPECT_EQ(shop->shopStructure->id(), StaticObjectId::SHOP_PLAYER);
        EXPECT_EQ(shop->forcedIndexCategories, c.category);
        EXPECT_EQ(shop->forcedSlotsFilter, c.slots);
    }
    // An era level that does not exist leaves the shop where it was.
    help("send_train", "era_level_configuration", "82_9", "");
    // No forced category is something else than {0, 0}: material "99" still opens the first
    // category, whereas this request forces none and keeps the slots filter at -1 instead of 0.
    EXPECT_FALSE(shown<ShopViewConfig>(ScreenName::SHOP)->forcedIndexCategories);
    EXPECT_EQ(shown<ShopViewConfig>(ScreenName::SHOP)->forcedSlotsFilter, -1);
}

TEST_F(ObjectiveDetail, BuildingOrClearingTheContractorsStationVisitsIt) {
    // Adding leads to the contractor's own shop, so the station and the owner checked here are
    // those of "mill" and not the player's.
    help("add", "decoration", "lamp", "p-lamp");
    const auto shop = shown<ShopViewConfig>(ScreenName::SHOP);
    EXPECT_EQ(shop->stationUId, game.stations()->getContractorStationUid("mill"));
    EXPECT_EQ(shop->shopStructure->ownerId(), "mill");
    EXPECT_EQ(shop->forcedPrices, std::vector<std::string>{"p-lamp"});
    // In this shop decorations are expected at collection 1 and buildings, requested next without
    // any price, at collection 0.
    EXPECT_EQ(shop->forcedIndexCategories, (std::array{1, 0}));
    help("add", "building", "hall", "");
    EXPECT_EQ(shown<ShopViewConfig>(ScreenName::SHOP)->forcedIndexCategories, (std::array{0, 0}));

    // Clearing closes even the screen that help() opened and puts no other in its place.
    help("remove", "building", "hall", "");
    EXPECT_THAT(game.gui()->screens, IsEmpty());
    help("dance", "building", "hall", "");
    EXPECT_THAT(game.gui()->screens, SizeIs(1)) << "An action that is not known does nothing";
    EXPECT_THAT(opened, ElementsAre("visit mill")) << "Only the clearing dispatches its visit";
    // help() went to the contractor's station before the request, and the unknown action leaves
    // the player there.
    EXPECT_FALSE(atMainStation());
}

} // namespace
} // namespace duzeva::game
