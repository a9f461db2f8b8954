/*
 * Covers four message flows: hints chosen by level and priority, the news screen on its timer, the
 * cross promotion offer and the answers of the rate box. Each fixture has its own game, which the
 * tests drive by events, by server data or by moving the clock before they read the recorded
 * events, tasks, popups, screens and opened addresses. Events are seen for the types passed to
 * record(), and the take calls empty what they return, so a check covers what happened since the
 * previous one.
 */
#include "game/controller/messages/MessageCommands.h"
#include "game/controller/results/ResponseData.h"
#include "game/controller/results/ResultRoutes.h"
#include "game/core/MaterialId.h"
#include "game/core/ObjectType.h"
#include "game/model/gui/PopupId.h"
#include "game/model/gui/ScreenName.h"
#include "game/model/messages/AdaptiveMessagingModel.h"
#include "game/model/messages/MessageEvents.h"
#include "game/model/messages/MessageViewData.h"
#include "game/model/player/CrossPromoOffer.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/settings/GameSettingId.h"
#include "game/services/messages/WhatsNewService.h"
#include "host/testing/FakeSystem.h"
#include "runtime/Json.h"
#include "support/game/model/TestGame.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using namespace testing;

/// A player at level 5 whose list of unread hints names "7" once.
class Hints : public Test {
protected:
    Hints() {
        // Rows are id, first level and last level, both included: at level 5, hints 7 (1 to 5), 3
        // (5 to 9) and 5 (2 to 8) fit, while 4 (6 to 9) does not.
        const int levels[][3] = {{7, 1, 5}, {3, 5, 9}, {5, 2, 8}, {4, 6, 9}};
        for (const auto& [id, from, to] : levels) {
            game.definitions.add(ObjectType::AMS_MESSAGE, {{"id", id}, {"level_from", from}, {"level_to", to}});
        }
        game.initialData.set("ams_message", "7,3");
        game.start();
        game.player()->setLevel(5, 1000);
        model = game.get<AdaptiveMessagingModel>();
        game.record({AdaptiveMessagingEvent::SHOW_MESSAGE});
    }

    // Runs the command by hand, without the routing: its injected fields are filled first, then
    // the response is set as a success without error data.
    void receive(const char* entries) {
        const auto command = make<AdaptiveMessagingResponseCommand>();
        game.context->injectInto(command);
        command->response = make<ResponseData>(true, parseJson(entries), Value());
        command->execute();
    }

    void close(AdaptiveMessagingModelData* message) {
        game.dispatch(make<AdaptiveMessagingEvent>(AdaptiveMessagingEvent::SEND_DONE_TO_SERVER, message));
    }

    TestGame game;
    Ref<AdaptiveMessagingModel> model;
};

TEST_F(Hints, ComeOutByPriorityWithinTheirLevelsAndAreReportedReadOnce) {
    // Of the two entries for "5" the one without text is not shown, and "4" falls outside the
    // level, which leaves three; priorities 7, 5 and 3 give the order, whatever order the entries
    // came in.
    receive(R"([{"id": 7, "priority": 7, "text": "Seven"}, {"id": "3", "priority": 3, "text": "Three"},
               {"id": "5", "priority": "5"}, {"id": "4", "priority": 9, "text": "Too early"},
               {"id": "5", "priority": 5, "text": "Five"}])");
    EXPECT_THAT(game.takeEvents(), ElementsAre(AdaptiveMessagingEvent::SHOW_MESSAGE));

    std::vector<Ref<AdaptiveMessagingModelData>> shown;
    // The loop can end only because getMessage(true) takes out the message it returns.
    while (!model->isDataEmpty()) {
        shown.push_back(model->getMessage(true));
    }
    ASSERT_THAT(shown, SizeIs(3));
    EXPECT_EQ(shown[0]->text, "Seven");
    EXPECT_EQ(shown[0]->id, "7");
    EXPECT_EQ(shown[1]->text, "Five");
    EXPECT_EQ(shown[2]->text, "Three");
    EXPECT_FALSE(model->removeMessage());

    // Closing "7" again sends nothing, as it has already left the unread list, and "5" was not in
    // "7,3" to begin with, so a single task goes out.
    close(shown[0]);
    close(shown[0]);
    close(shown[1]);
    EXPECT_THAT(game.takeTasks(), ElementsAre(R"(adaptive_messaging/mark_as_read {"message_id":"7"})"));
    EXPECT_FALSE(game.player()->isAdaptiveMesageAvailableToShow("7"));
}

