/*
 * Drives the station's popups and the what's-new screen through the sample game: a server answer,
 * a model or a direct call opens one, its buttons are fired, and the results are read from the
 * view, the materials, the events, the server tasks, the shares and the opened addresses. Each
 * case must call startOn before anything else. Events and tasks pile up until they are taken, so
 * many cases take them once just to drop what came before the step under check. Each case runs in
 * the tablet and the phone layout.
 */
#include "../NotedWebViews.h"
#include "../dialogs/GameDialogsFixture.h"
#include "game/core/CoreConfig.h"
#include "game/core/MaterialId.h"
#include "game/core/ObjectType.h"
#include "game/core/auth/IUserInfo.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/MaterialDefinition.h"
#include "game/definitions/MaterialsCollection.h"
#include "game/definitions/PriceDefinition.h"
#include "game/definitions/WagonDefinition.h"
#include "game/model/friends/FriendViewData.h"
#include "game/model/gui/PopupId.h"
#include "game/model/gui/ScreenName.h"
#include "game/model/items/BaseItemDTO.h"
#include "game/model/messages/MessageEvents.h"
#include "game/model/messages/MessageViewData.h"
#include "game/model/messages/WebMessagesService.h"
#include "game/model/purchases/PurchaseEvents.h"
#include "game/model/rewards/DailyRewardDTO.h"
#include "game/model/rewards/RewardEvents.h"
#include "game/model/rewards/TimedRewardModel.h"
#include "game/model/shop/ShopEvents.h"
#include "game/model/storage/IStorageModel.h"
#include "game/model/storage/StorageItemVO.h"
#include "game/services/messages/WhatsNewService.h"
#include "game/view/messages/CrossPromoViewController.h"
#include "game/view/messages/RateBoxControllerZentile.h"
#include "game/view/messages/WhatsNewScreenController.h"
#include "game/view/popups/DailyRewardControllerZentile.h"
#include "game/view/popups/TimedRewardController.h"
#include "game/view/shop/ShopItemRendererViewControllerZentile.h"
#include "runtime/Json.h"
#include "support/game/controller/ServerAnswer.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/NestedView.h"
#include "ui/control/button/ToggleButton.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListRenderer.h"
#include "ui/view/View.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <functional>
#include <iostream>

namespace duzeva::game {
namespace {

using namespace testing;

/// The sample game with the real popups over the station's HUD, on the tablet or the phone.
class SidePopups : public GameDialogs, public WithParamInterface<bool> {
protected:
    // The fixture starts nothing by itself. The main screen is shown first, since the popups open
    // over it.
    void startOn(bool phone) {
        start(phone, phone ? 1560 : 1280, phone ? 720 : 800, registerWithStandInHud);
        gameGui->showViewScreen(ScreenName::MAIN_UI);
        settle(2);
    }

    // Null once the popup has closed, which the cases use as their check for it. The helpers below
    // dereference it, so they need an open popup.
    Ref<BaseViewController> popup() const { return as<BaseViewController>(root->popups()->currentController()); }

    std::string text(const std::string& id) const { return popup()->mainView()->component<ui::IHaveText>(id)->text(); }

    void pressOnPopup(const std::string& id) {
        // Fires the button's signal directly, without a pointer. A button that is hidden in the
        // current state can therefore be pressed too, and the controller itself has to ignore it.
        popup()->mainView()->component<ui::IHaveInteraction>(id)->onTriggered().dispatch();
        settle(2);
    }

    void screenshotOf(const std::string& name) {
        // Lets the pictures load and the view lay them out before the screen is read.
        content->settle();
        settle(2);
        std::cout << "screenshot: " << screenshot(name + (GetParam() ? "-phone" : "-tablet")).string() << "\n";
    }

