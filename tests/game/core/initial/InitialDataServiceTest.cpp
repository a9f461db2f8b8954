/*
 * Loads the game's opening data in steps and checks what the service makes of good, broken and
 * refusing answers. The urls of one step are requested together, and the next step starts when all
 * of them are answered. The sections of the answers are merged into one object, which is handed
 * over at the end. Unusable answers are asked for again up to a limit; a refusal ends everything
 * at once.
 */
#include "game/core/initial/InitialDataService.h"
#include "runtime/Json.h"
#include "support/core/Network.h"

namespace duzeva::game {

namespace {

class InitialData : public testing::Test, public core::Network {
protected:
    void load(const InitialDataSteps& steps) {
        const auto service = make<InitialDataService>(steps, "1.0", "desktop", "s3cret");
        // Both callbacks append, so a result reported twice, or an error after a success, would
        // show up in the text.
        service->onComplete.add(unowned([this](InitialDataService* done) { outcome += toJson(done->data()); }));
        service->onFailed.add(unowned([this](initial::ResponseError* error) { outcome += error->message.value(); }));
    }

    std::string outcome;
};

TEST_F(InitialData, TheSecondStepWaitsForTheFirstAndItsSectionWins) {
    // The empty second step is passed over: c is requested as soon as a and b are done.
    load({{"http://game.test/a", "http://game.test/b"}, {}, {"http://game.test/c"}});
    answerTo(1, R"({"ok": true, "data": {"player": [1], "trains": [1]}})");
    // The broken answer belongs to a, so a alone is asked again, while b's sections are kept.
    answerTo(0, "<html>");
    frames.step();
    EXPECT_EQ(http.lastRequest().url, "http://game.test/a");
    EXPECT_EQ(http.lastRequest().body, "client_version=1.0&client_type=desktop");
    EXPECT_EQ(http.lastRequest().header("X-AUTH-TOKEN"), "s3cret");
    answer(R"({"ok": true, "data": {"trains": {"2": {}}}})");
    // Both urls of the first step are answered, but nothing is reported before the last step is.
    EXPECT_EQ(outcome, "");
    answer(R"({"ok": true, "data": {"player": "3"}})");
    // The later answer wins for each section: a came after b, so trains is a's object, and player
    // is c's "3". A replaced section keeps its place in the order.
    EXPECT_EQ(outcome, R"({"player":"3","trains":{"2":{}}})");
}

// The server acted, and something on the way answered for it: the same request is sent again.
TEST_F(InitialData, AnAcceptedAnswerWithoutSectionsOrWithSectionsOfNoKindThatItHasIsSentAgain) {
    load({{"http://game.test/a"}});
    // In the last body trains alone would do, but one section of the wrong kind is enough to have
    // the request sent again.
    for (const char* body : {R"({"ok": true})", R"({"ok": true, "data": []})", R"({"ok": true, "data": {"trains": 0}})",
                             R"({"ok": true, "data": {"trains": {}, "player": true}})"}) {
        answer(body);
        frames.step();
        EXPECT_EQ(http.waitingCount(), 1u) << body;
        EXPECT_EQ(outcome, "") << body;
    }
    // Objects, texts and lists are the kinds that sections may have.
    answer(R"({"ok": true, "data": {"trains": {}, "location": "de", "it_history": []}})");
    EXPECT_EQ(outcome, R"({"trains":{},"location":"de","it_history":[]})");
}

// Another route's reply, or a status page of something on the way, says nothing of the request: it is sent again.
TEST_F(InitialData, AnObjectWithoutTheFlagIsSentAgain) {
    load({{"http://game.test/a"}});
    for (const char* body : {R"({"status":1,"message":"Saved."})", R"({"data": {"trains": {}}})", "{}"}) {
        answer(body);
        frames.step();
        EXPECT_EQ(http.waitingCount(), 1u) << body;
        EXPECT_EQ(outcome, "") << body;
    }
    answer(R"({"ok": true, "data": {"trains": {}}})");
    EXPECT_EQ(outcome, R"({"trains":{}})");
}

// A server that keeps answering so ends the start with an error that the player can retry from, not a wait for good.
TEST_F(InitialData, AnswersThatStayWithoutSectionsFailTheStepAndEndEveryRequest) {
    load({{"http://game.test/a", "http://game.test/b"}});
    answerTo(1, R"({"ok": true, "data": {"player": {}}})");
    // Each round sends the request twice more, once after the unreadable answer and once after the
    // failed transfer. Failed transfers do not count towards the limit, or the loop would end the
    // loading early.
    for (int answered = 1; answered < initial::DataRequests::MAX_UNREADABLE_ANSWERS; ++answered) {
        answer(R"({"ok": true, "data": {"trains": 0}})");
        frames.step();
        EXPECT_EQ(outcome, "");
        fail();
        frames.step();
    }
    answer(R"({"ok": true, "data": {"trains": 0}})");
    frames.step();
    EXPECT_THAT(outcome, testing::StartsWith("No readable initial data from http://game.test/a after 5 answers: "));
    EXPECT_THAT(outcome, testing::HasSubstr("of no kind that it has"));
    EXPECT_EQ(http.openRequestCount(), 0u);
    frames.advance(30000);
    // Two opening requests and two per round: with a limit of 5 that is 2 + 4 * 2 = 10.
    EXPECT_EQ(sentCount(), 2u * initial::DataRequests::MAX_UNREADABLE_ANSWERS) << "nothing is sent after the end";
}

TEST_F(InitialData, ARefusalEndsEveryRequest) {
    load({{"http://game.test/a", "http://game.test/b"}, {"http://game.test/c"}});
    fail();
    answer(R"({"ok": false, "error": {"message": "Banned", "code": 7}})");
    http.poll();
    frames.advance(30000);
    EXPECT_EQ(outcome, "Banned");
    // The two urls of the first step and one resend after the failed transfer; c is not requested.
    EXPECT_EQ(sentCount(), 3u);
    EXPECT_EQ(http.openRequestCount(), 0u);
}

TEST_F(InitialData, NoStepsCompleteOnceSomeoneCanListen) {
    load({});
    // With nothing to load the service still lets frames pass before it completes, because its
    // listeners are added only after it is made.
    frames.step(2);
    EXPECT_EQ(outcome, "{}");
}

} // namespace

} // namespace duzeva::game
