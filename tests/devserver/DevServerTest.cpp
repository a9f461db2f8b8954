/*
 * Runs a DevServer inside the test process, talks to it over HTTP and compares its answers with
 * what it keeps. The StandIn fixture writes a small content folder, supplies one rule for
 * train/earn and a clock that tests can move; its helpers lead from a login to a session, from
 * there to signed tasks, and then to the gold the server holds. That gold shows whether a request
 * was applied: a new player has 10 and EARN adds 5. Faults stay set until they are cleared, so
 * tests clear them before reading the balance. Tests outside the fixture set up their own server
 * or database file.
 */
#include "devserver/DevServer.h"

#include "core/net/ConnectionConfig.h"
#include "core/net/DataConnectionConfig.h"
#include "core/net/QuillConnection.h"
#include "core/net/ResponseMessage.h"
#include "core/tasks/TasksCollectionsBuffer.h"
#include "devserver/Content.h"
#include "devserver/Database.h"
#include "devserver/Store.h"
#include "game/app/login/LoginData.h"
#include "game/core/connection/ResponseResults.h"
#include "game/core/initial/InitialDataService.h"
#include "game/model/train/TrainModel.h"
#include "game/model/train/TrainState.h"
#include "host/desktop/CurlHttp.h"
#include "runtime/Json.h"
#include "support/core/Network.h"
#include "support/host/ChildProgram.h"

#include <gmock/gmock.h>
#include <httplib.h>
#include <zlib.h>

#include <csignal>
#include <fstream>
#include <future>

#include <arpa/inet.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace duzeva::devserver {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Where the servers' clocks start, in milliseconds. It is a whole number of seconds, so NOW_MS /
// 1000 is exact where an answer carries seconds.
constexpr std::int64_t NOW_MS = 1'800'000'000'000;
// One task that earns 5 gold. Applied once it takes a new player from 10 to 15, applied twice to
// 20, so the balance tells how often the server ran it.
constexpr const char* EARN = R"({"tasks":[{"module_id":"train","action":"earn","params":{"gold":5},"time":1}]})";

// What a player presents with a request after logging in. Tests also pair one player's id with
// another's token to get sessions that must be refused; a default Session sends both headers
// empty.
struct Session {
    std::string id;
    std::string token;
};

class StandIn : public testing::Test {
protected:
    StandIn() {
        // The crc32 written here is not that of config.json. The server is expected to answer with
        // a checksum of the text it serves, as the test of the served config checks.
        write("content/filelists/init.json", R"({"files":[{"name":"config","url":"config.json","crc32":"1"}]})");
        // {SERVER} is replaced by the server's own origin when the file is served.
        write("content/static/config.json", R"({"login_url":"{SERVER}/login"})");
        write("content/players/new.json", R"({"player":{"first_name":"Ada"},"sections":{"purse":{"gold":10}}})");
        const Rule earn = [](const Turn& turn) {
            // Changed before the parameter is read, so that a task without one fails half way.
            const Value purse = turn.sections["purse"];
            const int before = purse["gold"].asInt();
            // A task without the parameter leaves the purse at 0 when the next line fails. Only if
            // the server undoes that change does the player get back to the balance before the
            // task.
            purse.set("gold", 0);
            purse.set("gold", before + turn.params["gold"].asInt());
            turn.addResult("material", Value::map({{"gold", purse["gold"]}}));
        };
        // The server asks the callback for the time, so changing clockMs moves a running server's
        // clock. The callback holds this, which means the fixture has to outlive the server.
        server.emplace(DevServer::Options{.contentFolder = folder / "content",
                                          .dataFolder = folder / "data",
                                          .rules = {{"train/earn", earn}},
                                          .clock = [this] { return clockMs.load(); }});
        origin = server->origin();
    }

    // The server is stopped before its folder is removed, so that it no longer has the database
    // open. A test may have reset it already, as resetting an empty optional does nothing.
    ~StandIn() override {
        server.reset();
        fs::remove_all(folder);
    }

    // Takes a path relative to the test's folder, creates the folders on the way and replaces a
    // file that is already there. Tests use this to give a running server another new.json, which
    // the next new player is made from.
    void write(const std::string& path, const std::string& text) const {
        fs::create_directories((folder / path).parent_path());
        std::ofstream(folder / path) << text;
    }

    // Gives the bare result, for tests that look at the status, at a body that is not JSON or at a
    // missing answer. The result is false when no response came back. Each call has a client of
    // its own, so no connection is carried over from an earlier request.
    httplib::Result send(const std::string& path, const httplib::Params& form, const Session& session = {}) const {
        const httplib::Headers headers{{"X-AUTH-PID", session.id}, {"X-AUTH-TOKEN", session.token}};
        return httplib::Client(origin).Post(path, headers, form);
    }

    // A missing answer or a status other than 200 gives a default Value, which lets a test post
    // into a dropped connection and go on. A body that is not JSON throws even with status 200, so
    // tests of broken bodies use send().
    Value post(const std::string& path, const httplib::Params& form, const Session& session = {}) const {
        const httplib::Result result = send(path, form, session);
        return result && result->status == 200 ? parseJson(result->body) : Value();
    }

    // The secret goes into the field that the type calls for: a remember_me_token login sends it
    // as remember_me_token, the other types send it as login_token. The defaults are the text
    // "null" and not absent fields.
    Value logIn(const std::string& type, const std::string& identity = "null",
                const std::string& secret = "null") const {
        return post("/login", {{"login_type", type},
                               {"identity", identity},
                               {type == "remember_me_token" ? type : "login_token", secret}});
    }

    static Session sessionOf(const Value& login) {
        return {login["data"]["id"].asText(), login["data"]["token"].asText()};
    }

    // The signature is made from the tasks' text and the id with the session's token, so neither
    // may change afterwards. The id also tells a resend from new work: sending id 0 twice applies
    // the tasks once, and the next collection needs id 1.
    static httplib::Params signedTasks(const Session& session, const std::string& tasks, int id = 0) {
        return {{"a", "api/do"},
                {"tasks", tasks},
                {"id", std::to_string(id)},
                {"signature", core::SignatureGenerator(session.token).generateSignature(tasks, id)}};
    }

    // Asks the server and does not look into the database, so a fault that is still set may change
    // this answer too.
    Value goldOf(const Session& session) const { return post("/initial-data", {}, session)["data"]["purse"]["gold"]; }