    /// The server's daily reward of the sample run, on its day `counter` (from 0).
    void offerDailyReward(int counter) {
        // The text is a format string, so each doubled brace stands for one, and the counter is
        // the only value filled in. The timestamp is sent as a string, as a case below relies on
        // when it compares it with a number.
        respond(game, fmt::format(R"([{{"module": "daily_reward", "success": true, "data": {{"daily_reward": {{
            "counter": {}, "timestamp": "1700000123", "schema": {{
            "1": {{"id": "1", "amount": 100}}, "2": {{"id": "5", "amount": 20}}, "3": {{"id": "whistle", "amount": 2}},
            "4": {{"id": "xp", "amount": 25}}, "5": {{"id": "6", "amount": 20}}, "6": {{"id": "2", "amount": 3}}}}}}}}}}])",
                                  counter));
        settle(2);
    }

    // The server's clock counts in milliseconds and the reward's time in seconds.
    double serverSeconds() const { return game.serverTime() / 1000; }

    // The model wants the moment at which the reward is ready, so the delay is added to the
    // server's present time. A negative delay gives a reward that is ready already.
    void holdTimedReward(double readyInSeconds, const char* type = "wagon", const char* id = "4", int amount = 2) {
        game.get<TimedRewardModel>()->initWith(parseJson(fmt::format(
            R"({{"available_time": {}, "reward_collected": false,
                "reward": {{"object_def_type": "{}", "object_def_id": "{}", "amount": {}}}}})",
            serverSeconds() + readyInSeconds, type, id, amount)));
    }

    /// The countdown's digits, or its unit of hours.
    std::string clock(const char* label = nullptr) const {
        // The digits sit in a nested view with ids of its own, so they are not found on the
        // popup's main view.
        const auto nested = popup()->mainView()->component<ui::NestedView>("cfcCountdown");
        if (label) {
            return nested->component<ui::IHaveText>(label)->text();
        }
        std::string shown;
        for (const char* digit : {"lblH0", "lblH1", "lblM0", "lblM1", "lblS0", "lblS1"}) {
            // Hours, minutes and seconds are joined without separators: 25 hours, 1 minute and 1
            // second read "250101".
            shown += nested->component<ui::IHaveText>(digit)->text();
        }
        return shown;
    }
};

TEST_P(SidePopups, TheDailyRewardMarksTodayCaptionsEveryDayAndGrantsTodaysRewardOnce) {
    startOn(GetParam());
    // Names the event types that takeEvents will report.
    game.record({DailyRewardEvent::SHOWED});
    offerDailyReward(1);
    ASSERT_TRUE(as<DailyRewardControllerZentile>(popup()));
    // The counter starts at 0 and the states at 1, so counter 1 selects DAY2.
    EXPECT_EQ(popup()->mainView()->currentState(), "DAY2");
    std::vector<std::string> captions;
    std::vector<std::string> amounts;
    for (int day = 1; day <= 6; ++day) {
        captions.push_back(text(fmt::format("lblDay{}", day)));
        amounts.push_back(text(fmt::format("lblDay{}Count", day)));
    }
    EXPECT_THAT(captions, ElementsAre("Day 1", "Day 2", "Day 3", "Day 4", "Day 5", "Day 6+"));
    EXPECT_THAT(amounts, ElementsAre("100", "20", "2", "25", "20", "3"));
    EXPECT_FALSE(popup()->mainView()->component<ui::ToggleButton>("btnCheck")->selected());
    screenshotOf("daily-reward");

    const double wood = game.amount(MaterialId::WOOD);
    // Drops the tasks of the start, so that the check below sees just what collecting sends.
    game.takeTasks();
    const auto collect = popup()->mainView()->component<ui::IHaveInteraction>("btnCollect");
    // Both taps are fired before anything settles, so the second reaches a popup that has not yet
    // gone. It must neither grant the reward nor send the task again: wood rises by 20 and not by
    // 40.
    collect->onTriggered().dispatch();
    collect->onTriggered().dispatch();
    settle(2);
    EXPECT_THAT(game.takeEvents(), ElementsAre(DailyRewardEvent::SHOWED)) << "a second tap reports nothing";
    EXPECT_EQ(game.amount(MaterialId::WOOD), wood + 20);
    EXPECT_THAT(game.takeTasks(), ElementsAre("daily_reward/update null"));
    EXPECT_FALSE(popup());
    // The toggle was left off, so nothing is shared.
    EXPECT_THAT(shares->shares, IsEmpty());
}