TEST_F(Hints, AnAnswerWithoutHintsStillAsksTheBoxToLook) {
    receive("[]");
    receive("null");
    EXPECT_THAT(game.takeEvents(),
                ElementsAre(AdaptiveMessagingEvent::SHOW_MESSAGE, AdaptiveMessagingEvent::SHOW_MESSAGE));
    EXPECT_TRUE(model->isDataEmpty());
}

TEST_F(Hints, TheServersResultsReachTheirHandlers) {
    // Only the registered keys are looked at here; no handler runs.
    const auto routes = game.get<ResultRoutes>();
    EXPECT_THAT(routes->routesOf("adaptive_messaging"),
                Contains(Field(&ResultRoutes::Route::key, "adaptive_messaging")));
    EXPECT_THAT(routes->routesOf("whats_new"), Contains(Field(&ResultRoutes::Route::key, "get_info")));
    EXPECT_THAT(routes->routesOf("video_reward"), Contains(Field(&ResultRoutes::Route::key, "get_status")));
}

/// Price rows 11 and 12 exist; the player looks at the station.
class WhatsNew : public Test {
protected:
    WhatsNew() {
        for (const int id : {11, 12}) {
            game.definitions.add(ObjectType::PRICE, {{"id", id}});
        }
        game.start();
        service = game.get<WhatsNewService>();
        game.record({WhatsNewEvent::SHOW, WhatsNewEvent::GET_INFO});
    }

    TestGame game;
    Ref<WhatsNewService> service;
};

TEST_F(WhatsNew, ShowsOnceWhileTheStationIsInViewAndAsksAgainWhenItsTimeHasCome) {
    // next_time is in seconds while serverTime() is in milliseconds, hence the division.
    const double inAMinute = game.serverTime() / 1000 + 60;
    // "99" has no price row and is left out, so two of the three items remain.
    service->init(Value::map({{"items", "11,99,12"}, {"next_time", inAMinute}}));
    EXPECT_THAT(service->getNewItems(), SizeIs(2));
    game.gui()->screens.push_back({ScreenName::WHATS_NEW, nullptr, nullptr});
    game.advance(WhatsNewService::TRIGGER_INTERVAL);
    EXPECT_THAT(game.takeEvents(), IsEmpty());

    game.gui()->screens.clear();
    // Three intervals pass but the screen appears once, and showing it reports the news as seen.
    game.advance(3 * WhatsNewService::TRIGGER_INTERVAL);
    EXPECT_THAT(game.takeEvents(), ElementsAre(WhatsNewEvent::SHOW));
    EXPECT_THAT(game.gui()->screens, ElementsAre(Field(&RecordingGUI::Opening::id, ScreenName::WHATS_NEW)));
    EXPECT_THAT(game.takeTasks(), ElementsAre("player/whats_new_seen null"));

    // This goes past next_time, which makes the service ask for new data and leaves it without a
    // new item.
    game.advance(60'000);
    EXPECT_THAT(game.takeEvents(), ElementsAre(WhatsNewEvent::GET_INFO));
    EXPECT_FALSE(service->hasNewItem());
    EXPECT_THAT(game.takeTasks(), ElementsAre("whats_new/get_info null"));
}

/// An offer of the test group, valid from 1700000000 s for a day, at the page https://promo.example.
class CrossPromo : public Test {
protected:
    // The tests count in milliseconds, whereas the offer's JSON carries seconds, so offer()
    // divides by 1000.
    static constexpr double FROM_MS = 1'700'000'000'000;
    static constexpr double TO_MS = FROM_MS + 86'400'000;

    CrossPromo() {
        game.start();
        game.record({"CROSS_PROMO_CHANGED"});
    }

    void offer(const char* group) {
        game.player()->setCrossPromoOffer(make<CrossPromoOffer>(parseJson(fmt::format(
            R"({{"cross_promo_def": {{"id": "9", "valid_from": {}, "valid_to": {}}}, "player_group": "{}",
                "message": {{"url": "https://promo.example"}}}})",
            FROM_MS / 1000, TO_MS / 1000, group))));
    }

    // Clears the popups first, so the result speaks for this one request and not for an earlier
    // popup.
    bool showOpens(double serverTimeMs) {
        game.setServerTime(serverTimeMs);
        game.gui()->popups.clear();
        game.dispatch(make<CrossPromoEvent>(CrossPromoEvent::SHOW));
        return !game.gui()->popups.empty();
    }

    void claim(const std::string& url) { game.dispatch(make<CrossPromoEvent>(CrossPromoEvent::CLAIM, url)); }

    // Declared before the game, so the fake system is in place before the game is built and
    // outlives it.
    host::Installed<host::FakeSystem> system;
    TestGame game;
};

