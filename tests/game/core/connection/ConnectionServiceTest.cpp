/*
 * Plays the server for the game's connection: each test answers the request under way and looks at
 * what is sent next. The opening request has to be answered before tasks are taken; after that
 * tasks gather for a while and leave together, one request at a time. Results go out through an
 * event or through the responder of a single message. Most tests turn on the difference between an
 * unusable answer, which leads to a resend, and a refusal, which closes the connection and stops
 * the game.
 */
#include "core/net/AbstractError.h"
#include "core/net/ResponseMessage.h"
#include "game/core/ICoreModel.h"
#include "game/core/connection/ConnectionServiceEvent.h"
#include "game/core/connection/RequestMessageResponder.h"
#include "game/core/connection/RequestMessages.h"
#include "support/game/core/ConnectedGame.h"

namespace duzeva::game {

namespace {

using namespace testing;
using core::SampleTask;

class GameConnection : public Test, public ConnectedGame {};

TEST_F(GameConnection, ComesUpEvenWhenTheFirstAnswerIsBroken) {
    EXPECT_EQ(field("a"), "api/init");
    // Tasks are refused until the opening request has its answer.
    EXPECT_THROW(service->addTask(make<SampleTask>("early")), Exception);
    answer("<html>");
    frames.advance(6000);
    // A broken answer neither completes nor fails the start. The request has gone out again by
    // now, and the next answer settles it.
    EXPECT_THAT(completions, IsEmpty());
    answer();
    EXPECT_THAT(completions, ElementsAre(true));

    service->addTask(make<SampleTask>("send"));
    // A task added without the second argument waits for the flush interval, so 100 ms before its
    // end nothing is under way.
    frames.advance(FLUSH_INTERVAL_MS - 100);
    EXPECT_EQ(http.waitingCount(), 0u);
    frames.advance(100);
    EXPECT_EQ(field("a"), "api/do");
}

TEST_F(GameConnection, ADataRequestGoesBehindTheWaitingTasksAndReportsOnce) {
    answer();
    service->addTask(make<SampleTask>("send"));
    std::vector<std::string> modules;
    service->sendRequestMessage(make<PingMessage>())->onResponse().add(unowned([&](RequestMessageResponder* ping) {
        for (const auto& result : ping->results()->resultData()) {
            modules.push_back(result->module);
        }
    }));
    // The ping pushes the waiting task out first and follows once that is answered, which keeps
    // the order in which the game asked.
    EXPECT_EQ(field("a"), "api/do");
    answer();
    EXPECT_EQ(field("relax"), "1");
    // An empty answer does not reach the responder. The ping is sent again within the 7 seconds,
    // and its listener runs for the good answer alone.
    answer("");
    frames.advance(7000);
    // Results come as a list of lists and are read out flat: the empty inner list adds nothing,
    // and the number 2 is read as the text "2".
    answer(R"({"ok": true, "data": {"results": [[{"module": "a"}, {"module": 2}], [], [{"module": "c"}]]}})");
    EXPECT_THAT(modules, ElementsAre("a", "2", "c"));
}

TEST_F(GameConnection, ResultsAreRoutedBeforeTheNextRequestLeaves) {
    answer();
    std::vector<std::size_t> waiting;
    context->dispatcher()->addEventListener(ConnectionServiceEvent::RESPONSE,
                                            unowned([&] { waiting.push_back(http.waitingCount()); }));
    // With true a task is sent at once if nothing is under way. The second task has to wait for
    // the first answer.
    service->addTask(make<SampleTask>("first"), true);
    service->addTask(make<SampleTask>("second"), true);
    answer();
    // The count is taken inside the event: 0 shows that the second request had not left while
    // listeners still handled the first results, and the 1 below that it left right after.
    EXPECT_THAT(waiting, ElementsAre(0u));
    EXPECT_EQ(http.waitingCount(), 1u);
}

TEST_F(GameConnection, ARefusalClosesTheConnectionAndStopsTheGameOnce) {
    answer();
    service->addTask(make<SampleTask>("first"), true);
    service->addTask(make<SampleTask>("second"), true);
    answer(R"({"ok": false, "error": {"message": "Out of step", "code": 3005}})");
    // The game has already stopped, so a further fatal error must not add a second stop.
    context->getService<ICoreModel>()->reportError(ErrorType::FATAL, "another");
    EXPECT_FALSE(service->sendRequestMessage(make<PingMessage>())->success());
    frames.advance(30000);

    // These are the opening request and the first task; the second task stays unsent even after 30
    // seconds.
    EXPECT_EQ(sentCount(), 2u);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(cast<core::ErrorMessage>(stops[0])->code, 3005);
}

// What a restart waits for: the tasks that wait and the request under way answered, or the connection closed.
TEST_F(GameConnection, SendingAllTasksTellsWhenTheServerHasAnsweredThemOrTheConnectionCloses) {
    int told = 0;
    const auto tell = unowned([&] { ++told; });
    service->sendAllTasksThen(tell);
    EXPECT_EQ(told, 1) << "Before the opening answer the game has no tasks";

    answer();
    service->addTask(make<SampleTask>("first"), true);
    service->addTask(make<SampleTask>("second"));
    // Switching the service off does not hold back the tasks that are sent out on purpose here.
    service->setEnabled(false);
    service->sendAllTasksThen(tell);
    // Only one callback can wait at a time.
    EXPECT_THROW(service->sendAllTasksThen(tell), Exception);
    EXPECT_EQ(field("a"), "api/do");
    answer();
    // The first answer frees the way for the second task, which had been waiting behind the
    // request under way.
    EXPECT_EQ(field("a"), "api/do");
    answer();
    // With both tasks answered a ping still follows, and the callback runs only after its answer,
    // so told stays at 1 until then.
    EXPECT_EQ(field("a"), "api/ping");
    EXPECT_EQ(told, 1);
    answer();
    EXPECT_EQ(told, 2);

    service->addTask(make<SampleTask>("third"));
    service->sendAllTasksThen(tell);
    // A refusal ends the waiting as well, or a restart would hang on a connection that sends
    // nothing more.
    answer(R"({"ok": false, "error": {"message": "Out of step", "code": 3005}})");
    EXPECT_EQ(told, 3);
    service->sendAllTasksThen(tell);
    EXPECT_EQ(told, 4) << "A closed connection sends nothing";
}

TEST_F(GameConnection, ARefusedOpeningFailsTheStartUpStep) {
    // The refusal carries no error object, yet it fails the step and stops the game all the same.
    answer(R"({"ok": false})");
    EXPECT_THAT(completions, ElementsAre(false));
    EXPECT_EQ(stops.size(), 1u);
}

// Something on the way may answer for the server, which acted on the request and keeps its first answer for the
// resend: so an answer that the game could not act on is sent again, and never stops the game. Besides answers without
// game data or with fields of the wrong types, that is an object without the flag (another route's reply, a status
// page on the way) and one that names another request (the init request before had the id 0).
TEST_F(GameConnection, AnAnswerThatTheGameCannotActOnIsSentAgain) {
    answer();
    std::vector<std::string> modules;
    // The event shows which answers were acted on: each module name that gets through ends up in
    // the list.
    context->dispatcher()->addEventListener(ConnectionServiceEvent::RESPONSE,
                                            unowned([&](ConnectionServiceEvent* event) {
                                                for (const auto& result : event->results->resultData()) {
                                                    modules.push_back(result->module);
                                                }
                                            }));
    // Doubled braces are literal ones for fmt, while the two single pairs take the id and the
    // module.
    const auto dataOf = [](const char* id, const char* module) {
        return fmt::format(
            R"({{"id": "{}", "done": true, "results": [[{{"module": "{}", "data": {{}}, "success": true}}]]}})", id,
            module);
    };
    // This request has the id 1, so the body with "0" below is well formed in every other way and
    // fails on the id alone.
    service->addTask(make<SampleTask>("send"), true);
    for (const std::string& body : {
             std::string(R"({"ok": true})"),
             std::string(R"({"ok": true, "data": null})"),
             std::string(R"({"ok": true, "data": "done"})"),
             std::string(R"({"ok": true, "data": {"done": {}, "results": []}})"),
             std::string(R"({"ok": true, "data": {"id": [], "done": true}})"),
             std::string(R"({"ok": true, "data": {"done": true, "results": 0}})"),
             std::string(R"({"ok": true, "data": {"done": true, "results": [[7]]}})"),
             std::string(
                 R"({"ok": true, "data": {"done": true, "results": [[{"module": {}, "data": {}, "success": true}]]}})"),
             std::string(
                 R"({"ok": true, "data": {"done": true, "results": [[{"module": "a", "data": 0, "success": true}]]}})"),
             std::string(
                 R"({"ok": true, "data": {"done": true, "results": [[{"module": "a", "data": {}, "success": []}]]}})"),
             fmt::format(R"({{"ok": true, "data": {}}})", dataOf("0", "b")),
             fmt::format(R"({{"data": {}}})", dataOf("1", "b")),
             std::string(R"({"status": 1, "message": "Saved."})"),
         }) {
        answer(body);
        frames.advance(10000);
        // One waiting request after ten seconds means that the task was sent again and not given
        // up.
        EXPECT_EQ(http.waitingCount(), 1u) << body;
    }
    answer(fmt::format(R"({{"ok": true, "data": {}}})", dataOf("1", "a")));
    // The bodies with module "b" left no trace, and the good answer was routed once.
    EXPECT_THAT(modules, ElementsAre("a"));
    EXPECT_THAT(stops, IsEmpty());
}

TEST(ServerResults, NeedDataWithListsOfResults) {
    const auto parse = [](const char* body) { return make<ResponseResults>(*make<core::ResponseMessage>(body)); };
    // An empty list passes as data without fields, so done is false, whereas data that is missing
    // altogether throws.
    EXPECT_FALSE(parse(R"({"ok": true, "data": []})")->done());
    EXPECT_TRUE(parse(R"({"ok": true, "data": {"done": "1"}})")->done());
    EXPECT_THROW(parse(R"({"ok": true})"), core::ThrownError);
    // Each entry of results has to be a list itself; the message quotes the whole value that broke
    // the rule.
    EXPECT_THAT([&] { parse(R"({"ok": true, "data": {"results": [{}]}})"); },
                ThrowsMessage<Exception>("result data from server isn't array [{}]"));
}

} // namespace

} // namespace duzeva::game
