/*
 * Checks which requests the tracking service sends, in what order and with which fields, by
 * running it on a test game whose server answers on demand. The service has to be initialized
 * before ordinary events count, while start-up steps reported earlier are kept and sent later.
 * Requests go out one after another, so a test answers them all and then reads them back by their
 * position after the game's own start-up requests.
 */
#include "game/services/tracking/TrackingService.h"
#include "runtime/Json.h"
#include "support/game/model/TestGame.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using namespace testing;

class Tracking : public Test {
protected:
    Tracking() {
        game.start();
        // The game has sent requests of its own by now. Counting from here keeps them out of the
        // lists and indexes below.
        firstRequest = game.sentCount();
        game.context->mapService<ITrackingService>(service, true);
    }

    /// The action and the named field of each request on the tracking connection, answering each in turn.
    std::vector<std::string> sentSoFar(const char* field) {
        std::vector<std::string> sent;
        for (std::size_t i = firstRequest; i < game.sentCount(); ++i) {
            // A missing field reads as "-", so "api/tracking-init -" is a request without an event
            // name.
            sent.push_back(game.field("a", i).value_or("") + " " + game.field(field, i).value_or("-"));
        }
        return sent;
    }

    /// Answers the tracking connection's requests as they come.
    void answerAll() {
        while (game.http.waitingCount() > 0) {
            // The frame after each answer lets the next queued request go out. Without it the loop
            // could end while some were still unsent.
            game.answer();
            game.frames.step();
        }
    }

    TestGame game;
    std::size_t firstRequest = 0;
    Ref<TrackingService> service = make<TrackingService>();
};

TEST_F(Tracking, SendsInitThenIdentifyThenTheStartUpTimes) {
    service->trackPreloaderStart();
    service->trackPreloaderStep("InitDataModels", false);
    // Ends a step that was never started, which sends nothing: the list below has one step and the
    // final report.
    service->trackPreloaderStep("NeverBegun", true);
    service->initialize("analytics", "tr4ck-t0ken", true);
    game.frames.advance(1500);
    service->trackPreloaderStep("InitDataModels", true);
    service->trackPreloaderDone();
    answerAll();

    EXPECT_THAT(sentSoFar("event"), ElementsAre("api/tracking-init -", "api/tracking-identify -",
                                                "api/tracking-action preloader", "api/tracking-action preloader"));
    EXPECT_EQ(game.field("trackingDebug", firstRequest), "true");
    EXPECT_EQ(game.field("trackingToken", firstRequest), "tr4ck-t0ken");
    EXPECT_EQ(game.field("ids", firstRequest + 1), R"({"qvl":"42"})");
    EXPECT_EQ(game.field("prop", firstRequest + 1), "null");

    const Value step = parseJson(*game.field("prop", firstRequest + 2));
    EXPECT_EQ(step["step_name"].asText(), "InitDataModels");
    EXPECT_FALSE(step["is_final"].asBool());
    // The step began before initialize() and ended 1,500 ms of frames later, so the wait for the
    // connection does not shorten it.
    EXPECT_NEAR(step["step_time"].asDouble(), 1.5, 0.05);
    const Value done = parseJson(*game.field("prop", firstRequest + 3));
    EXPECT_EQ(done["step_name"].asText(), "PrelaoderDone");
    EXPECT_TRUE(done["is_final"].asBool());
    EXPECT_EQ(done["uuid"], step["uuid"]);
    // The final report covers the whole start-up, so its step time equals the total. The shared
    // uuid ties it to the step before.
    EXPECT_EQ(done["step_time"].asDouble(), done["total_time"].asDouble());
    EXPECT_THAT(done["uuid"].asText(), MatchesRegex("[0-9A-F]{8}"));
}

TEST_F(Tracking, DropsWhatComesBeforeTheConnectionOrAfterItsGameEnded) {
    service->trackEvent("invite", Value::map({{"level", 3}}));
    EXPECT_EQ(game.sentCount(), firstRequest);
    service->initialize("analytics", "tr4ck-t0ken", false);
    EXPECT_THROW(service->initialize("analytics", "tr4ck-t0ken", false), std::logic_error);
    // This outcome of an invitation sends nothing, as the list below shows.
    service->onFriendInvited(false, true, "cancelled");
    service->onPackageOfferShowed("offer-7");
    answerAll();
    EXPECT_THAT(sentSoFar("event"),
                ElementsAre("api/tracking-init -", "api/tracking-identify -", "api/tracking-action offer"));
    EXPECT_EQ(game.field("prop"), R"({"status":"presented","pcg_id":null,"offer_id":"offer-7"})");

    service->trackEvent("late");
    game.stop();
    game.frames.step();
    service->trackEvent("after");
    // Four requests: init, identify, the offer and "late". The event after stop() adds none.
    EXPECT_EQ(game.sentCount(), firstRequest + 4);
    EXPECT_EQ(game.field("prop"), "null");
    EXPECT_EQ(game.http.waitingCount(), 0U);
}

TEST(TrackingMessages, NeverShowTheTokenInTheirText) {
    // Comparing the whole text means that the token could not be added to it unnoticed.
    EXPECT_EQ(InitialTrackingMessage("analytics", "tr4ck-t0ken", true).toString(),
              "[InitialTrackingMessage _target:'analytics' _debug:'true']");
}

} // namespace
} // namespace duzeva::game