TEST_F(CrossPromo, ShowsOnlyToTheTestGroupWithinTheOffersWindow) {
    EXPECT_FALSE(showOpens(FROM_MS)) << "no offer";
    offer("test");
    // The window includes its first millisecond and excludes its end: FROM_MS opens the popup,
    // FROM_MS - 1 and TO_MS do not.
    EXPECT_TRUE(showOpens(FROM_MS));
    EXPECT_THAT(game.gui()->popups, ElementsAre(Field(&RecordingGUI::Opening::id, PopupId::CROSS_PROMO)));
    EXPECT_EQ(cast<CrossPromoViewData>(game.gui()->popups[0].data)->url, "https://promo.example");
    EXPECT_FALSE(showOpens(FROM_MS - 1));
    EXPECT_FALSE(showOpens(TO_MS));
    offer("control");
    EXPECT_FALSE(showOpens(FROM_MS));
}

TEST_F(CrossPromo, AControlGroupsOfferIsTrackedAsPresentedWhateverItsWindow) {
    // The time is past the end of the window, yet the control offer is tracked; the test offer and
    // the removal add no further event.
    game.setServerTime(TO_MS + 1);
    offer("control");
    offer("test");
    game.player()->setCrossPromoOffer(nullptr);
    ASSERT_THAT(game.tracking()->events, SizeIs(1));
    EXPECT_EQ(game.tracking()->events[0].first, "crosspromo");
    EXPECT_EQ(toJson(game.tracking()->events[0].second),
              R"({"action":"presented","group":"control","crosspromo_id":"9"})");
}

TEST_F(CrossPromo, AClaimRemovesTheOfferAndOpensOnlyWebPages) {
    offer("test");
    claim("https://promo.example/get");
    EXPECT_EQ(game.player()->crossPromoOffer(), nullptr);
    EXPECT_THAT(system.openedUrls, ElementsAre("https://promo.example/get"));
    EXPECT_FALSE(showOpens(FROM_MS));

    // An address that is not opened still uses up the offer; the count of one below is the page
    // from the first claim.
    offer("test");
    claim("file:///etc/passwd");
    EXPECT_EQ(game.player()->crossPromoOffer(), nullptr);
    offer("test");
    claim("");
    EXPECT_EQ(game.player()->crossPromoOffer(), nullptr);
    EXPECT_THAT(system.openedUrls, SizeIs(1));
}

/// The rate box's gift from the setting "rate_box_reward".
class RateBoxAnswers : public Test {
protected:
    TestGame game;

    void start(const char* gift) {
        game.definitions.setting(GameSettingId::RATE_BOX_REWARD, gift);
        game.start();
    }

    void answer(const char* state, const char* action) {
        game.dispatch(make<RateBoxEvent>(RateBoxEvent::RATEBOX_ACTION, state, action));
    }
};

TEST_F(RateBoxAnswers, EveryAnswerGoesToTheServerInOrderAndCollectGrantsTheGift) {
    start(R"({"object_def_type": "material", "object_def_id": "2", "amount": 5})");
    const double gems = game.amount(MaterialId::GEM);
    // Gems are read again after each of the first two answers, which ties the 5 to "collect"
    // rather than to answering as such.
    answer("default", "yes_i_like_it");
    EXPECT_EQ(game.amount(MaterialId::GEM), gems);
    answer("gift", "collect");
    EXPECT_EQ(game.amount(MaterialId::GEM), gems + 5);
    answer("rate", "dont_ask_again");
    EXPECT_THAT(game.takeTasks(),
                ElementsAre(R"(notification/rate_box_response {"state":"default","action":"yes_i_like_it"})",
                            R"(notification/rate_box_response {"state":"gift","action":"collect"})",
                            R"(notification/rate_box_response {"state":"rate","action":"dont_ask_again"})"));
}

class RateBoxGifts : public RateBoxAnswers, public WithParamInterface<const char*> {};

TEST_P(RateBoxGifts, ThatAreNoMaterialOrNameNoneAddNothingButAreReported) {
    start(GetParam());
    const double gems = game.amount(MaterialId::GEM);
    answer("gift", "collect");
    EXPECT_EQ(game.amount(MaterialId::GEM), gems);
    EXPECT_THAT(game.takeTasks(), SizeIs(1));
}

// Three kinds of unusable gift: a type other than material, a material without an id, and text
// that does not parse.
INSTANTIATE_TEST_SUITE_P(Settings, RateBoxGifts,
                         Values(R"({"object_def_type": "locomotive", "object_def_id": "2", "amount": 5})",
                                R"({"object_def_type": "material", "amount": 5})", "not json"));

} // namespace
} // namespace duzeva::game