    /// All that the stand-in writes for one request on a connection of its own, until it closes it.
    std::string everythingWritten(const std::string& path, const httplib::Params& form, const Session& session) const {
        // A bare socket is needed because an HTTP client stops reading at the end of the first
        // response and would not show a second one behind it.
        const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{.sin_family = AF_INET,
                            .sin_port = htons(std::stoi(origin.substr(origin.rfind(':') + 1))),
                            .sin_addr = {},
                            .sin_zero = {}};
        inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        EXPECT_EQ(connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        const std::string body = httplib::detail::params_to_query_str(form);
        const std::string request =
            fmt::format("POST {} HTTP/1.1\r\nHost: 127.0.0.1\r\nX-AUTH-PID: {}\r\nX-AUTH-TOKEN: {}\r\n"
                        "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: {}\r\n\r\n{}",
                        path, session.id, session.token, body.size(), body);
        ::send(socket, request.data(), request.size(), 0);
        std::string written;
        std::array<char, 4096> bytes{};
        // recv() gives 0 when the server closes the connection and a negative number on an error,
        // and both end the loop. The end of a response does not, which is how a second copy gets
        // into the text.
        for (ssize_t size = 0; (size = recv(socket, bytes.data(), bytes.size(), 0)) > 0;) {
            written.append(bytes.data(), static_cast<std::size_t>(size));
        }
        close(socket);
        return written;
    }

    // The process id keeps test programs that run side by side apart. Tests of one process use the
    // same path one after the other, so each has to leave it removed.
    const fs::path folder = fs::path(testing::TempDir()) / fmt::format("duzeva-stand-in-{}", getpid());
    std::atomic<std::int64_t> clockMs = NOW_MS;
    // Optional, so that a test can stop the server before its own end, to read the database file
    // or to start another server on the same data.
    std::optional<DevServer> server;
    // The address that the helpers send to. A test that starts another server has to assign it
    // again, since the new one may listen on another port.
    std::string origin;
};

// A guest login sent through the client's own connection class. The identity is a real null here,
// unlike the text "null" that logIn() sends.
struct GuestLogin final : core::IRequestMessage {
    Value variables() const override { return Value::map({{"login_type", "guest"}, {"identity", nullptr}}); }
    std::string action() const override { return ""; }
    std::string toString() const override { return "[GuestLogin]"; }
};

TEST_F(StandIn, TheClientsOwnConnectionsLogInPostTasksAndFetchTheState) {
    core::Network network;
    host::Installed<host::CurlHttp> curl;
    // Polls curl between sleeps of a millisecond, for at most 20,000 rounds, which is some 20
    // seconds. Giving up looks the same to the caller as success, so what was waited for has to be
    // checked or used afterwards.
    const auto runUntil = [&](const auto& isDone) {
        for (int polls = 0; polls < 20'000 && !isDone(); ++polls) {
            std::this_thread::sleep_for(1ms);
            curl.poll();
        }
    };

    const auto gateway = make<core::QuillConnection>(make<core::DataConnectionConfig>(origin + "/login"));
    const auto login = gateway->sendRequestMessage(make<GuestLogin>());
    runUntil([&] { return login->success(); });
    const Value data = login->response()->data();
    const std::string token = data["token"].asText();
    EXPECT_EQ(data["player"]["first_name"], "Ada");
    EXPECT_EQ(gateway->currentServerTime(), NOW_MS);

    const auto config = make<core::ConnectionConfig>(data["conf"]["api"].asText(), token, data["id"].asText(), "1.0");
    const auto tasks = make<core::TasksCollectionsBuffer>(make<core::QuillConnection>(config));
    // A plus sign in a form body reads as a space unless it is escaped, and escaping makes three
    // characters of each, so the note also makes for a long body of some 60,000 characters. Were
    // it altered on the way, the tasks would no longer match their signature.
    tasks->addTask(make<core::SampleTask>("earn", Value::map({{"gold", 1}, {"note", std::string(20'000, '+')}})));
    // No rule is given for this action. The task still counts as received and does not keep the
    // one after it from being applied.
    tasks->addTask(make<core::SampleTask>("unheard_of"));
    tasks->addTask(make<core::SampleTask>("earn", Value::map({{"gold", 2}})));
    const auto last = tasks->forceSendAll();
    runUntil([&] { return last->success(); });
    EXPECT_EQ(last->response()->data()["done"], true);
    EXPECT_EQ(server->receivedTasks().size(), 3u);

    const auto steps = fromValue<game::InitialDataSteps>(data["conf"]["initial_data"]);
    const auto initial = make<game::InitialDataService>(steps, "1.0", "desktop", token);
    runUntil([&] { return initial->data().has("purse"); });
    // The 10 of a new player plus the 1 and the 2 of the two earn tasks.
    EXPECT_EQ(initial->data()["purse"]["gold"], 13);
}

TEST_F(StandIn, BadRequestsAreRefusedAndChangeNothing) {
    const Session ada = sessionOf(logIn("guest"));
    const Session bob = sessionOf(logIn("guest"));
    // The id is a real one and the token unknown. The tasks sent with it are signed with that same
    // token, so the signature fits and the session alone is at fault.
    const Session forged{ada.id, "0123456789abcdef"};
    // Three groups by the code expected: 1005 where id and token do not belong together, 3004
    // where the session is right but the signature was made with another player's token, and 1009
    // where the tasks are cut off, of the wrong shape or absent, or the file list's name leads
    // elsewhere.
    const std::vector<std::tuple<Session, httplib::Params, int>> cases{
        {forged, signedTasks(forged, EARN), 1005},
        {{bob.id, ada.token}, signedTasks(ada, EARN), 1005},
        {{"", ada.token}, signedTasks(ada, EARN), 1005},
        {ada, signedTasks(bob, EARN), 3004},
        {ada, signedTasks(ada, R"({"tasks":[{"module_id")"), 1009},
        {ada, signedTasks(ada, R"({"tasks":[7]})"), 1009},
        {ada, {{"a", "api/do"}}, 1009},
        {ada, {{"a", "api-filelist/../players/new"}}, 1009},
    };
    for (const auto& [session, form, code] : cases) {
        EXPECT_EQ(post("/api/", form, session)["error"]["code"], code);
    }
    // 2 << 20 spaces are 2 MiB of padding that leave the JSON's meaning and the signature valid,
    // so that the size alone is the reason for refusal. It shows as HTTP status 413 and not as an
    // error code in a body, hence send().
    EXPECT_EQ(send("/api/", signedTasks(ada, EARN + std::string(2 << 20, ' ')), ada)->status, 413);
    EXPECT_EQ(post("/initial-data", {}, forged)["ok"], false);
    EXPECT_EQ(goldOf(ada), 10);
    EXPECT_EQ(goldOf(bob), 10);
}

TEST_F(StandIn, TheClientsAttributionAndDeviceMessagesAreAcknowledged) {
    const Session ada = sessionOf(logIn("guest"));
    const std::vector<httplib::Params> messages{
        {{"a", "api.apps-flyer-id-obtained"}, {"uid", "null"}, {"data", "null"}},
        {{"a", "api.apps-flyer"}, {"uid", "1-2"}, {"data", R"({"af_status":"Organic"})"}},
        {{"a", "api.apps-flyer-retarget"}, {"uid", "1-2"}, {"data", "{}"}},
        {{"a", "api.ad-identifier"}, {"system", "android"}, {"ad_id", "a1"}, {"tracking_enabled", "false"}},
        {{"a", "api.push-notification-token"}, {"pn_token", "t1"}},
        {{"a", "api.tracking-action"}, {"pid", ada.id}, {"event", "notification_action"}, {"data", "{}"}},
    };
    // Each form is copied because the id is added to it before it is sent.
    for (httplib::Params form : messages) {
        const std::string action = form.find("a")->second;
        form.emplace("id", "0");
        EXPECT_EQ(post("/api/", form, ada)["data"]["done"], true) << action;
    }
    // Being acknowledged still takes a valid session, and an action of the same api. form that the
    // server does not know is refused with 1009.
    EXPECT_EQ(post("/api/", {{"a", "api.apps-flyer-id-obtained"}}, {"", ada.token})["error"]["code"], 1005);
    EXPECT_EQ(post("/api/", {{"a", "api.anything-else"}}, ada)["error"]["code"], 1009);
    EXPECT_EQ(goldOf(ada), 10);
}

// In each round the first request is applied though its answer does not arrive whole, taking 10 to
// 15. The resend with id 0 must report 15 again, and id 1 then gives 20. Had the resend been
// applied as well, it would report 20 and the round would end on 25.
TEST_F(StandIn, ARequestWhoseAnswerWasLostOrCutIsAppliedOnce) {
    for (const Fault::Kind fault : {Fault::Kind::Drop, Fault::Kind::Truncate}) {
        const Session ada = sessionOf(logIn("guest"));
        server->setFault({fault});
        const auto lost = send("/api/", signedTasks(ada, EARN), ada);
        // A dropped connection leaves no result at all. A truncated answer does come as a
        // response, but its text ends before the JSON does.
        if (fault == Fault::Kind::Drop) {
            EXPECT_FALSE(lost);
        } else {
            ASSERT_TRUE(lost);
            EXPECT_THROW(parseJson(lost->body), JsonException);
        }
        server->setFault({});
        EXPECT_EQ(post("/api/", signedTasks(ada, EARN), ada)["data"]["results"].at(0).at(0)["data"]["gold"], 15);
        post("/api/", signedTasks(ada, EARN, 1), ada);
        EXPECT_EQ(goldOf(ada), 20);
    }
    // Two rounds with two applied requests each; the resends are not recorded.
    EXPECT_EQ(server->receivedTasks().size(), 4u);
}

TEST_F(StandIn, AnAnswerThatIsNoEnvelopeComesAfterTheRequestIsApplied) {
    const Session ada = sessionOf(logIn("guest"));
    server->setFault({Fault::Kind::NonEnvelope});
    // Each pass uses a new id, so all six requests are new work: 10 + 6 * 5 = 40 at the end.
    for (int id = 0; id < 6; ++id) {
        const Value answer = parseJson(send("/api/", signedTasks(ada, EARN, id), ada)->body);
        // The answer parses as JSON but must break the envelope in at least one way: it is not a
        // map, its ok is there without being a boolean, or it has a time field.
        EXPECT_FALSE(answer.isMap() && (!answer.has("ok") || answer["ok"].isBool()) && !answer.has("time")) << id;
    }
    server->setFault({});
    EXPECT_EQ(goldOf(ada), 40);
}

TEST_F(StandIn, AnswersWithoutTheFlagForAnotherRequestOrWrittenTwiceComeAfterTheRequestIsApplied) {
    const Session ada = sessionOf(logIn("guest"));
    server->setFault({Fault::Kind::Unwrapped});
    for (int id = 0; id < 3; ++id) {
        const Value answer = parseJson(send("/api/", signedTasks(ada, EARN, id), ada)->body);
        EXPECT_TRUE(answer.isMap() && !answer.has("ok")) << id;
        // The client's own check is run on the same answer, so a server whose fault the client
        // would accept fails the test.
        EXPECT_THROW(core::ResponseMessage::requireEnvelope(answer), JsonException) << id;
    }

    // The answer to id 3 is marked as the one to id 2, and the answer to id 4 as the one to id 3.
    // The mismatch shows in the id that the answer carries.
    server->setFault({Fault::Kind::OtherAnswer});
    EXPECT_EQ(parseJson(send("/api/", signedTasks(ada, EARN, 3), ada)->body)["data"]["id"], "2");
    EXPECT_EQ(parseJson(send("/api/", signedTasks(ada, EARN, 4), ada)->body)["data"]["id"], "3");

    server->setFault({Fault::Kind::Twice});
    const std::string written = everythingWritten("/api/", signedTasks(ada, EARN, 5), ada);
    // The search starts at position 1 to pass over the status line at the very beginning, so a
    // match is the start of a second response.
    const std::size_t copy = written.find("HTTP/1.1 200", 1);
    ASSERT_NE(copy, std::string::npos) << written;
    // The body starts after the empty line, whose "\r\n\r\n" is 4 characters long. The result is a
    // view into the text passed in and is valid only as long as that text.
    const auto bodyOf = [](std::string_view answer) { return answer.substr(answer.find("\r\n\r\n") + 4); };
    EXPECT_EQ(bodyOf(std::string_view(written).substr(copy)), bodyOf(std::string_view(written).substr(0, copy)));
    // substr() on the string makes a temporary, which lives until the whole expression is done and
    // so outlasts the view that is parsed.
    EXPECT_EQ(parseJson(bodyOf(written.substr(copy)))["data"]["id"], "5");
    server->setFault({});
    // Ids 0 to 5 went through three kinds of fault and each was applied once: 10 + 6 * 5 = 40.
    EXPECT_EQ(goldOf(ada), 40);
}

TEST_F(StandIn, AnAnswerWithoutItsDataOrWithFieldsOfTheWrongTypesComesAfterTheRequestIsAppliedAndIsNotReadable) {
    const Session ada = sessionOf(logIn("guest"));
    int id = 0;
    for (const Fault::Kind fault : {Fault::Kind::NoData, Fault::Kind::WrongTypes}) {
        server->setFault({fault});
        const Value answer = parseJson(send("/api/", signedTasks(ada, EARN, id++), ada)->body);
        EXPECT_EQ(answer["ok"], true);
        // NoData leaves the field out, while WrongTypes keeps it with contents that the client
        // cannot use. Both keep ok true, so that flag alone does not tell a usable answer.
        EXPECT_EQ(answer.has("data"), fault == Fault::Kind::WrongTypes);
        EXPECT_THROW(game::ResponseResults::checkData(answer["data"]), Exception);
        // The fault acts on logins as well, and the client's check of login data must refuse those
        // too.
        EXPECT_THROW(game::LoginData::checkAnswer(logIn("guest")["data"]), Exception);
    }
    server->setFault({});
    // The same check on an undisturbed login, which shows that the refusals above came from the
    // fault. An exception here would fail the test.
    game::LoginData::checkAnswer(logIn("guest")["data"]);
    EXPECT_EQ(goldOf(ada), 20);
}

TEST_F(StandIn, ATaskThatFailsHalfWayFailsAlone) {
    const Session ada = sessionOf(logIn("guest"));
    const Value tasks = parseJson(EARN);
    // The added task has no params, so its rule stops after setting the gold to 0.
    tasks["tasks"].push(Value::map({{"module_id", "train"}, {"action", "earn"}, {"time", 2}}));
    const Value results = post("/api/", signedTasks(ada, toJson(tasks)), ada)["data"]["results"];
    // The outer list follows the tasks, so at(1) belongs to the second one and at(0) is its first
    // result.
    EXPECT_EQ(results.at(1).at(0)["success"], false);
    // The first task's 5 are kept and the second's 0 is taken back. Undoing the whole request
    // would leave 10, undoing nothing would leave 0.
    EXPECT_EQ(goldOf(ada), 15);
}

TEST_F(StandIn, FaultsHoldGarbleRefuseOrCutOffWithoutApplying) {
    const Session ada = sessionOf(logIn("guest"));
    // Every call sends the same id 0. The final 15 would therefore come out even if an earlier
    // request had been applied, and it is the empty receivedTasks() further down that shows that
    // none was.
    const auto earn = [&] { return send("/api/", signedTasks(ada, EARN), ada); };
    server->setFault({Fault::Kind::Status, 503});
    EXPECT_EQ(earn()->status, 503);
    server->setFault({Fault::Kind::Garble});
    EXPECT_THROW(parseJson(earn()->body), JsonException);
    server->setFault({Fault::Kind::Refuse, 3005});
    EXPECT_EQ(parseJson(earn()->body)["error"]["code"], 3005);
    server->setFault({Fault::Kind::Down});
    EXPECT_FALSE(earn());

    server->setFault({Fault::Kind::Delay});
    // The request gets a thread of its own because it does not return while the server holds it.
    auto held = std::async(std::launch::async, earn);
    // Clearing the fault before the request has reached the server would let it pass without being
    // held, so the test waits until the server counts it.
    while (server->heldRequestCount() == 0) {
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_THAT(server->receivedTasks(), testing::IsEmpty());
    // Clearing the fault lets the held request go on. It has to be waited for before the balance
    // is read, or the read could come first.
    server->setFault({});
    held.wait();
    EXPECT_EQ(goldOf(ada), 15);
}

TEST_F(StandIn, EachStoredTokenLogsInItsOwnPlayerAndConsentIsRemembered) {
    const Value first = logIn("guest");
    const Session ada = sessionOf(first);
    const std::string loginToken = first["data"]["login_token"].asText();
    const std::string rememberMe = first["data"]["remember_me_token"].asText();
    // The two tokens of a login are not interchangeable: the remember_me_token is refused where
    // the login_token belongs. The next check pairs a right login_token with another player's id,
    // which is refused as well.
    EXPECT_EQ(logIn("token", ada.id, rememberMe)["error"]["code"], 1005);
    EXPECT_EQ(logIn("token", sessionOf(logIn("guest")).id, loginToken)["error"]["code"], 1005);

    // A value other than "accept" is acknowledged with status 1 but stores no consent, so the
    // following login has no gdpr field.
    EXPECT_EQ(post("/consent", {{"gdpr", "later"}}, ada)["status"], 1);
    EXPECT_FALSE(logIn("token", ada.id, loginToken)["data"].has("gdpr"));
    post("/consent", {{"gdpr", "accept"}}, ada);
    // The time of consent is in seconds, while the server's clock counts milliseconds.
    EXPECT_EQ(logIn("remember_me_token", ada.id, rememberMe)["data"]["gdpr"]["accepted_at"], NOW_MS / 1000);
}

TEST_F(StandIn, ADeviceHasOneGuestAndARegistrationSentAgainGetsTheAccountItMade) {
    // Sends the same login twice and loses the first answer, as a client does that tries again.
    // The value returned is the answer to the second request, which must lead to the player that
    // the first one made.
    const auto fromDevice = [&](const std::string& device, const std::string& type, const std::string& email = "null",
                                const std::string& password = "null") {
        server->setFault({Fault::Kind::Drop});
        post("/login", {{"login_type", type}, {"identity", email}, {"login_token", password}, {"device_id", device}});
        server->setFault({});
        return post("/login",
                    {{"login_type", type}, {"identity", email}, {"login_token", password}, {"device_id", device}});
    };
    const Value guest = fromDevice("d1", "guest")["data"]["id"];
    // This makes four guest logins from d1 in all, and they open one player. Another device id
    // gets another one.
    EXPECT_EQ(fromDevice("d1", "guest")["data"]["id"], guest);
    EXPECT_NE(fromDevice("d2", "guest")["data"]["id"], guest);

    // Once linked to an address the guest is an account, which a guest login from the device no longer opens.
    const Value linked = fromDevice("d3", "guest")["data"];
    EXPECT_EQ(post("/connect", {{"login_type", "email"},
                                {"identity", "cy@example.org"},
                                {"login_token", "brass and oak"},
                                {"remember_me_token", linked["remember_me_token"].asText()}})["data"]["connect_result"],
              "ok");
    EXPECT_NE(fromDevice("d3", "guest")["data"]["id"], linked["id"]);

    // The resend finds the address already taken by the first request and must still be given that
    // account. The device's guest is a player apart from it.
    const Value ada = fromDevice("d1", "registration", "ada@example.org", "steam and coal")["data"]["id"];
    EXPECT_TRUE(ada.isText());
    EXPECT_NE(ada, guest);
    EXPECT_EQ(logIn("email", "ada@example.org", "steam and coal")["data"]["id"], ada);
    // Only the same device with the same password counts as a resend. With either of them
    // different the address is simply taken, which gives 7100.
    for (const auto& [device, password] : {std::pair("d2", "steam and coal"), {"d1", "diesel oil"}}) {
        EXPECT_EQ(post("/login", {{"login_type", "registration"},
                                  {"identity", "ada@example.org"},
                                  {"login_token", password},
                                  {"device_id", device}})["error"]["code"],
                  7100)
            << device;
    }
}

TEST_F(StandIn, AConsentSentAgainKeepsTheTimeOfTheFirst) {
    const Value first = logIn("guest");
    const Session ada = sessionOf(first);
    post("/consent", {{"gdpr", "accept"}}, ada);
    // The clock has to move between the two consents. Otherwise one that overwrote the first would
    // store the same second and the test could not tell.
    clockMs += 60'000;
    EXPECT_EQ(post("/consent", {{"gdpr", "accept"}}, ada)["status"], 1);
    const std::string rememberMe = first["data"]["remember_me_token"].asText();
    EXPECT_EQ(logIn("remember_me_token", ada.id, rememberMe)["data"]["gdpr"]["accepted_at"], NOW_MS / 1000);
}

TEST_F(StandIn, EmailAccountsRegisterLogInAndLinkWithoutStoringASecret) {
    const Session ada = sessionOf(logIn("registration", "ada@example.org", "steam and coal"));
    // Differs from the registered address in its first letter's case and still finds the account.
    EXPECT_EQ(logIn("email", "Ada@example.org", "steam and coal")["data"]["id"], ada.id);
    // In order: a wrong password, an identity that is no address, an address already registered,
    // and a password of 5 characters. "whistle" with its 7 is accepted further down. They share
    // one code, so the code does not tell them apart.
    for (const Value& refusal :
         {logIn("email", "ada@example.org", "diesel"), logIn("registration", "ada", "whistle"),
          logIn("registration", "ada@example.org", "whistle"), logIn("registration", "bob@example.org", "short")}) {
        EXPECT_EQ(refusal["error"]["code"], 7100);
    }

    const Value guest = logIn("guest")["data"];
    // The player to link is named by the remember_me_token in the form; no session goes with the
    // request.
    const auto link = [&](const std::string& email, const std::string& password) {
        return post("/connect", {{"login_type", "email"},
                                 {"identity", email},
                                 {"login_token", password},
                                 {"remember_me_token", guest["remember_me_token"].asText()}})["data"]["connect_result"];
    };
    // The address belongs to another account, so the guest stays as it is and can still be linked
    // to a free address afterwards.
    EXPECT_EQ(link("ada@example.org", "steam and coal"), "conflict");
    EXPECT_EQ(link("bob@example.org", "whistle"), "ok");
    EXPECT_EQ(logIn("email", "bob@example.org", "whistle")["data"]["id"], guest["id"]);

    // The file is searched as raw bytes, so the database has to be closed first: recent changes
    // may still be in SQLite's write-ahead log and reach the main file when the last connection
    // closes.
    server.reset();
    std::ifstream file(folder / "data/players.sqlite");
    const std::string stored(std::istreambuf_iterator<char>(file), {});
    // Finding the address shows that the search does see the stored text, which gives the two
    // checks for absent secrets their meaning.
    EXPECT_NE(stored.find("ada@example.org"), std::string::npos);
    EXPECT_EQ(stored.find("steam and coal"), std::string::npos);
    EXPECT_EQ(stored.find(ada.token), std::string::npos);
}

TEST_F(StandIn, APlayerWithAnAddressIsNamedAfterItAndAGuestKeepsTheGuestsName) {
    write("content/players/new.json",
          R"({"player":{"first_name":"Guest","last_name":"Stationmaster"},"sections":{"gold":10}})");
    // Joins both names with a bar, so that an empty last name stays visible: "Bob|" and not "Bob".
    const auto nameOf = [](const Value& login) {
        return login["data"]["player"]["first_name"].asText() + "|" + login["data"]["player"]["last_name"].asText();
    };
    // The part before the @ is split at its dot and each half gets a capital: ada.lovelace becomes
    // Ada and Lovelace.
    EXPECT_EQ(nameOf(logIn("registration", "ada.lovelace@example.org", "steam and coal")), "Ada|Lovelace");
    EXPECT_EQ(nameOf(logIn("email", "ada.lovelace@example.org", "steam and coal")), "Ada|Lovelace");

    const Value guest = logIn("guest");
    EXPECT_EQ(nameOf(guest), "Guest|Stationmaster");
    post("/connect", {{"login_type", "email"},
                      {"identity", "bob@example.org"},
                      {"login_token", "whistle"},
                      {"remember_me_token", guest["data"]["remember_me_token"].asText()}});
    // Linking renames the guest. "bob" has no second half, so the last name becomes empty and does
    // not stay "Stationmaster".
    EXPECT_EQ(nameOf(logIn("email", "bob@example.org", "whistle")), "Bob|");
}

TEST_F(StandIn, ServesItsOwnAddressInTheConfigAndNothingOutsideTheContent) {
    httplib::Client client(origin);
    const std::string config = client.Get("/fallback/config.json")->body;
    EXPECT_EQ(parseJson(config)["login_url"], origin + "/login");
    // The checksum covers the text as served, with the server's address already in it. It is
    // written as a signed 32-bit number, so 0xFFFFFFFF would read "-1".
    const auto crc =
        static_cast<std::int32_t>(crc32_z(0, reinterpret_cast<const Bytef*>(config.data()), config.size()));
    EXPECT_EQ(post("/api/", {{"a", "api-filelist/init"}})["data"]["files"].at(0)["crc32"], std::to_string(crc));

    // The link itself lies in the served folder and its target outside it, so comparing the
    // requested path alone would not be enough.
    fs::create_symlink(folder / "content/players/new.json", folder / "content/static/link");
    // Each path leaves the folder by another route: two dots, the same with escaped dots, an
    // absolute path, which would replace the folder when joined to it, and the link. The last one
    // names the folder itself, which is no file.
    for (const std::string path : {"../players/new.json", "%2e%2e/players/new.json", "/etc/passwd", "link", "."}) {
        EXPECT_EQ(client.Get("/content/" + path)->status, 404) << path;
    }
}

TEST_F(StandIn, ServesAPageOfItsOwnForEachLinkOfTheConfigAndNoOther) {
    httplib::Client client(origin);
    // The query decodes to a script tag. Its text must not turn up in the page.
    const auto terms = client.Get("/terms?name=%3Cscript%3E");
    ASSERT_EQ(terms->status, 200);
    EXPECT_THAT(terms->get_header_value("Content-Type"), testing::StartsWith("text/html"));
    EXPECT_THAT(terms->body, testing::AllOf(testing::HasSubstr("<h1>Terms of service</h1>"),
                                            testing::Not(testing::HasSubstr("script"))));
    for (const std::string page : {"/privacy", "/support", "/forum", "/fanpage"}) {
        EXPECT_EQ(client.Get(page)->status, 200) << page;
    }
    EXPECT_EQ(client.Get("/terms/more")->status, 404);
}

TEST_F(StandIn, AnAccountAskedToBeDeletedWaitsSevenDaysUnlessKeptAndIsThenDeletedWhole) {
    constexpr std::int64_t WEEK_MS = 7LL * 24 * 60 * 60 * 1000;
    const auto deleteAccount = [&](const std::string& path, const Session& session) {
        return post("/delete-account/" + path, {}, session);
    };
    const Value registered = post("/login", {{"login_type", "registration"},
                                             {"identity", "ada@example.org"},
                                             {"login_token", "steam and coal"},
                                             {"device_id", "d1"}});
    const Session ada = sessionOf(registered);
    // Each path has one part that is refused: the first, the second, or the number at the end, for
    // which 10, -1 and a letter fail while 0, 1 and 3 are accepted below.
    for (const std::string path :
         {"pc/none/3", "editor/email/3", "editor/none/10", "editor/none/-1", "editor/none/x"}) {
        EXPECT_EQ(deleteAccount(path, ada)["error"]["code"], 1009) << path;
    }
    EXPECT_EQ(deleteAccount("editor/none/3", {ada.id, "forged"})["error"]["code"], 1005);
    EXPECT_EQ(post("/keep-account", {}, {ada.id, "forged"})["error"]["code"], 1005);
    EXPECT_FALSE(post("/initial-data", {}, ada)["data"].has("player_removal"));

    EXPECT_EQ(deleteAccount("editor/portal/3", ada)["data"]["execute_at"], NOW_MS + WEEK_MS);
    // The second request comes a minute later and still gets the first one's date, so asking again
    // neither extends nor restarts the wait.
    clockMs += 60'000;
    EXPECT_EQ(deleteAccount("ios/none/0", ada)["data"]["execute_at"], NOW_MS + WEEK_MS);
    const Value initial = post("/initial-data", {}, ada)["data"];
    EXPECT_EQ(initial["player_removal"]["is_marked_for_removal"], true);
    EXPECT_EQ(initial["player_removal"]["execute_at"], NOW_MS + WEEK_MS);
    // The reason is stored with the player but is not part of what the client is told.
    EXPECT_FALSE(initial.has("removal_reason"));

    // Sent twice because a repeated request to keep the account must succeed too, even with no
    // deletion pending any more.
    for (int keep = 0; keep < 2; ++keep) {
        EXPECT_EQ(post("/keep-account", {}, ada)["ok"], true);
    }
    // The first deadline has now passed. The account is still there because it was kept, and the
    // deletion asked for next counts its seven days from this moment.
    clockMs += WEEK_MS;
    EXPECT_FALSE(post("/initial-data", {}, ada)["data"].has("player_removal"));
    deleteAccount("editor/portal/1", ada);
    // A result that waits for the player, as a purchase's does, goes with the player.
    Database(folder / "data/players.sqlite")
        .run("INSERT INTO queued_results (player, purchase, result) VALUES (?, 'p1', '{}')", {std::stoll(ada.id)});
    // One millisecond before the deadline the account still answers; with the next one it is due.
    clockMs += WEEK_MS - 1;
    EXPECT_EQ(post("/initial-data", {}, ada)["ok"], true);

    clockMs += 1;
    // No timer is needed for the deletion to show: the first request after the deadline is already
    // refused.
    const Value refused = post("/initial-data", {}, ada);
    EXPECT_EQ(refused["error"]["code"], 1005);
    EXPECT_EQ(refused["error"]["message"], "This account has been deleted.");
    const std::string rememberMe = registered["data"]["remember_me_token"].asText();
    EXPECT_EQ(logIn("remember_me_token", ada.id, rememberMe)["error"]["code"], 1005);
    EXPECT_EQ(post("/api/", signedTasks(ada, EARN), ada)["error"]["code"], 1005);
    // The email login gets the same code as a wrong password, since the address is no longer
    // known.
    EXPECT_EQ(logIn("email", "ada@example.org", "steam and coal")["error"]["code"], 7100);
    // The address is free again, and registering it makes a new player with another id. The same
    // holds for the device below.
    const Value again = logIn("registration", "ada@example.org", "steam and coal");
    EXPECT_EQ(again["ok"], true);
    EXPECT_NE(again["data"]["id"], ada.id);
    EXPECT_NE(post("/login", {{"login_type", "guest"}, {"device_id", "d1"}})["data"]["id"], ada.id);

    // The server is closed and the tables are read directly, because its answers alone would not
    // show rows left behind.
    server.reset();
    Database database(folder / "data/players.sqlite");
    const std::int64_t id = std::stoll(ada.id);
    EXPECT_TRUE(database.run("SELECT id FROM players WHERE id = ?", {id}).isNull());
    for (const char* query :
         {"SELECT player FROM accounts WHERE player = ?", "SELECT player FROM tokens WHERE player = ?",
          "SELECT player FROM answers WHERE player = ?", "SELECT player FROM devices WHERE player = ?",
          "SELECT player FROM queued_results WHERE player = ?"}) {
        EXPECT_TRUE(database.run(query, {id}).isNull()) << query;
    }
}

TEST_F(StandIn, WhatTheAnswersAddToThePlayersStateOrLeaveOutOfItStaysOutOfWhatIsKept) {
    const Session ada = sessionOf(logIn("guest"));
    // Puts removal_reason into the stored state, so there is something that the answers have to
    // leave out.
    EXPECT_EQ(post("/delete-account/editor/none/3", {}, ada)["ok"], true);
    const Value first = post("/initial-data", {}, ada)["data"];
    EXPECT_FALSE(first.has("removal_reason"));
    EXPECT_TRUE(first.has("login_types"));
    // A task saves the state that the answers before it read.
    EXPECT_EQ(post("/api/", signedTasks(ada, EARN), ada)["ok"], true);

    // Reads the player from the file through a second Store while the server is still running.
    const Value stored = Store(folder / "data/players.sqlite").state(std::stoll(ada.id));
    // The id and login_types are added when an answer is made, and removal_reason is taken out of
    // it. If an answer were built in the kept state itself, the save after the task would store
    // the additions and lose the reason.
    EXPECT_FALSE(stored["player"].has("id"));
    EXPECT_FALSE(stored["sections"].has("login_types"));
    EXPECT_EQ(stored["sections"]["removal_reason"], 3);
    EXPECT_EQ(post("/initial-data", {}, ada)["data"]["purse"]["gold"], 15);
}

TEST_F(StandIn, APlayerWhoseDeletionIsDueIsDeletedAtItsNextLogin) {
    const Value guest = post("/login", {{"login_type", "guest"}, {"device_id", "d1"}});
    const Session session = sessionOf(guest);
    post("/delete-account/editor/none/0", {}, session);
    // Eight days, one more than the wait, so the deletion is overdue.
    clockMs += 8LL * 24 * 60 * 60 * 1000;
    // The session under way, whose game stands on the countdown, still has its tasks answered.
    EXPECT_EQ(post("/api/", signedTasks(session, EARN), session)["ok"], true);
    // This login is the one that carries out the deletion. It is refused, and it frees the device,
    // so the same login sent again gets a new player.
    EXPECT_EQ(post("/login", {{"login_type", "guest"}, {"device_id", "d1"}})["error"]["code"], 1005);
    // Uses id 1 so that it is not taken for a resend of the request answered above.
    EXPECT_EQ(post("/api/", signedTasks(session, EARN, 1), session)["error"]["code"], 1005);
    const Value next = post("/login", {{"login_type", "guest"}, {"device_id", "d1"}});
    EXPECT_EQ(next["ok"], true);
    EXPECT_NE(next["data"]["id"], guest["data"]["id"]);
}

TEST_F(StandIn, KilledAndStartedAgainItKnowsWhatItAcknowledged) {
    // The fixture's server gives up the data folder before another program opens it.
    server.reset();
    // Killed as the test ends, should it stop before it kills the server itself.
    host::ReadChild child(DEVSERVER_PROGRAM, {"--content", (folder / "content").string(), "--data-dir",
                                              (folder / "data").string(), "--port", "0"});
    ASSERT_NE(child.process(), -1);
    int port = 0;
    // Port 0 leaves the choice to the system, so the real one is read from the program's first
    // line. The read waits until that line is printed; 1 is the number of values scanned.
    ASSERT_EQ(std::fscanf(child.output(), "http://127.0.0.1:%d", &port), 1);
    origin = fmt::format("http://127.0.0.1:{}", port);
    const Session ada = sessionOf(logIn("guest"));
    EXPECT_EQ(post("/api/", signedTasks(ada, EARN), ada)["ok"], true);
    const int killed = child.kill();
    // Confirms that a signal ended the program, so it had no orderly exit in which to save
    // anything. What the next server knows had been stored by the time the answer went out.
    ASSERT_TRUE(WIFSIGNALED(killed));

    // A server that had lost the request would take its resend for a new one.
    server.emplace(DevServer::Options{.contentFolder = folder / "content", .dataFolder = folder / "data"});
    origin = server->origin();
    // The session came from the killed server, so this also shows that its token was kept.
    EXPECT_EQ(post("/api/", signedTasks(ada, EARN), ada)["ok"], true);
    EXPECT_THAT(server->receivedTasks(), testing::IsEmpty());
}

} // namespace
} // namespace duzeva::devserver

namespace duzeva::devserver {
namespace {

TEST_F(StandIn, ThePlayersSeasonIsTheWeekOfTheServersClock) {
    const Value seasons = post("/initial-data", {}, sessionOf(logIn("guest")))["data"]["seasonal_leaderboard"];
    const std::int64_t now = NOW_MS / 1000;
    EXPECT_LE(seasons["current"]["start_time"].asInt64(), now);
    EXPECT_GT(seasons["current"]["end_time"].asInt64(), now);
    // 604,800 seconds, exactly one week.
    EXPECT_EQ(seasons["current"]["end_time"].asInt64() - seasons["current"]["start_time"].asInt64(), 7 * 24 * 3600);
    // The weeks meet without a gap: the end of one is the start of the next. A moment equal to an
    // end already belongs to the following week, which is why the check above asks for an end
    // later than now.
    EXPECT_EQ(seasons["last"]["end_time"], seasons["current"]["start_time"]);
    EXPECT_EQ(seasons["next"]["start_time"], seasons["current"]["end_time"]);
    EXPECT_NE(seasons["next"]["id"], seasons["current"]["id"]);
}

TEST_F(StandIn, ANewPlayerStartsOnTheExperienceThatTheLevelsTableGivesItsLevel) {
    write("content/levels.json", R"([{"level":1,"xp_to_reach_next_level":40},{"level":2,"xp_to_reach_next_level":90},
                                     {"level":3,"xp_to_reach_next_level":200}])");
    // Rewrites new.json and logs in without a device id, so that each call makes a new guest from
    // the profile just written.
    const auto profileOfNewPlayer = [&](const std::string& profile) {
        write("content/players/new.json", R"({"player":{},"sections":{"trains_player":)" + profile + "}}");
        return post("/initial-data", {}, sessionOf(logIn("guest")))["data"]["trains_player"];
    };
    // The table's thresholds win over those of the file; experience below the level is raised to its start.
    const Value second = profileOfNewPlayer(R"({"level":2,"xp":0,"xp_last_level":0,"xp_to_reach_next_level":50})");
    // Level 2 begins where level 1 ends, at 40, and its goal becomes the table's 90 in place of
    // the file's 50.
    EXPECT_EQ(toJson(second), R"({"level":2,"xp":40,"xp_last_level":40,"xp_to_reach_next_level":90})");
    const Value first = profileOfNewPlayer(R"({"level":1,"xp":10})");
    // Level 1 begins at 0, so the 10 is within the level and stays. The two thresholds that the
    // file does not give are filled in.
    EXPECT_EQ(toJson(first), R"({"level":1,"xp":10,"xp_last_level":0,"xp_to_reach_next_level":40})");
    // A level that the table does not hold keeps what the file says.
    const Value beyond = profileOfNewPlayer(R"({"level":7,"xp":5,"xp_to_reach_next_level":6})");
    EXPECT_EQ(toJson(beyond), R"({"level":7,"xp":5,"xp_to_reach_next_level":6})");
}

TEST(LateGamePlayer, IsCreatedWithItsTrainsAsFarIntoTheirTripsAsTheFileHasThemAtItsMoment) {
    const fs::path folder = fs::path(testing::TempDir()) / fmt::format("duzeva-late-game-{}", getpid());
    // Declared before the server, whose clock callback refers to it.
    std::atomic<std::int64_t> nowMs = NOW_MS;
    std::optional<DevServer> server(std::in_place, DevServer::Options{.contentFolder = SERVED_CONTENT,
                                                                      .dataFolder = folder,
                                                                      .playerKind = "late-game",
                                                                      .clock = [&] { return nowMs.load(); }});
    httplib::Client client(server->origin());
    const auto newGuest = [&] {
        const httplib::Params guest{{"login_type", "guest"}, {"identity", "null"}, {"login_token", "null"}};
        const Value login = parseJson(client.Post("/login", guest)->body)["data"];
        return httplib::Headers{{"X-AUTH-PID", login["id"].asText()}, {"X-AUTH-TOKEN", login["token"].asText()}};
    };
    const auto trainsOf = [&](const httplib::Headers& session) {
        return parseJson(client.Post("/initial-data", session, httplib::Params{})->body)["data"]["train"];
    };
    // The trips as the file states them, read without a server, to compare with those a new player
    // is given.
    const Value written = Content(SERVED_CONTENT, "").player("late-game")["sections"]["train"];
    // Expects the trains of a player made at createdMs. Clock times are in milliseconds and train
    // times in seconds, hence the division. Trains not at a destination must keep the file's
    // departure.
    const auto checkAt = [&](const Value& trains, std::int64_t createdMs) {
        const double created = static_cast<double>(createdMs) / 1000;
        int waiting = 0;
        for (const auto& [id, train] : trains.entries()) {
            const Value& file = written[id];
            if (train["state"] != game::TrainState::LOCAL_IN_DESTINATION) {
                EXPECT_EQ(toJson(train["departure"]), toJson(file["departure"])) << id;
                continue;
            }
            // The trip keeps its length, and the train has pulled in with most of its stay ahead.
            const double trip = train["arrival"].asDouble() - train["departure"].asDouble();
            EXPECT_EQ(trip, file["arrival"].asDouble() - file["departure"].asDouble()) << id;
            const double done = (created - train["departure"].asDouble()) / trip;
            EXPECT_GT(done, game::TrainModel::PRC_IN_DESTINATION_ARRIVE) << id;
            // The share of the trip done must lie in the first half of the stay, between the
            // arrival share and the midpoint of arrival and departure. A train moved to the wrong
            // moment would be still under way or about to leave.
            EXPECT_LT(
                done,
                game::TrainModel::PRC_IN_DESTINATION_ARRIVE +
                    (game::TrainModel::PRC_IN_DESTINATION_DEPARTURE - game::TrainModel::PRC_IN_DESTINATION_ARRIVE) / 2)
                << id;
            ++waiting;
        }
        // Without this the loop could pass having met no train at a destination.
        EXPECT_GE(waiting, 20);
    };

    const httplib::Headers first = newGuest();
    const Value firstTrains = trainsOf(first);
    checkAt(firstTrains, NOW_MS);
    // A player made later has its trips later; the first player's trips stay where its creation put them.
    nowMs = NOW_MS + 3'600'000;
    checkAt(trainsOf(newGuest()), nowMs);
    // Read again an hour later by the server's clock and compared as text, so a shift applied on
    // reading instead of on creation would show.
    EXPECT_EQ(toJson(trainsOf(first)), toJson(firstTrains));

    server.reset();
    fs::remove_all(folder);
}

TEST(PlayersFile, AKeptStateIsReadAsStoredAfterAnUndoneChangeOrAChangeThroughAnotherConnection) {
    const fs::path folder = fs::path(testing::TempDir()) / fmt::format("duzeva-kept-state-{}", getpid());
    fs::create_directories(folder);
    Store store(folder / "players.sqlite");
    const PlayerId player = store.addPlayer(parseJson(R"({"player":{},"sections":{"purse":{"gold":10}}})"));
    // Asks the store anew on each call, so it sees what the store holds at that moment and not an
    // earlier copy.
    const auto gold = [&] { return store.state(player)["sections"]["purse"]["gold"]; };
    // Changes the tree that the Value refers to, although it is passed by const reference. Nothing
    // reaches the file until saveState() is called.
    const auto setGold = [](const Value& state, int amount) { state["sections"]["purse"].set("gold", amount); };
    EXPECT_EQ(gold(), 10);

    // A transaction undone takes back what was saved, and what was changed in place without being saved.
    const std::vector<std::pair<const char*, std::function<void()>>> undone{
        {"changed and saved",
         [&] {
             const Value state = store.state(player);
             setGold(state, 11);
             store.saveState(player, state);
         }},
        {"changed and not saved", [&] { setGold(store.state(player), 12); }},
    };
    for (const auto& [what, change] : undone) {
        // The exception makes the store undo the transaction and then comes out of transaction()
        // itself, where the test catches it.
        const auto undoneChange = [&] {
            change();
            throw Exception("undone");
        };
        EXPECT_THROW(store.transaction(undoneChange), Exception) << what;
        // A kept state that survived the undoing would show here as 11 in the first case and 12 in
        // the second.
        EXPECT_EQ(gold(), 10) << what;
    }

    // A second connection to the same file. The first store has just read 10 and must notice that
    // its kept state is out of date.
    Store other(folder / "players.sqlite");
    const Value state = other.state(player);
    setGold(state, 13);
    other.saveState(player, state);
    EXPECT_EQ(gold(), 13);
    fs::remove_all(folder);
}

TEST(PlayersFile, ThatCannotBeOpenedIsNamedInTheError) {
    const fs::path folder = fs::path(testing::TempDir()) / fmt::format("duzeva-players-file-{}", getpid());
    fs::create_directories(folder);
    const fs::path file = folder / "players.sqlite";
    // Leaves a valid database behind, so that opening it later fails because of the journal and
    // not because of the file itself. The temporary connection closes at the end of the statement.
    Database(file).run("CREATE TABLE players (id TEXT)");
    // Its journal has nowhere to go, as in a folder that takes no writes.
    fs::remove(folder / "players.sqlite-wal");
    fs::remove(folder / "players.sqlite-shm");
    // Folders now stand under the names that SQLite uses for its write-ahead log and shared
    // memory, so it cannot create the files it needs there.
    fs::create_directory(folder / "players.sqlite-wal");
    fs::create_directory(folder / "players.sqlite-shm");

    // The message must give the full path and go on after the colon, where the reason follows; the
    // reason's wording is left open.
    EXPECT_THAT([&] { Database{file}; },
                testing::ThrowsMessage<Exception>(testing::HasSubstr("Cannot open " + file.string() + ": ")));
    fs::remove_all(folder);
}

} // namespace
} // namespace duzeva::devserver
