/*
 * Puts requests through QuillConnection and checks what it posts, when it posts again and what it
 * logs. Requests wait in a queue: the first is posted alone and keeps its place until an
 * acceptable answer arrives, then the next goes out. The usual round is that send() queues a
 * login, answer() or fail() ends the posted exchange, and waitForResend() runs frames until
 * another post is waiting. One test uses real sockets instead of the scripted network, and others
 * check the signature and the log collector by themselves.
 */
#include "core/log/Logger.h"
#include "core/log/LogstashLogTarget.h"
#include "core/net/AbstractError.h"
#include "core/net/ConnectionConfig.h"
#include "core/net/DataConnectionConfig.h"
#include "core/net/QuillConnection.h"
#include "core/net/ServerHttpRequest.h"
#include "core/tasks/TasksCollectionsBuffer.h"
#include "core/time/AppTimer.h"
#include "host/desktop/CurlHttp.h"
#include "runtime/Json.h"
#include "support/core/Network.h"

#include <httplib.h>

#include <thread>

namespace duzeva::core {

namespace {

using namespace testing;

// The token value stands in both the variables and toString, so logging either one would show up
// when the log is searched for it.
class LoginMessage final : public IRequestMessage {
public:
    Value variables() const override { return Value::map({{"login_token", "hunter2"}, {"identity", nullptr}}); }
    std::string action() const override { return "api/login"; }
    std::string toString() const override { return "[LoginMessage hunter2]"; }
};

/// Keeps the lines of each level, and all of them as one text.
class TextLogger final : public IConnectionLogger {
public:
    void error(std::string_view message, LogParams params, const Value&, Position) override {
        add(errors, message, params);
    }
    void warn(std::string_view message, LogParams params, const Value&, Position) override {
        add(warnings, message, params);
    }
    void info(std::string_view message, LogParams params, const Value&, Position) override {
        add(infos, message, params);
    }

    std::string text;
    std::vector<std::string> errors, warnings, infos;

private:
    void add(std::vector<std::string>& lines, std::string_view message, LogParams params) {
        lines.push_back(Logger::parseMessage(message, params));
        text += lines.back() + "\n";
    }
};

class Connection : public Test, public Network {
protected:
    Ref<QuillConnection> connect(const std::string& url = "http://game.test/api") {
        return make<QuillConnection>(make<ConnectionConfig>(url, "s3cret", "42", "1.2.3.4", logger));
    }

    Ref<IMessageResponder> send() { return connection->sendRequestMessage(make<LoginMessage>()); }

    // Advances in steps of 100 ms until a request waits for its answer, and returns the time that
    // took. The result is 0 if one waits already and 60000 if none came, so an upper bound on it
    // also proves that the resend happened.
    int waitForResend() {
        int waitedMs = 0;
        for (; http.waitingCount() == 0 && waitedMs < 60000; waitedMs += 100) {
            frames.step(1, 100);
        }
        return waitedMs;
    }

