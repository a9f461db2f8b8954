/*
 * Runs purchases through a started test game and checks what they take, what they grant, what the
 * server is told and which events follow. The fixture sets up a priced catalogue and fixed
 * balances; tests dispatch a ShopEvent, mostly through shop(), and then read balances, storage,
 * queued tasks and recorded events. Wagons, packs and extensions settle at once and queue a task,
 * whereas mystery depots and stations send a request and finish only when game.answer() supplies
 * the reply. The REQUESTED_BUY_ITEM tests cover the step before, where a dialog or a screen may
 * come between the choice and the purchase.
 */
#include "game/core/MaterialId.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/AlertData.h"
#include "game/model/gui/DialogId.h"
#include "game/model/gui/ScreenName.h"
#include "game/model/items/BaseItemDTO.h"
#include "game/model/settings/GameSettingsService.h"
#include "game/model/shop/ShopEvents.h"
#include "game/model/shop/ShopViewData.h"
#include "game/model/station/BuildableEvents.h"
#include "game/model/station/ExtensionEvents.h"
#include "game/model/station/ExtensionModel.h"
#include "game/model/station/IExtensionsModel.h"
#include "game/model/station/IStationModel.h"
#include "game/model/storage/StorageItemVO.h"
#include "runtime/Exception.h"
#include "runtime/Json.h"
#include "support/game/model/ShopGame.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using namespace testing;

/// A shop of wagons, a decoration, a mystery depot and a station, bought by the player with 1000 gold, 50 wood and
/// 10 gems.
class Shopping : public Test {
protected:
    Shopping() {
        // The three contents of the crate have chances 10, 50 and 30 but order ids 1, 2 and 3.
        // Sorting by chance and sorting by order id therefore give different lists, and the reward
        // and preview tests can tell which key was used.
        game.definitions.add(ObjectType::WAGON, {{"id", "box"}})
            .add(ObjectType::DECORATION, {{"id", "lamp"}, {"width", 10}})
            .add(ObjectType::MYSTERY_DEPOT, {{"id", "crate"}})
            .add(ObjectType::MYSTERY_DEPOT_CONTENT, {{"id", "c1"},
                                                     {"mystery_depot_id", "crate"},
                                                     {"object_type", "wagon"},
                                                     {"object_def_id", "box"},
                                                     {"amount", 1},
                                                     {"chance", 10},
                                                     {"order_id", 1}})
            .add(ObjectType::MYSTERY_DEPOT_CONTENT, {{"id", "c2"},
                                                     {"mystery_depot_id", "crate"},
                                                     {"object_type", "material"},
                                                     {"object_def_id", "5"},
                                                     {"amount", 2000},
                                                     {"chance", 50},
                                                     {"order_id", 2}})
            .add(ObjectType::MYSTERY_DEPOT_CONTENT, {{"id", "c3"},
                                                     {"mystery_depot_id", "crate"},
                                                     {"object_type", "decoration"},
                                                     {"object_def_id", "lamp"},
                                                     {"amount", 1},
                                                     {"chance", 30},
                                                     {"order_id", 3}});
        // A price is a flat list of material id and amount pairs: "1,100,5,5" is 100 gold and 5
        // wood, and "1,100,2,5" is 100 gold and 5 gems. buy_xp is the experience credited for one
        // purchase at that price.
        game.price("box-gold", ObjectType::WAGON, "box", "1,100,5,5", {{"buy_xp", 2}});
        game.price("box-gems", ObjectType::WAGON, "box", "1,100,2,5");
        game.price("lamp-gems", ObjectType::DECORATION, "lamp", "1,100,2,5");
        game.price("crate", ObjectType::MYSTERY_DEPOT, "crate", "1,300", {{"buy_xp", 7}});
        // The price belongs to annex1, the older id that level 1 of annex refers to, so a purchase
        // has to find its way back from annex1 to annex. The add_station effect is what sets this
        // extension apart from meadow.
        game.definitions.add(ObjectType::EXTENSION2,
                             {{"id", "annex"},
                              {"affecting", Value::list({"add_station"})},
                              {"levels", Value::map({{"1", Value::map({{"_old_extension_id", "annex1"}})}})}});
        game.definitions.add(ObjectType::EXTENSION, {{"id", "annex1"}});
        game.price("annex", ObjectType::EXTENSION, "annex1", "1,500");
        game.definitions.add(ObjectType::EXTENSION2,
                             {{"id", "meadow"},
                              {"affecting", Value::list({"theme"})},
                              {"levels", Value::map({{"1", Value::map({{"_old_extension_id", "meadow1"}})}})}});
        game.price("meadow", ObjectType::EXTENSION, "meadow1", "1,200", {{"buy_xp", 3}});
        // The pack "ten" holds ten wagons through its BULK_ITEM row. The pack "none" has no such
        // row, so it costs its price and delivers nothing.
        game.definitions.add(ObjectType::BULK, {{"id", "ten"}})
            .add(ObjectType::BULK, {{"id", "none"}})
            .add(ObjectType::BULK_ITEM, {{"id", "ten1"},
                                         {"bulk_id", "ten"},
                                         {"object_def_type", "wagon"},
                                         {"object_def_id", "box"},
                                         {"amount", 10}});
        game.price("ten", ObjectType::BULK, "ten", "1,100,2,5", {{"buy_xp", 4}});
        game.price("none", ObjectType::BULK, "none", "1,100", {{"buy_xp", 4}});
        game.start();
        game.stations()->changeCurrentStation(TestGame::MAIN_STATION);
        // Balances are set after start(), so the start data does not influence the amounts the
        // tests count from.
        game.materials()->setPlayerMaterial(MaterialId::GOLD, 1000);
        game.materials()->setPlayerMaterial(MaterialId::WOOD, 50);
        game.materials()->setPlayerMaterial(MaterialId::GEM, 10);
        // takeEvents() reports only the types registered here. A dispatched BUY_BULK or
        // BUY_EXTENSION is therefore absent from the expected lists, while BUY_TO_STORAGE shows up
        // ahead of PURCHASED.
        game.record({ShopEvent::BUY_TO_STORAGE, ShopEvent::PURCHASED, BuyBuildableEvent::BUY});
    }