TEST_P(SidePopups, ACollectWithTheToggleSharesFirstAndTheBackKeyReportsNothing) {
    startOn(GetParam());
    game.record({DailyRewardEvent::SHOWED});
    // Opened directly with a run of one reward, which a server answer of six days cannot show. Day
    // 0 uses the state "default" and not "DAY1", and slots without a reward get an empty amount.
    gameGui->showPopupWindow(PopupId::DAILY_REWARD,
                             make<DailyRewardDTO>(0, std::vector<Value>{parseJson(
                                                         R"({"id": "1", "objectTypeId": "material",
                                                             "materialId": "1", "amount": 100})")}));
    settle(2);
    EXPECT_EQ(popup()->mainView()->currentState(), "default");
    EXPECT_EQ(text("lblDay2Count"), "") << "a slot past a short run stays empty";
    back();
    EXPECT_FALSE(popup());
    // The event belongs to collecting: neither showing the popup nor the back key reports it.
    EXPECT_THAT(game.takeEvents(), IsEmpty());

    offerDailyReward(0);
    game.takeTasks();
    // The toggle is read when the reward is collected, so it has to be set before the button is
    // pressed.
    popup()->mainView()->component<ui::ToggleButton>("btnCheck")->setSelected(true);
    pressOnPopup("btnCollect");
    ASSERT_THAT(shares->shares, SizeIs(1));
    EXPECT_EQ(shares->shares[0].type, "daily_reward");
    EXPECT_EQ(toJson(shares->shares[0].data), R"({"id":1})");
    // The server's string "1700000123" has become a number on its way into the share.
    EXPECT_EQ(shares->shares[0].timestampSec, 1700000123);
    EXPECT_THAT(game.takeEvents(), ElementsAre(DailyRewardEvent::SHOWED));
    EXPECT_THAT(game.takeTasks(), ElementsAre("daily_reward/update null"));
}

TEST_P(SidePopups, ADayOutsideTheRunSelectsNoStateAndClosingReportsNothing) {
    startOn(GetParam());
    game.record({DailyRewardEvent::SHOWED});
    offerDailyReward(1);
    pressOnPopup("btnClose");
    // Empties the list, so that the last check covers the second showing alone.
    game.takeEvents();
    // Sets the received mark back to false before the server offers a reward a second time.
    game.player()->setDailyRewardReceived(false);
    // Counter 7 lies past the six days of the run. No state fits it, and as the view is kept
    // between showings, DAY2 from the first offer remains.
    offerDailyReward(7);
    EXPECT_EQ(popup()->mainView()->currentState(), "DAY2") << "the last showing's state stays";
    pressOnPopup("btnClose");
    EXPECT_THAT(game.takeEvents(), IsEmpty());
    EXPECT_FALSE(popup());
}

TEST_P(SidePopups, TheTimedRewardCountsDownInHoursAndTurnsCompletedOnTheCutSecond) {
    startOn(GetParam());
    serveBuilt("gui/timed-reward-ribbon.png");
    serveThumb(game.definition<WagonDefinition>("4"));
    // 90061 seconds are 25 * 3600 + 60 + 1. The countdown has no days, so the hours run on past 24
    // and the digits read 25, 01 and 01.
    holdTimedReward(90061);
    gameGui->showPopupWindow(PopupId::TIMED_REWARD);
    settle(2);
    ASSERT_TRUE(as<TimedRewardController>(popup()));
    EXPECT_EQ(popup()->mainView()->currentState(), "default");
    EXPECT_EQ(clock(), "250101");
    EXPECT_EQ(text("lblLocomotiveName"), "Mail van");
    EXPECT_EQ(clock("lblTime1"), "hours");
    screenshotOf("timed-reward");
    pressOnPopup("btnClose");

    // The fraction is cut and not rounded: 1.9 seconds show as 1. One second later 0.9 is left,
    // which cuts to 0, and the popup turns completed although the exact time has not quite come.
    holdTimedReward(1.9);
    gameGui->showPopupWindow(PopupId::TIMED_REWARD);
    settle(2);
    EXPECT_EQ(clock(), "000001");
    // The server's clock is moved by hand, and the run after it gives the popup the time to
    // notice.
    game.setServerTime(game.serverTime() + 1000);
    run(1000);
    EXPECT_EQ(popup()->mainView()->currentState(), "COMPLETED");
    screenshotOf("timed-reward-completed");

    game.takeTasks();
    pressOnPopup("btnCollect");
    // The wagon goes into the player's storage and not onto the station. Both counts start from
    // nothing here, so each equals the reward's amount of 2.
    const auto stored = game.storage()->getStorageItem(ObjectType::PLAYER, ObjectType::WAGON, "4");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->amountInStorage(), 2);
    EXPECT_EQ(stored->amountForGems(), 2);
    EXPECT_THAT(game.takeTasks(), ElementsAre("timed_reward/add_to_storage null"));
    // Collecting also clears the model, so the same reward cannot be collected a second time.
    EXPECT_FALSE(game.get<TimedRewardModel>()->hasTimedReward());
    EXPECT_FALSE(popup());
}

TEST_P(SidePopups, TheTimedLocomotiveStacksEachOfItsAttributeRowsBelowTheLast) {
    startOn(GetParam());
    serveThumb(game.definition<LocomotiveDefinition>("2"));
    holdTimedReward(3600, "locomotive", "2", 1);
    gameGui->showPopupWindow(PopupId::TIMED_REWARD);
    settle(2);
    const auto rows = popup()->mainView()->component<ui::ICanHaveChildren>("grpAttributes");
    std::vector<Ref<ui::IBaseControl>> shown;
    for (int i = 0; i < rows->numChildren(); ++i) {
        // A hidden row may keep an old position, so only the visible ones are compared.
        if (const auto row = rows->getChildAt(i); row && row->visible()) {
            shown.push_back(row);
        }
    }
    // Without a lower bound the loop below would pass with no rows at all.
    ASSERT_GE(shown.size(), 4u) << "profit, power, slots, tax and trip experience";
    for (std::size_t i = 1; i < shown.size(); ++i) {
        // A gap between two rows is allowed, an overlap is not.
        EXPECT_GE(shown[i]->y(), shown[i - 1]->y() + shown[i - 1]->height()) << "row " << i;
    }
    screenshotOf("timed-reward-locomotive");
}

TEST_P(SidePopups, ARewardThatTheContentDoesNotKnowShowsItsIdAndCanStillBeCollected) {
    startOn(GetParam());
    // The reward became ready a minute ago, so the popup opens completed without any countdown.
    // Its id has no definition, and the name falls back to the id itself.
    holdTimedReward(-60, "wagon", "999", 1);
    gameGui->showPopupWindow(PopupId::TIMED_REWARD);
    settle(2);
    EXPECT_EQ(popup()->mainView()->currentState(), "COMPLETED");
    EXPECT_EQ(text("lblLocomotiveName"), "999");
    game.takeTasks();
    pressOnPopup("btnCollect");
    EXPECT_THAT(game.takeTasks(), ElementsAre("timed_reward/add_to_storage null"));
}

TEST_P(SidePopups, TheRateBoxAsksThenGivesItsGiftAndReportsEachAnswerInOrder) {
    startOn(GetParam());
    serveThumb(game.definition<MaterialDefinition>("2"));
    game.record({RateBoxEvent::RATEBOX_ACTION});
    gameGui->showPopupWindow(PopupId::RATE_BOX, make<RateBoxConfigZentile>("default"));
    settle(2);
    ASSERT_TRUE(as<RateBoxControllerZentile>(popup()));
    EXPECT_EQ(popup()->mainView()->currentState(), "default");
    // Read before the first answer, so that the check at the end would also notice gems granted
    // too early.
    const double gems = game.amount(MaterialId::GEM);
    pressOnPopup("btnConfirm");
    // The event comes with the first answer, while the popup stays open and changes to its gift.
    EXPECT_THAT(game.takeEvents(), ElementsAre(RateBoxEvent::RATEBOX_ACTION));
    ASSERT_TRUE(as<RateBoxControllerZentile>(popup()));
    EXPECT_EQ(popup()->mainView()->currentState(), "GIFT");
    EXPECT_EQ(text("lblAmount"), "5");
    screenshotOf("rate-box-gift");

    // The press reaches the controller whatever the state shows. It must change nothing here, and
    // the task list at the end has no entry for it either.
    pressOnPopup("btnCancel");
    EXPECT_EQ(popup()->mainView()->currentState(), "GIFT") << "the gift has no way but to be collected";
    pressOnPopup("btnConfirm");
    EXPECT_FALSE(popup());
    EXPECT_EQ(game.amount(MaterialId::GEM), gems + 5);
    // The tasks are taken only once, at the end, so their order is checked along with their
    // contents. They name the state in which the button was pressed, not the one that it led to.
    EXPECT_THAT(game.takeTasks(),
                ElementsAre(R"(notification/rate_box_response {"state":"default","action":"yes_i_like_it"})",
                            R"(notification/rate_box_response {"state":"gift","action":"collect"})"));
}

TEST_P(SidePopups, TheRateBoxLeadsToSupportOrTheStoreAndTheBackKeyEndsItSilently) {
    startOn(GetParam());
    game.record({RateBoxEvent::RATEBOX_ACTION});
    // The setter is not on the interface that the game hands out, hence the cast. {ID} is the
    // placeholder that the opened address must carry the player's id in.
    cast<CoreConfig>(game.get<ICoreConfig>())->setSupportUrl("https://help.example/ask?player={ID}");
    gameGui->showPopupWindow(PopupId::RATE_BOX, make<RateBoxConfigZentile>("default"));
    settle(2);
    pressOnPopup("btnCancel");
    EXPECT_EQ(popup()->mainView()->currentState(), "NOT_REALLY");
    screenshotOf("rate-box-not-really");
    pressOnPopup("btnConfirm");
    // Going to support opens the page and still leads on to the gift, so the popup is not closed
    // by it.
    EXPECT_THAT(host.system.openedUrls,
                ElementsAre("https://help.example/ask?player=" + game.get<IUserInfo>()->playerId()));
    EXPECT_EQ(popup()->mainView()->currentState(), "GIFT");
    back();
    EXPECT_FALSE(popup());
    EXPECT_THAT(game.takeEvents(), IsEmpty());

    // The config picks the first state: "rate" skips the question and begins at RATE.
    gameGui->showPopupWindow(PopupId::RATE_BOX, make<RateBoxConfigZentile>("rate"));
    settle(2);
    EXPECT_EQ(popup()->mainView()->currentState(), "RATE");
    screenshotOf("rate-box-rate");
    pressOnPopup("btnNever");
    EXPECT_FALSE(popup());
    // The one address is still the support page from before. The confirm below must bring the
    // count to two.
    EXPECT_THAT(host.system.openedUrls, SizeIs(1)) << "no store page";
    gameGui->showPopupWindow(PopupId::RATE_BOX, make<RateBoxConfigZentile>("rate"));
    settle(2);
    pressOnPopup("btnConfirm");
    EXPECT_THAT(host.system.openedUrls, SizeIs(2));
    // No tasks were taken earlier in this case, so a list of two also shows that the cancel, the
    // way to support and the back key sent no response.
    EXPECT_THAT(game.takeTasks(),
                ElementsAre(R"(notification/rate_box_response {"state":"rate","action":"dont_ask_again"})",
                            R"(notification/rate_box_response {"state":"rate","action":"rate"})"));
}

TEST_P(SidePopups, ThePromotionOffersTheBrowserOnTheDesktopAndReportsItsClose) {
    startOn(GetParam());
    const auto views = make<NotedViews>();
    views->supported = false;
    game.context->mapService<IHtmlViewFactory>(views);
    game.context->injectInto(game.get<IWebMessagesService>());
    // Both types are recorded, so the single event at the end also shows that closing does not
    // claim the offer.
    game.record({PromoOfferEvent::PROMO_OFFER_CLOSED, CrossPromoEvent::CLAIM});
    gameGui->showPopupWindow(PopupId::CROSS_PROMO, make<CrossPromoViewData>("https://promo.example/play"));
    settle(3);
    ASSERT_TRUE(as<CrossPromoViewController>(popup()));
    expectThePagesStandIn(*popup());
    screenshotOf("cross-promo");
    pressOnPopup("btnOpenExternal");
    EXPECT_THAT(host.system.openedUrls, ElementsAre("https://promo.example/play"));
    pressOnPopup("btnClose");
    EXPECT_THAT(game.takeEvents(), ElementsAre(PromoOfferEvent::PROMO_OFFER_CLOSED));
    EXPECT_FALSE(popup());
}

TEST_P(SidePopups, ThePromotionsPageClaimsTheOfferWhenItNavigatesToAWebPageOnly) {
    startOn(GetParam());
    const auto views = make<NotedViews>();
    game.context->mapService<IHtmlViewFactory>(views);
    game.context->injectInto(game.get<IWebMessagesService>());
    game.record({PromoOfferEvent::PROMO_OFFER_CLOSED, CrossPromoEvent::CLAIM});
    struct Showing {
        const char* page;
        const char* location;
    };
    // Each showing loads its own page, and a page that leads anywhere but to the web claims but opens nothing.
    for (const Showing& showing : {Showing{"https://promo.example/play", "file:///etc/passwd"},
                                   Showing{"https://promo.example/again", "https://promo.example/store"}}) {
        const char* location = showing.location;
        gameGui->showPopupWindow(PopupId::CROSS_PROMO, make<CrossPromoViewData>(showing.page));
        settle(3);
        ASSERT_FALSE(views->views.empty());
        // The last view is the one made for this showing. Its list holds one page, so a page left
        // from the showing before would be noticed.
        EXPECT_THAT(views->views.back()->loaded, ElementsAre(showing.page));
        views->views.back()->moveTo(location);
        settle(2);
        EXPECT_FALSE(popup()) << location;
        EXPECT_THAT(game.takeEvents(), ElementsAre(CrossPromoEvent::CLAIM)) << location;
    }
    EXPECT_THAT(host.system.openedUrls, ElementsAre("https://promo.example/store"));
}

TEST_P(SidePopups, WhatsNewShowsTheDaysListBuysIntoStorageAndStampsOnlyTheBoughtTile) {
    startOn(GetParam());
    const auto service = game.get<WhatsNewService>();
    // The ids are given as one string separated by commas, and the list must keep their order.
    service->init(parseJson(R"({"items": "24,34,11", "next_time": 0})"));
    gameGui->showViewScreen(ScreenName::WHATS_NEW);
    settle(3);
    const auto screen = as<WhatsNewScreenController>(root->screens()->currentController());
    ASSERT_TRUE(screen);
    const auto list = screen->mainView()->component<ui::ListControl>("listItems");
    // Asks the list for its data provider at each call, so the same function also serves the
    // second showing below.
    const auto priceIds = [&] {
        std::vector<std::string> ids;
        for (int i = 0; i < list->dataProvider()->length(); ++i) {
            ids.push_back(cast<BaseItemDTO>(list->dataProvider()->getItemAt(i).asObject())->priceId());
        }
        return ids;
    };
    EXPECT_THAT(priceIds(), ElementsAre("24", "34", "11"));
    screenshotOf("whats-new");

    std::vector<std::string> redrawn;
    // Collects the keys of the tiles that are told to redraw, in the order of the signals.
    screen->onUpdatedSignal().add(unowned([&](std::string key) { redrawn.push_back(key); }));
    std::vector<bool> buildableToStorage;
    game.context->dispatcher()->addEventListener(
        ShopEvent::REQUESTED_BUY_ITEM, unowned([&](core::DispatcherEvent* event) {
            buildableToStorage.push_back(cast<ShopEvent>(event)->buildableToStorage);
        }));
    // Calls the handler with the first item instead of pressing its tile. The flag noted by the
    // listener above says that the purchase goes to the storage.
    screen->onItemBuyTriggered(cast<BaseItemDTO>(list->dataProvider()->getItemAt(0).asObject()));
    EXPECT_THAT(buildableToStorage, ElementsAre(true));
    // The purchase is announced by hand. The signal goes out for all three tiles, twice each,
    // although one item was bought; which tile gets its stamp is decided by the tile, as the check
    // below shows.
    game.dispatch(make<ShopEvent>(ShopEvent::PURCHASED, "24", "player"));
    EXPECT_THAT(redrawn, ElementsAre("building2", "decoration2", "wagon2", "building2", "decoration2", "wagon2"));
    std::vector<bool> stamps;
    for (const auto& renderer : list->getRendererPool()) {
        const auto tile = as<ShopItemRendererViewControllerZentile>(renderer->getController().get());
        // The pool may also hold renderers without an item. They are passed over, so the stamps
        // line up with the three items.
        if (tile && tile->item()) {
            stamps.push_back(tile->isStampShown());
        }
    }
    EXPECT_THAT(stamps, ElementsAre(true, false, false));
    screen->actionResponder()->close();
    settle(2);

    // Five digits of gold still leave room for the townhouse's two other materials in its price's tooltip.
    game.materials()->addMaterial(ObjectType::PLAYER, MaterialId::GOLD, 12345 - game.amount(MaterialId::GOLD));
    service->init(parseJson(R"({"items": "26,36,13", "next_time": 0})"));
    gameGui->showViewScreen(ScreenName::WHATS_NEW);
    settle(3);
    EXPECT_EQ(root->screens()->currentController(), screen) << "the kept screen shows the day's list";
    EXPECT_THAT(priceIds(), ElementsAre("26", "36", "13"));

    // The townhouse's price names three materials: the tooltip shows how much of each the player holds, side by side.
    Ref<ui::IView> townhouse;
    // Found by its caption, so the check does not depend on the order of the pool.
    for (const auto& renderer : list->getRendererPool()) {
        if (renderer->view()->component<ui::IHaveText>("lblCaption")->text() == "Townhouse") {
            townhouse = renderer->view();
        }
    }
    ASSERT_TRUE(townhouse);
    // The tooltip reacts to the pointer resting on the buy button, which lies in a nested view of
    // the tile.
    townhouse->component<ui::NestedView>("cfcBuyForMaterial")
        ->component<ui::IHaveInteraction>("btnBuy")
        ->onMouseOver()
        .dispatch();
    settle(2);
    const auto held = townhouse->component<ui::ICanHaveChildren>("grpMaterials");
    // Finds the amount as the first child of the row that can hold text. A row without one gives
    // an empty Ref, which the loop below would dereference.
    const auto amountOf = [](const Ref<ui::IBaseControl>& row) {
        const auto parts = cast<ui::ICanHaveChildren>(row);
        for (int i = 0; i < parts->numChildren(); ++i) {
            if (const auto text = as<ui::IHaveText>(parts->getChildAt(i))) {
                return text;
            }
        }
        return Ref<ui::IHaveText>();
    };
    ASSERT_EQ(held->numChildren(), 3);
    for (int i = 0; i < held->numChildren(); ++i) {
        const auto row = held->getChildAt(i);
        // The row's right edge must stay within the group, or the last material would stick out of
        // the tooltip.
        EXPECT_LE(row->x() + row->width(), as<ui::IBaseControl>(held)->width()) << "row " << i;
        const auto amount = amountOf(row);
        // A label narrower than its text would cut digits off, so the measured text has to fit in.
        EXPECT_GE(as<ui::IBaseControl>(amount)->width(), amount->textWidth()) << amount->text();
    }
    EXPECT_EQ(amountOf(held->getChildAt(0))->text(), "12 345");
}

TEST_P(SidePopups, TheNewFriendsWelcomeListsItsMaterialsInOrderAZeroIncluded) {
    startOn(GetParam());
    const auto welcome = make<MaterialsCollection>();
    // The order in which the materials are added is the order of the rows, and the amount of 0
    // must not drop its row.
    welcome->addMaterial(MaterialId::WOOD, 1500);
    welcome->addMaterial(MaterialId::GOLD, 0);
    welcome->addMaterial("6", 20);
    gameGui->showPopupWindow(PopupId::NEW_FRIEND_REWARD, make<NewFriendRewardDTO>(welcome));
    settle(3);
    std::vector<std::string> rows;
    const auto list = popup()->mainView()->component<ui::ListControl>("listNewFriendItems");
    for (const auto& renderer : list->getRendererPool()) {
        // Renderers in the pool can be hidden, and those are not rows that the player sees.
        if (renderer->view()->visible()) {
            rows.push_back(renderer->view()->component<ui::IHaveText>("lblAmount")->text() + " " +
                           renderer->view()->component<ui::IHaveText>("lblCaption")->text());
        }
    }
    EXPECT_THAT(rows, ElementsAre("1 500 Wood", "0 Gold", "20 Nails"));
    screenshotOf("new-friend-reward");
    pressOnPopup("btnCollect");
    EXPECT_FALSE(popup());

    const auto unknown = make<MaterialsCollection>();
    unknown->addMaterial("99", 3);
    gameGui->showPopupWindow(PopupId::NEW_FRIEND_REWARD, make<NewFriendRewardDTO>(unknown));
    settle(3);
    // The view was used for three rows before, and the single material now takes the first
    // renderer. With an empty pool, at would throw instead of reading past the end.
    const auto row = popup()->mainView()->component<ui::ListControl>("listNewFriendItems")->getRendererPool().at(0);
    EXPECT_EQ(row->view()->component<ui::IHaveText>("lblCaption")->text(), "99") << "a material the content lacks";
    pressOnPopup("btnClose");
    EXPECT_FALSE(popup());
}

TEST_P(SidePopups, MrZizesBonusIsSharedWithItsPublishTimeOnlyOnAToggledCollect) {
    startOn(GetParam());
    struct Step {
        bool toggled;
        const char* button;
    };
    // The three steps tell the two conditions apart: collecting without the toggle and closing
    // with it share nothing, and only the last step meets both. That is why one share is expected
    // after the loop.
    for (const Step& step : {Step{false, "btnCollect"}, Step{true, "btnClose"}, Step{true, "btnCollect"}}) {
        gameGui->showPopupWindow(PopupId::BILLS_TRAIN_BONUS, make<BillsTrainBonusDTO>(1700000456));
        settle(2);
        if (!step.toggled) {
            screenshotOf("bills-train-bonus");
        }
        // Set on every showing, to false as well, so that the choice of an earlier showing cannot
        // carry over.
        popup()->mainView()->component<ui::ToggleButton>("btnPublish")->setSelected(step.toggled);
        pressOnPopup(step.button);
        EXPECT_FALSE(popup()) << step.button;
    }
    ASSERT_THAT(shares->shares, SizeIs(1));
    EXPECT_EQ(shares->shares[0].type, "bonus_trains_bill");
    EXPECT_EQ(toJson(shares->shares[0].data), "{}");
    // The publish time given to the popup comes back unchanged as the share's time.
    EXPECT_EQ(shares->shares[0].timestampSec, 1700000456);
}

// The game opens these once for each thing that happens in it, when the server says, so no script opens them a
// hundred times. Opened here as their commands open them, a hundred more openings after the first leave nothing more
// behind.
TEST_P(SidePopups, AHundredMoreOpeningsOfThePopupsThatTheGameOpensOnceKeepNoMoreObjects) {
    startOn(GetParam());
    serveBuilt("gui/timed-reward-ribbon.png");
    serveThumb(game.definition<WagonDefinition>("4"));
    // The reward has more than a day left and is never collected, so each opening finds the same
    // countdown.
    holdTimedReward(90061);
    const auto welcome = make<MaterialsCollection>();
    welcome->addMaterial(MaterialId::WOOD, 1500);
    struct Case {
        const char* popupId;
        // A function and not a value, so that every opening gets data of its own, as from the
        // game. The timed reward takes none, because its popup reads the model.
        std::function<Ref<IViewData>()> data;
    };
    for (const Case& c :
         {Case{PopupId::TIMED_REWARD, [] { return Ref<IViewData>(); }},
          Case{PopupId::RATE_BOX, []() -> Ref<IViewData> { return make<RateBoxConfigZentile>("default"); }},
          Case{PopupId::NEW_FRIEND_REWARD, [&]() -> Ref<IViewData> { return make<NewFriendRewardDTO>(welcome); }},
          Case{PopupId::BILLS_TRAIN_BONUS, []() -> Ref<IViewData> { return make<BillsTrainBonusDTO>(1700000456); }}}) {
        SCOPED_TRACE(c.popupId);
        // The helper's text is empty when nothing has grown, and otherwise becomes part of the
        // failure message. The asserts inside leave just the lambda, not the whole case.
        EXPECT_EQ(risesOverReopenings([&] {
                      gameGui->showPopupWindow(c.popupId, c.data());
                      settle(2);
                      ASSERT_TRUE(popup());
                      // The back key closes without collecting, which would change the materials
                      // or the model between two openings.
                      back();
                      ASSERT_FALSE(popup());
                  }),
                  "");
    }
}

// Gives the cases the endings Tablet and Phone in place of an index, with the tablet first.
INSTANTIATE_TEST_SUITE_P(Layouts, SidePopups, Values(false, true),
                         [](const TestParamInfo<bool>& info) { return info.param ? "Phone" : "Tablet"; });

} // namespace
} // namespace duzeva::game