    // Must stay above connection, whose initialiser calls connect() and hands this logger to the
    // config.
    Ref<TextLogger> logger = make<TextLogger>();
    Ref<QuillConnection> connection = connect();
};

TEST_F(Connection, FiveTasksCrossARealSocketAsThreeSignedPostsOneAtATime) {
    httplib::Server server;
    std::mutex mutex;
    std::vector<httplib::Request> received;
    server.Post("/api", [&](const httplib::Request& request, httplib::Response& response) {
        // The handler runs on the server's threads, so the list needs a lock here; after the join
        // below it is read without one.
        const std::scoped_lock lock(mutex);
        received.push_back(request);
        response.set_content(ACCEPTED, "application/json");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::jthread serving([&] { server.listen_after_bind(); });
    {
        // Lives only in this block, so the client is gone before the server stops.
        host::Installed<host::CurlHttp> curl;
        // With two tasks to a batch, five tasks make batches of 2, 2 and 1, sent with the ids 0, 1
        // and 2.
        const auto buffer = make<TasksCollectionsBuffer>(connect(fmt::format("http://127.0.0.1:{}/api", port)), 2);
        for (int i = 0; i < 5; ++i) {
            // The &, = and é would garble the form field if it were posted without encoding.
            buffer->addTask(make<SampleTask>(fmt::format("a&b={} é", i)));
        }
        const auto last = buffer->forceSendAll();
        // All the batches are ordered by now, yet just one request may be open at a time. The
        // responder belongs to the last batch, so its success means the earlier ones are through.
        // The poll limit ends the loop if that never comes.
        for (int polls = 0; polls < 20000 && !last->success(); ++polls) {
            EXPECT_EQ(curl.openRequestCount(), 1u);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            curl.poll();
        }
    }
    server.stop();
    serving.join();

    ASSERT_EQ(received.size(), 3u);
    for (int id = 0; id < 3; ++id) {
        const httplib::Request& request = received[id];
        const std::string json = request.get_param_value("tasks");
        const Value tasks = parseJson(json)["tasks"];
        EXPECT_EQ(tasks.size(), id < 2 ? 2u : 1u);
        EXPECT_EQ(tasks.at(0)["action"], fmt::format("a&b={} é", id * 2));
        EXPECT_EQ(request.get_param_value("a"), "api/do");
        EXPECT_EQ(request.get_param_value("id"), std::to_string(id));
        EXPECT_EQ(request.get_param_value("signature"), SignatureGenerator("s3cret").generateSignature(json, id));
        EXPECT_EQ(request.get_header_value("X-AUTH-TOKEN"), "s3cret");
        EXPECT_EQ(request.get_header_value("X-AUTH-PID"), "42");
    }
}

TEST_F(Connection, ATaskKeepsItsFilingTimeAndTakesItsParametersAtTheFlush) {
    send();
    answer(R"({"ok": true, "time": 1700000000000})");
    const auto buffer = make<TasksCollectionsBuffer>(connection);
    const Value params = Value::map({{"id", 1}});
    buffer->addTask(make<SampleTask>("send", params));
    frames.advance(500);
    // The task shares this map instead of copying it, so a change made before the flush is what
    // gets sent.
    params.set("id", 2);
    buffer->forceSendAll();

    EXPECT_EQ(field("tasks"),
              R"({"tasks":[{"module_id":"train","action":"send","params":{"id":2},"time":1700000000000}]})");
    // The request has its own time, 500 ms after the one the task was stamped with when it was
    // added.
    EXPECT_EQ(field("time"), "1700000000500");
    // With nothing left to send no responder comes back. A batch size of 0 is refused with an
    // exception.
    EXPECT_FALSE(buffer->forceSendAll());
    EXPECT_THROW(make<TasksCollectionsBuffer>(connection, 0), ThrownError);
}

TEST_F(Connection, ResendsWithTheSameIdAndSignatureAfterGrowingWaits) {
    send();
    send();
    // The wait starts at 6 s, grows by 1 s with each failure and stays at 10 s.
    for (const int waitMs : {6000, 7000, 8000, 9000, 10000, 10000}) {
        fail();
        EXPECT_EQ(waitForResend(), waitMs);
        EXPECT_EQ(field("id"), "0");
        EXPECT_EQ(field("signature"), field("signature", 0));
    }
    // The waits add up to 50 s, hence the time 50000: this field is filled in anew for each
    // attempt, so the repeated signature cannot depend on it.
    EXPECT_THAT(http.lastRequest().formFields(),
                ElementsAre(Key("login_token"), Pair("identity", "null"), Pair("a", "api/login"),
                            Pair("client_version", "1.2.3.4"), Key("id"), Key("signature"), Pair("time", "50000")));
    answer();
    EXPECT_EQ(field("id"), "1");
    // Six failures and the answered attempt make 7, so the count includes the first posting.
    EXPECT_THAT(logger->text, HasSubstr("connection restored after resendCount:7"));
    fail();
    // The next request starts again from the shortest wait.
    EXPECT_EQ(waitForResend(), 6000);
}

TEST_F(Connection, EachFailedAttemptIsOneErrorThatSaysAllButTheNetworkStatusWhichWaitsBelow) {
    send();
    for (int attempt = 1; attempt <= 2; ++attempt) {
        http.fail("Failed to connect to 127.0.0.1 port 9");
        http.poll();
        waitForResend();
        // Each failure adds exactly one error and one info line, so both counts equal the attempt
        // number. No HTTP answer came, which leaves the status 0 and cfRay null.
        ASSERT_EQ(logger->errors.size(), static_cast<std::size_t>(attempt));
        EXPECT_THAT(logger->errors.back(),
                    AllOf(HasSubstr(fmt::format("resendCount:{}", attempt)), HasSubstr("status:0"),
                          HasSubstr("cfRay:null"), HasSubstr("Failed to connect to 127.0.0.1 port 9")));
        ASSERT_EQ(logger->infos.size(), static_cast<std::size_t>(attempt));
        EXPECT_THAT(logger->infos.back(), AllOf(HasSubstr("Failed to connect to 127.0.0.1 port 9"),
                                                HasSubstr("networkStatus:Probably Online")));
    }
}

TEST_F(Connection, ResendsAfterAnswersThatDoNotParseAndLogsNoSecret) {
    const auto responder = send();
    // In turn: no JSON, an empty body, JSON cut off midway, valid JSON that is no object, and an
    // ok that is no boolean.
    for (const char* body : {"<html>Bad gateway</html>", "", R"({"ok": true, "data": {"token": "fresh)", "[]", "null",
                             "1111", R"("ok")", R"({"ok": "yes"})"}) {
        answer(body);
        EXPECT_FALSE(responder->success());
        EXPECT_LE(waitForResend(), 10000);
    }
    answer();
    EXPECT_TRUE(responder->success());
    EXPECT_EQ(sentCount(), 9u);

    const auto tasks = make<TasksCollectionMessage>();
    tasks->addTask(make<SampleTask>("sync", Value::map({{"access_token", "hunter2"}})), 0);
    // 24 bytes is the length of the HTML body. The log gives the size of an unreadable answer and
    // not its text, which may hold a token, as the cut-off body does.
    EXPECT_THAT(logger->text + tasks->toString(),
                AllOf(HasSubstr("not valid JSON"), HasSubstr("24 bytes"), Not(HasSubstr("fresh")),
                      Not(HasSubstr("hunter2")), Not(HasSubstr("s3cret"))));
}

/// Needs a grant in the answer to it.
class GrantMessage final : public IRequestMessage {
public:
    Value variables() const override { return Value::map(); }
    std::string action() const override { return "api/grant"; }
    std::string toString() const override { return "[GrantMessage]"; }
    // Throwing marks the answer as unusable, and the connection then posts the request again. The
    // text "1" is no number, so it is rejected too.
    void checkAnswerData(const Value& data) const override {
        if (!data["grant"].isNumber()) {
            throw Exception("no grant");
        }
    }
};

TEST_F(Connection, AnAcceptedAnswerWithoutWhatTheConnectionOrTheRequestNeedsIsSentAgain) {
    const auto needsData = [](const Value& data) {
        if (!data.isMap()) {
            throw Exception("no data");
        }
    };
    connection = make<QuillConnection>(make<DataConnectionConfig>("http://data.test", logger, needsData));
    const auto responder = connection->sendRequestMessage(make<GrantMessage>());
    // The first two fail the connection's check, as their data is no map. The other two pass it
    // and fail the check of the request.
    for (const char* body : {R"({"ok": true})", R"({"ok": true, "data": [1]})", R"({"ok": true, "data": {}})",
                             R"({"ok": true, "data": {"grant": "1"}})"}) {
        answer(body);
        EXPECT_FALSE(responder->success()) << body;
        EXPECT_LE(waitForResend(), 10000);
    }
    answer(R"({"ok": true, "data": {"grant": 1}})");
    EXPECT_TRUE(responder->success());

    // A refusal carries no data, and is the server's word as it stands.
    const auto refused = connection->sendRequestMessage(make<GrantMessage>());
    answer(R"({"ok": false, "error": {"code": 9}})");
    // Here success() tells that the exchange is settled, not that the server agreed.
    EXPECT_TRUE(refused->success());
    EXPECT_EQ(sentCount(), 6u);
}

// The first request has the id 0 and the second 1. Ids match by value, whether the answer writes
// them as text or as a number: "0" and 1 are each taken for their own request.
TEST_F(Connection, AnAnswerThatNamesAnotherRequestIsSentAgain) {
    send();
    answer(R"({"ok": true, "data": {"id": "0", "done": true}})");
    const auto second = send();
    // The answer before given again, and one of another kind.
    for (const char* body :
         {R"({"ok": true, "data": {"id": "0", "done": true}})", R"({"ok": true, "data": {"id": 7}})"}) {
        answer(body);
        EXPECT_FALSE(second->success()) << body;
        EXPECT_THAT(AbstractError::message(second->error()), HasSubstr("for the request")) << body;
        EXPECT_LE(waitForResend(), 10000);
    }
    answer(R"({"ok": true, "data": {"id": 1, "done": true}})");
    EXPECT_TRUE(second->success());
    EXPECT_EQ(sentCount(), 4u);

    // Data that names no request, or answers a request that has no id, is taken.
    const auto unnamed = send();
    answer();
    // The reference to this connection ends with the statement, yet the request must still be
    // completed by the answer below.
    const auto unnumbered =
        make<QuillConnection>(make<DataConnectionConfig>("http://data.test"))->sendRequestMessage(make<LoginMessage>());
    answer(R"({"ok": true, "data": {"id": "9"}})");
    EXPECT_TRUE(unnamed->success() && unnumbered->success());
}

// The transport decides when an exchange has failed: a slow answer on its way is not asked for again, as the server
// would then see the request twice.
TEST_F(Connection, AnExchangeHasNoTimeLimitOfItsOwn) {
    const auto responder = send();
    frames.advance(10 * 60'000);
    EXPECT_EQ(http.waitingCount(), 1u);
    answer();
    EXPECT_TRUE(responder->success());
    EXPECT_EQ(sentCount(), 1u);
}

TEST_F(Connection, AnAnswerThatTakesLongerThanAGivenTimeLimitFailsAndIsSentAgain) {
    // The limit is static and thus shared by all requests, so it must be put back or later tests
    // would run with 30 s.
    const int before = std::exchange(ServerHttpRequest::timeLimitMs, 30'000);
    const auto responder = send();
    // 29.5 s is still within the limit; the next second brings it to 30.5 s, and the exchange is
    // dropped.
    frames.advance(ServerHttpRequest::timeLimitMs - 500);
    EXPECT_EQ(http.waitingCount(), 1u);
    frames.advance(1000);
    EXPECT_EQ(http.waitingCount(), 0u);
    http.poll();
    ServerHttpRequest::timeLimitMs = before;
    EXPECT_THAT(logger->text, HasSubstr("The server did not answer within 30 s"));
    EXPECT_LE(waitForResend(), 10000);
    answer();
    EXPECT_TRUE(responder->success());
    EXPECT_EQ(sentCount(), 2u);
}

TEST_F(Connection, TheFirstAnswerSetsTheClockForTheLifeOfTheConnection) {
    // Each run needs a new connection, because the first answer settles the clock for good: 5000
    // plus the 100 ms below gives 5100, whatever the second answer says.
    const auto clockAfter = [&](std::initializer_list<const char*> answers) {
        connection = connect();
        for (const char* body : answers) {
            send();
            answer(body);
        }
        frames.advance(100);
        return connection->currentServerTime();
    };
    EXPECT_EQ(clockAfter({R"({"ok": true, "time": 5000})", R"({"ok": true, "time": 9000})"}), 5100);
    // Without a time the first answer leaves the local clock, even when later ones tell the time.
    const double localMs = static_cast<double>(AppTimer::getTimer()) + 100;
    // The local time was read before this call, whose advance(100) accounts for the 100 added to
    // it.
    EXPECT_EQ(clockAfter({R"({"ok": true})", R"({"ok": true, "time": 5000})"}), localMs);
}

TEST_F(Connection, PausesWhileDisabledAndResendsAtOnceWhenEnabled) {
    send();
    send();
    fail();
    connection->setEnabled(false);
    // This is twice the longest wait, so a resend that was still scheduled would have gone out.
    frames.advance(20000);
    EXPECT_EQ(sentCount(), 1u);

    connection->setEnabled(true);
    // Disabling holds back new posts but not the one under way: its answer is taken, while request
    // 1 stays queued until the connection is enabled again.
    connection->setEnabled(false);
    answer();
    EXPECT_EQ(sentCount(), 2u);
    connection->setEnabled(true);
    EXPECT_EQ(field("id"), "1");
}

TEST_F(Connection, OnceClosedItSendsNothingAndLeavesNothingBehind) {
    int resends = 0;
    connection->onConnectionResend().add(unowned([&](IMessageResponder*) { ++resends; }));
    // The reference from send() ends with each statement, so only the connection's side can keep
    // these responders alive. By the time of close() one is answered, one is posted and one is
    // still queued, and all must be released.
    const Weak answered = send().get();
    const Weak aborted = send().get();
    const Weak queued = send().get();
    answer();
    connection->close();
    http.poll();
    // Enabling must not revive a closed connection, and send() then gives no responder.
    connection->setEnabled(true);
    EXPECT_FALSE(send());
    frames.advance(20000);

    EXPECT_EQ(sentCount(), 2u);
    EXPECT_FALSE(answered || aborted || queued);
    // The request cut off by the close is no fault of the line, nor a failed attempt.
    EXPECT_THAT(logger->text, Not(HasSubstr("onError")));
    EXPECT_THAT(logger->errors, IsEmpty());
    EXPECT_EQ(resends, 0);
}

TEST_F(Connection, ADataConnectionSendsNoCredentials) {
    capabilities->android = true;
    make<QuillConnection>(make<DataConnectionConfig>("http://data.test"))->sendRequestMessage(make<LoginMessage>());
    EXPECT_FALSE(field("id") || field("signature") || http.lastRequest().header("X-AUTH-TOKEN"));
    EXPECT_EQ(http.lastRequest().header("QM-PLATFORM"), "mobile");
}

// Counted from 0, positions 5 and 2 both hold an x, so the result is the Base64 form of xx.
TEST(Signature, WalksTheTokenAndBothEndsOfTheData) {
    // The source is "abxyzxyz", and the walk visits its positions 5 and 2.
    EXPECT_EQ(SignatureGenerator("ab").generateSignature("xyz", 3), "eHg=");
    EXPECT_EQ(SignatureGenerator("").generateSignature("xyz", 3), "");
}

TEST_F(Connection, TheCollectorGetsTwentyOfTwentyOneIdenticalErrors) {
    // Without an address no target is created at all.
    EXPECT_FALSE(LogstashLogTarget::create("", "QVL", "1.0"));
    const auto target = LogstashLogTarget::create("http://logs.test/", "QVL", "1.0");
    target->setPlayerId("42");
    LogEntry entry;
    entry.logLevel = LogLevel::ERROR;
    entry.message = "Out of coal";
    for (int i = 0; i < 21; ++i) {
        target->log(entry);
    }
    EXPECT_EQ(sentCount(), 20u);
    EXPECT_EQ(http.lastRequest().url, "http://logs.test/?PROJECT=QVL&TYPE=client_error");
    EXPECT_EQ(http.lastRequest().body,
              R"({"playerId":"PID_42","clientVersion":"1.0","flashVersion":"host","deviceInfo":"Linux",)"
              R"("deviceId":null,"code":0,"description":"Out of coal","stack":"","loggedFrom":"mobile",)"
              R"("logLevelString":"ERROR","uuid":"","logType":null})");

    // Another message is counted separately, so it still goes out and makes 21. The DEBUG entry is
    // dropped for its level, as its message is far from the limit of 20.
    entry.message = "Out of water";
    target->log(entry);
    entry.logLevel = LogLevel::DEBUG;
    target->log(entry);
    EXPECT_EQ(sentCount(), 21u);
}

} // namespace

} // namespace duzeva::core