    // Buys into the player's own storage; a test that needs another storage dispatches the event
    // itself.
    void shop(const char* type, const char* priceId, int amount = 1) {
        game.dispatch(make<ShopEvent>(type, priceId, "player", amount));
    }

    const RecordingGUI::Opening& lastDialog() const { return game.gui()->dialogs.back(); }

    void answer(const char* action) {
        // The responder is held in a local, so the dispatch does not depend on the dialog list,
        // which a handler may add to.
        const auto responder = lastDialog().responder;
        responder->onAction().dispatch(responder, action);
    }

    ShopGame game;
};

TEST_F(Shopping, ThreeWagonsCostThreeTimesThePriceInOneTask) {
    shop(ShopEvent::BUY_TO_STORAGE, "box-gold", 3);
    // Three times the price leaves 1000 - 3 * 100 = 700 gold and 50 - 3 * 5 = 35 wood, and
    // experience is multiplied too: 3 * 2 = 6.
    EXPECT_EQ(game.amount(MaterialId::GOLD), 700);
    EXPECT_EQ(game.amount(MaterialId::WOOD), 35);
    EXPECT_EQ(game.player()->getExperience(), 6);
    const auto stored = game.storage()->getStorageItem("player", "wagon", "box");
    EXPECT_EQ(stored->amountInStorage(), 3);
    // This counts the stored pieces that were paid for with gems; the price used here has none.
    EXPECT_EQ(stored->amountForGems(), 0);
    // An amount above one goes out as a single buy_more_to_storage task that carries the amount,
    // not as three separate tasks.
    EXPECT_THAT(
        game.takeTasks(),
        ElementsAre(
            R"(shop/buy_more_to_storage {"storage_id":"player","station_id":"1","price_id":"box-gold","amount":3})"));
    EXPECT_THAT(game.takeEvents(), ElementsAre(ShopEvent::BUY_TO_STORAGE, ShopEvent::PURCHASED));
}

