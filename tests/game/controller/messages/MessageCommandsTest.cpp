#include "game/controller/messages/MessageCommands.h"
#include "game/controller/results/ResponseData.h"
#include "game/controller/results/ResultRoutes.h"
#include "game/core/ObjectType.h"
#include "game/model/gui/ScreenName.h"
#include "game/model/messages/AdaptiveMessagingModel.h"
#include "game/model/messages/MessageEvents.h"
#include "game/services/messages/WhatsNewService.h"
#include "runtime/Json.h"
#include "support/game/model/TestGame.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using namespace testing;

/// A player at level 5 whose list of unread hints names "7" once.
class Hints : public Test {
protected:
    Hints() {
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
    receive(R"([{"id": 7, "priority": 7, "text": "Seven"}, {"id": "3", "priority": 3, "text": "Three"},
               {"id": "5", "priority": "5"}, {"id": "4", "priority": 9, "text": "Too early"},
               {"id": "5", "priority": 5, "text": "Five"}])");
    EXPECT_THAT(game.takeEvents(), ElementsAre(AdaptiveMessagingEvent::SHOW_MESSAGE));

    std::vector<Ref<AdaptiveMessagingModelData>> shown;
    while (!model->isDataEmpty()) {
        shown.push_back(model->getMessage(true));
    }
    ASSERT_THAT(shown, SizeIs(3));
    EXPECT_EQ(shown[0]->text, "Seven");
    EXPECT_EQ(shown[0]->id, "7");
    EXPECT_EQ(shown[1]->text, "Five");
    EXPECT_EQ(shown[2]->text, "Three");
    EXPECT_FALSE(model->removeMessage());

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
    const double inAMinute = game.serverTime() / 1000 + 60;
    service->init(Value::map({{"items", "11,99,12"}, {"next_time", inAMinute}}));
    EXPECT_THAT(service->getNewItems(), SizeIs(2));
    game.gui()->screens.push_back({ScreenName::WHATS_NEW, nullptr, nullptr});
    game.advance(WhatsNewService::TRIGGER_INTERVAL);
    EXPECT_THAT(game.takeEvents(), IsEmpty());

    game.gui()->screens.clear();
    game.advance(3 * WhatsNewService::TRIGGER_INTERVAL);
    EXPECT_THAT(game.takeEvents(), ElementsAre(WhatsNewEvent::SHOW));
    EXPECT_THAT(game.gui()->screens, ElementsAre(Field(&RecordingGUI::Opening::id, ScreenName::WHATS_NEW)));
    EXPECT_THAT(game.takeTasks(), ElementsAre("player/whats_new_seen null"));

    game.advance(60'000);
    EXPECT_THAT(game.takeEvents(), ElementsAre(WhatsNewEvent::GET_INFO));
    EXPECT_FALSE(service->hasNewItem());
    EXPECT_THAT(game.takeTasks(), ElementsAre("whats_new/get_info null"));
}

} // namespace
} // namespace duzeva::game