TEST_F(Shopping, GemsBoughtIntoAContractorsStorageComeFromThePlayer) {
    // The contractor needs a storage of its own before gold can be put into it.
    game.storage()->updateStorageData(parseJson(R"({"c7": {"owner_id": "c7", "capacity": 100}})"));
    game.materials()->addMaterial("c7", MaterialId::GOLD, 500);
    game.dispatch(make<ShopEvent>(ShopEvent::BUY_TO_STORAGE, "box-gems", "c7", 2));
    // The payment is split: the contractor's gold drops by 2 * 100 to 300, while the 2 * 5 gems
    // come out of the player's 10, and the player's gold is untouched.
    EXPECT_EQ(game.materials()->getMaterialAmount("c7", MaterialId::GOLD), 300);
    EXPECT_EQ(game.amount(MaterialId::GOLD), 1000);
    EXPECT_EQ(game.amount(MaterialId::GEM), 0);
    EXPECT_EQ(game.storage()->getStorageItem("c7", "wagon", "box")->amountForGems(), 2);
    EXPECT_THAT(game.takeEvents(), ElementsAre(ShopEvent::BUY_TO_STORAGE, ShopEvent::PURCHASED));

    // Short of gems, the contractor's gold stays where it is.
    EXPECT_ANY_THROW(game.dispatch(make<ShopEvent>(ShopEvent::BUY_TO_STORAGE, "box-gems", "c7")));
    // The first purchase used up the gems, so this one fails for want of 5. The unchanged 300
    // shows that the gold is not taken before the gems are known to suffice.
    EXPECT_EQ(game.materials()->getMaterialAmount("c7", MaterialId::GOLD), 300);
}

TEST_F(Shopping, ABulkPackIsPaidOnceAndStoresItsWholeAmount) {
    struct Case {
        const char* priceId;
        int stored;
        int forGems;
        double gems;
    };
    // The empty pack first, so that the wagons of the full one are the only ones stored.
    for (const Case& c : {Case{"none", 0, 0, 10}, Case{"ten", 10, 10, 5}}) {
        SCOPED_TRACE(c.priceId);
        // Balances are reset for each pack, so that every round can expect the same 900 gold.
        // Experience and storage carry over, which is why experience is compared with its value
        // before the purchase.
        game.materials()->setPlayerMaterial(MaterialId::GOLD, 1000);
        game.materials()->setPlayerMaterial(MaterialId::GEM, 10);
        const int experience = game.player()->getExperience();
        shop(ShopEvent::BUY_BULK, c.priceId);
        EXPECT_EQ(game.amount(MaterialId::GOLD), 900);
        EXPECT_EQ(game.amount(MaterialId::GEM), c.gems);
        EXPECT_EQ(game.player()->getExperience(), experience + 4);
        const auto stored = game.storage()->getStorageItem("player", "wagon", "box");
        // After the empty pack there is no storage entry for the wagon at all, so the lookup gives
        // null and counts as zero.
        EXPECT_EQ(stored ? stored->amountInStorage() : 0, c.stored);
        EXPECT_EQ(stored ? stored->amountForGems() : 0, c.forGems);
        // However many wagons the pack holds, the task names only its price, with no amount: the
        // price is charged once, 100 gold and 5 gems for all ten wagons.
        EXPECT_THAT(game.takeTasks(), ElementsAre(std::string(R"(shop/buy_to_storage {"storage_id":"player",)") +
                                                  R"("station_id":"1","price_id":")" + c.priceId + R"("})"));
        EXPECT_THAT(game.takeEvents(), ElementsAre(ShopEvent::PURCHASED));
    }
}

TEST_F(Shopping, AnExtensionIsPaidAddedThenCreditedAndLooksItselfFromTheShop) {
    std::vector<std::string> seen;
    // Both listeners write into one list, which captures the order of the steps as well as the
    // balances at the moment the extension is added. Checks made after the dispatch could not show
    // either.
    game.context->dispatcher()->addEventListener(
        ExtensionsModelEvent::EXTENSION_ADDED, unowned([&](core::DispatcherEvent*) {
            seen.push_back(
                fmt::format("added at {} gold, {} xp", game.amount(MaterialId::GOLD), game.player()->getExperience()));
        }));
    game.context->dispatcher()->addEventListener(
        StationExtensionEvent::ACTIVATE, unowned([&](core::DispatcherEvent* event) {
            const auto& activation = *cast<StationExtensionEvent>(event);
            seen.push_back(fmt::format("{} from the shop: {}", activation.extensionData->newId(),
                                       activation.stationExtensionContext == StationExtensionContext::SHOP));
        }));
    shop(ShopEvent::BUY_EXTENSION, "meadow");
    // 1000 - 200 = 800 gold means the payment came before the adding, and 0 xp means the 3 points
    // came after it. The activation carries the new id meadow, not the meadow1 that the price
    // refers to.
    EXPECT_THAT(seen, ElementsAre("added at 800 gold, 0 xp", "meadow from the shop: true"));
    EXPECT_EQ(game.player()->getExperience(), 3);
    EXPECT_TRUE(game.get<IExtensionsModel>()->getExtensionModel("player")->hasExtensionId("meadow"));
    EXPECT_THAT(game.takeTasks(),
                ElementsAre(R"(shop/buy_to_storage {"storage_id":"player","station_id":"1","price_id":"meadow"})"));
    EXPECT_THAT(game.takeEvents(), ElementsAre(ShopEvent::PURCHASED));
}

TEST_F(Shopping, AnExtensionThatCannotBePaidOrIsNoneTakesNothing) {
    game.materials()->setPlayerMaterial(MaterialId::GOLD, 150);
    // 150 gold does not cover the 200 that meadow costs.
    EXPECT_ANY_THROW(shop(ShopEvent::BUY_EXTENSION, "meadow"));
    // A wagon's price is logged as the wrong kind, and buys no extension.
    EXPECT_THAT([&] { shop(ShopEvent::BUY_EXTENSION, "box-gold"); },
                ThrowsMessage<Exception>(StrEq("No extension with this id! box")));
    EXPECT_THAT(game.log.takeMessages(), Contains(HasSubstr("Extension PriceDefinition is wagon")));
    EXPECT_EQ(game.amount(MaterialId::GOLD), 150);
    EXPECT_EQ(game.amount(MaterialId::WOOD), 50);
    EXPECT_FALSE(game.get<IExtensionsModel>()->getExtensionModel("player")->hasExtensionId("meadow"));
    EXPECT_THAT(game.takeTasks(), IsEmpty());
    EXPECT_THAT(game.takeEvents(), IsEmpty());
}

TEST_F(Shopping, ABuyMoreChoiceGoesToStorageWithTheChosenAmount) {
    shop(ShopEvent::REQUESTED_BUY_ITEM, "box-gold");
    ASSERT_EQ(lastDialog().id, DialogId::BUY_MORE);
    EXPECT_NE(cast<BuyMoreDialogViewData>(lastDialog().data)->limit, BuyMoreLimit::None)
        << "the dialog is told what holds the most";
    // The dialog hands its chosen amount back through the same data object it was opened with, so
    // the value has to be set before the answer is dispatched.
    cast<BuyMoreDialogViewData>(lastDialog().data)->resultValue = 3;
    answer(ActionResponder::ACTION_YES);
    EXPECT_THAT(game.takeEvents(), ElementsAre(ShopEvent::BUY_TO_STORAGE, ShopEvent::PURCHASED));
    EXPECT_EQ(game.storage()->getStorageItem("player", "wagon", "box")->amountInStorage(), 3);
}

TEST_F(Shopping, AShortfallIsShownBeforeAnythingIsTaken) {
    game.materials()->setPlayerMaterial(MaterialId::GOLD, 80);
    // Gold short of a price in gold and gems: the gems were enough, the gold is not.
    game.materials()->setPlayerMaterial(MaterialId::GEM, 10);
    shop(ShopEvent::REQUESTED_BUY_ITEM, "lamp-gems");
    ASSERT_THAT(game.gui()->dialogs, SizeIs(1));
    const auto alert = cast<AlertData>(lastDialog().data);
    EXPECT_EQ(alert->alertType, AlertData::ERROR);
    // The alert carries the missing part, not the price: 100 - 80 = 20 gold.
    EXPECT_EQ(cast<IMaterialsCollection>(alert->data())->getMaterialAmount(MaterialId::GOLD), 20);

    game.materials()->setPlayerMaterial(MaterialId::GEM, 4);
    shop(ShopEvent::REQUESTED_BUY_ITEM, "lamp-gems");
    // Now both are short, 4 gems against 5 and 80 gold against 100, and the gems decide: the offer
    // screen opens. It is the only screen so far, as the earlier shortage of gold was shown as a
    // dialog.
    EXPECT_THAT(game.gui()->screens, ElementsAre(Field(&RecordingGUI::Opening::id, ScreenName::GEMS_OFFER)));
    EXPECT_EQ(game.amount(MaterialId::GOLD), 80);
    EXPECT_THAT(game.takeEvents(), IsEmpty());
}

TEST_F(Shopping, TheGemConfirmationNamesTheGemsOfThePrice) {
    // The confirmation depends on this setting, so the test switches it on itself.
    game.get<GameSettingsService>()->setGemConfirmationOn(true);
    shop(ShopEvent::REQUESTED_BUY_ITEM, "lamp-gems");
    ASSERT_EQ(lastDialog().id, DialogId::BUY_FOR_GEMS_CONFIRM);
    const auto confirm = cast<BuyForGemsConfirmDTO>(lastDialog().data);
    EXPECT_EQ(confirm->materialId, MaterialId::GEM);
    // The price is 100 gold and 5 gems, but only the gem part is put to the player.
    EXPECT_EQ(confirm->amount, 5);
    answer(ActionResponder::ACTION_YES);
    // For a decoration, the yes leads to BuyBuildableEvent::BUY and not to BUY_TO_STORAGE.
    EXPECT_THAT(game.takeEvents(), ElementsAre(BuyBuildableEvent::BUY));
}

TEST_F(Shopping, MysteryRewardsAreGrantedAndListedFromTheLikeliest) {
    shop(ShopEvent::BUY_MYSTERY_DEPOT, "crate");
    // The 300 gold is already gone here, before the server has answered.
    EXPECT_EQ(game.amount(MaterialId::GOLD), 700);
    EXPECT_EQ(game.field("data"), "shop/buy_mystery_depot");
    EXPECT_EQ(game.field("storage_id"), "player");
    ASSERT_THAT(game.gui()->progressDialogs, SizeIs(1));
    // The rewards are taken from this reply, not drawn on the client. Wood grows by 2000 to 2050,
    // and the two wagon rewards add up to 1 + 4 = 5.
    game.answer(R"({"ok": true, "data": {"done": true, "results": [[{"module": "shop", "success": true, "data":
        {"buy_mystery_depot": {"timestamp": 99, "price_object_def_id": "crate", "rewards": [
            {"object_def_type": "wagon", "object_def_id": "box", "amount": 1},
            {"object_def_type": "material", "object_def_id": "5", "amount": 2000},
            {"object_def_type": "decoration", "object_def_id": "lamp", "amount": 1},
            {"object_def_type": "wagon", "object_def_id": "box", "amount": 4}]}}}]]}})");
    EXPECT_EQ(game.amount(MaterialId::WOOD), 2050);
    // The last reward has no row in the content table: it is granted, but not listed.
    EXPECT_EQ(game.storage()->getStorageItem("player", "wagon", "box")->amountInStorage(), 5);
    EXPECT_EQ(game.storage()->getStorageItem("player", "decoration", "lamp")->amountInStorage(), 1);
    ASSERT_EQ(lastDialog().id, DialogId::MYSTERY_DEPOT_REWARD);
    std::vector<std::string> listed;
    for (const auto& reward : cast<MysteryDepotRewardDTO>(lastDialog().data)->rewards) {
        listed.push_back(reward->objectDefinitionId() + " " + reward->amount());
    }
    // Sorted by falling chance: 50 for the material, 30 for the lamp, 10 for the box. The box with
    // amount 4 is left out although the box with amount 1 has a row, so the amount is part of the
    // match. Only materials show an amount, with a space between the thousands.
    EXPECT_THAT(listed, ElementsAre("5 2 000", "lamp ", "box "));
    EXPECT_THAT(game.takeEvents(), ElementsAre(ShopEvent::PURCHASED));
}

TEST_F(Shopping, AMysteryDepotThatIsNotDeliveredGrantsNothingAndReportsNoPurchase) {
    shop(ShopEvent::BUY_MYSTERY_DEPOT, "crate");
    bool closed = false;
    // The listener has to be attached before the reply, because the dialog is closed while the
    // reply is being handled.
    game.gui()->progressDialogs[0]->onAction().add(unowned([&](ActionResponder*, std::string) { closed = true; }));
    game.answer(R"({"ok": true, "data": {"done": false}})");
    EXPECT_TRUE(closed);
    EXPECT_FALSE(game.storage()->getStorageItem("player", "wagon", "box"));
    EXPECT_THAT(game.gui()->dialogs, IsEmpty());
    EXPECT_THAT(game.takeEvents(), IsEmpty());
}

TEST_F(Shopping, AMysteryDepotsPreviewListsItsContentByOrder) {
    shop(ShopEvent::REQUESTED_ITEM_INFO, "crate");
    // A wagon has no preview, so this request opens nothing and the dialog count stays at one.
    shop(ShopEvent::REQUESTED_ITEM_INFO, "box-gold");
    ASSERT_THAT(game.gui()->dialogs, SizeIs(1));
    EXPECT_EQ(lastDialog().id, DialogId::MYSTERY_DEPOT_BOX_PREVIEW);
    std::vector<std::string> listed;
    for (const auto& item : cast<MysteryDepotPreviewDTO>(lastDialog().data)->items) {
        listed.push_back(item->objectDefinitionId() + " " + item->amount());
    }
    // The highest order id comes first: 3 for the lamp, 2 for the material, 1 for the box. By
    // chance the material would lead.
    EXPECT_THAT(listed, ElementsAre("lamp ", "5 2 000", "box "));
}

TEST_F(Shopping, ABoughtStationIsShownOnceTheServerHasMadeIt) {
    // This adds to the types registered by the fixture: PURCHASED is still recorded further down.
    game.record({ShopEvent::BUY_STATION});
    shop(ShopEvent::REQUESTED_BUY_ITEM, "annex");
    // The general buy request is turned into BUY_STATION because annex has the add_station effect.
    // PURCHASED is absent at this point, as it waits for the server.
    EXPECT_THAT(game.takeEvents(), ElementsAre(ShopEvent::BUY_STATION));
    EXPECT_EQ(game.amount(MaterialId::GOLD), 500);
    EXPECT_EQ(game.field("data"), "shop/buy_station");
    EXPECT_EQ(game.field("price_id"), "annex");

    // A deep copy keeps the edits below out of the game's own start data. The copy supplies a
    // complete station, of which only the fields that must differ are replaced.
    const Value station = game.initialData["station"]["1"].deepCopy();
    station.set("id", "2");
    station.set("is_main", false);
    station.set("station_index", 1);
    // Doubled braces are literal ones in a fmt format string; the single remaining {} takes the
    // station's JSON.
    game.answer(fmt::format(R"({{"ok": true, "data": {{"done": true, "results": [[{{"module": "shop", "success": true,
        "data": {{"buy_station": {{"station": {{"2": {}}}}}}}}}]]}}}})",
                            toJson(station)));
    // The uid joins the owner and the station id, so station 2 of the player becomes player_2, and
    // the view has moved there.
    EXPECT_EQ(game.stations()->currentStationUid(), "player_2");
    EXPECT_THAT(game.takeEvents(), ElementsAre(ShopEvent::PURCHASED));
}

TEST_F(Shopping, AStationThatTheServerDidNotMakeReportsNoPurchase) {
    shop(ShopEvent::BUY_STATION, "annex");
    // The reply reports success, yet its station map is empty. That alone must not count as a
    // purchase: the current station stays and no PURCHASED follows.
    game.answer(R"({"ok": true, "data": {"done": true, "results": [[{"module": "shop", "success": true,
        "data": {"buy_station": {"station": {}}}}]]}})");
    EXPECT_EQ(game.stations()->currentStationUid(), TestGame::MAIN_STATION);
    EXPECT_THAT(game.takeEvents(), IsEmpty());
    EXPECT_THAT(game.gui()->progressDialogs, SizeIs(1));
}

} // namespace
} // namespace duzeva::game
