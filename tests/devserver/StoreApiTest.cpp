#include "billing/payments/PaymentsBackend.h"
#include "core/net/SignatureGenerator.h"
#include "devserver/DevServer.h"
#include "runtime/Json.h"

#include <gmock/gmock.h>
#include <httplib.h>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>

namespace duzeva::devserver {
namespace {

namespace fs = std::filesystem;

constexpr std::int64_t START_MS = 1'800'000'000'000;
constexpr std::int64_t DAY_MS = 86'400'000;
constexpr const char* GEMS_550 = "gems_medium";

struct Session {
    std::string id;
    std::string token;
};

/// The stand-in with the sample content, its rules and its store, and a clock that the test moves.
class Store : public testing::Test {
protected:
    Store() { start(); }

    ~Store() override {
        server.reset();
        fs::remove_all(folder);
    }

    void start(Fault fault = {}, const std::string& playerKind = "new") {
        server.reset();
        server.emplace(DevServer::Options{
            .contentFolder = SERVED_CONTENT, .dataFolder = folder, .playerKind = playerKind, .clock = [this] {
                return nowMs.load();
            }});
        server->setFault(fault);
        origin = server->origin();
    }

    Session guest() {
        const Value login = form("/login", {{"login_type", "guest"}, {"identity", "null"}, {"login_token", "null"}});
        return {login["data"]["id"].asText(), login["data"]["token"].asText()};
    }

    Value form(const std::string& path, const httplib::Params& fields, const Session& session = {}) const {
        const httplib::Headers headers{{"X-AUTH-PID", session.id}, {"X-AUTH-TOKEN", session.token}};
        const httplib::Result result = httplib::Client(origin).Post(path, headers, fields);
        return result && result->status == 200 ? parseJson(result->body) : Value();
    }

    Value backend(const std::string& action, const Value& body, const Session& session = {}) const {
        const httplib::Headers headers{{"X-AUTH-PID", session.id}, {"X-AUTH-TOKEN", session.token}};
        const httplib::Result result =
            httplib::Client(origin).Post("/payments/" + action, headers, toJson(body), "application/json");
        return result && result->status == 200 ? parseJson(result->body) : Value();
    }

    Value initialData(const Session& session) { return form("/initial-data", {}, session)["data"]; }

    /// The results that wait for the player, as a ping collects them; null when none do.
    Value ping(const Session& session) {
        const Value answer = form("/api/", {{"a", "api/ping"}, {"id", std::to_string(requestId++)}}, session);
        const Value& results = answer["data"]["results"];
        return results.isList() && !results.items().empty() ? results.at(0) : Value();
    }

    Value task(const Session& session, const std::string& module, const std::string& action, const Value& params) {
        const Value task =
            Value::map({{"module_id", module}, {"action", action}, {"params", params}, {"time", nowMs.load()}});
        const std::string tasks = toJson(Value::map({{"tasks", Value::list({task})}}));
        const int id = requestId++;
        return form("/api/",
                    {{"a", "api/do"},
                     {"tasks", tasks},
                     {"id", std::to_string(id)},
                     {"signature", core::SignatureGenerator(session.token).generateSignature(tasks, id)}},
                    session)["data"]["results"];
    }

    /// A store purchase: the transaction and its receipt.
    Value buy(const Session& session, const std::string& product, const std::string& requestId = "r1") {
        return form("/store/purchase", {{"product_id", product}, {"request_id", requestId}}, session)["data"];
    }

    static Value verification(const Session& session, const Value& purchase) {
        return Value::map({{"player_id", session.id},
                           {"payment_system", "DESKTOP"},
                           {"product_id", purchase["product_id"]},
                           {"reference_id", "1_102"},
                           {"transaction_id", purchase["transaction_id"]},
                           {"receipt", purchase["receipt"]}});
    }

    static double gems(const Value& data) { return data["material"]["player"]["2"]["amount"].asDouble(); }

    static std::vector<std::string> modulesOf(const Value& results) {
        std::vector<std::string> modules;
        for (const Value& result : results.items()) {
            modules.push_back(result["module"].asText());
        }
        return modules;
    }

    const fs::path folder = fs::path(testing::TempDir()) / fmt::format("duzeva-store-{}", getpid());
    std::atomic<std::int64_t> nowMs = START_MS;
    std::optional<DevServer> server;
    std::string origin;
    int requestId = 0;
};

TEST_F(Store, AVerifiedPurchaseIsGrantedOnceAndReportedOnTheNextAnswer) {
    const Session ada = guest();
    const double before = gems(initialData(ada));
    const Value products = form("/store/products", {{"ids", "gems_medium,nothing"}}, ada)["data"]["products"];
    ASSERT_EQ(products.items().size(), 1U);
    EXPECT_EQ(products.at(0)["price_text"], "$8.99");

    const Value purchase = buy(ada, GEMS_550);
    EXPECT_EQ(buy(ada, GEMS_550)["transaction_id"], purchase["transaction_id"]) << "a resend buys nothing more";
    EXPECT_EQ(backend("create", verification(ada, purchase), ada)["status"], true);
    EXPECT_EQ(backend("verify", verification(ada, purchase))["status"], true);
    EXPECT_EQ(backend("verify", verification(ada, purchase))["status"], true) << "a resend of the verify";

    const Value results = ping(ada);
    ASSERT_EQ(results.items().size(), 1U);
    const std::string uid = results.at(0)["data"]["payment"]["order_pcg_id"].asText();
    EXPECT_THAT(uid, testing::StartsWith("102-1-"));
    EXPECT_EQ(results.at(0)["data"]["payment"]["verified"], true);
    EXPECT_TRUE(ping(ada).isNull()) << "the result rides once";

    EXPECT_EQ(form("/store/confirm", {{"product_id", GEMS_550}}, ada)["data"]["confirmed"], true);
    EXPECT_EQ(backend("verify", verification(ada, purchase))["error"]["code"], "already_claimed");
    EXPECT_EQ(gems(initialData(ada)), before + 550);
}

// The client sends a verify again after each of these, and the stand-in has granted the purchase at the first.
TEST_F(Store, AVerifyWhoseAnswerIsLostOrMisshapenGrantsOnceAndIsAnsweredTrueWhenAskedAgain) {
    const Session ada = guest();
    const double before = gems(initialData(ada));
    const Value purchase = buy(ada, GEMS_550);
    const std::string body = toJson(verification(ada, purchase));
    for (const Fault::Kind fault : {Fault::Kind::Drop, Fault::Kind::NoData, Fault::Kind::WrongTypes}) {
        server->setFault({fault});
        const httplib::Result answer = httplib::Client(origin).Post("/payments/verify", body, "application/json");
        const std::string text = answer ? answer->body : std::string();
        EXPECT_EQ(billing::HttpPaymentsBackend::parseAnswer(text).status, billing::BackendAnswer::Status::Unreachable)
            << text;
    }
    server->setFault({});
    EXPECT_EQ(backend("verify", verification(ada, purchase))["status"], true);
    ASSERT_EQ(ping(ada).items().size(), 1U) << "the grant rides once";
    EXPECT_EQ(form("/store/confirm", {{"product_id", GEMS_550}}, ada)["data"]["confirmed"], true);
    EXPECT_EQ(gems(initialData(ada)), before + 550);
}

// The answer that carried the grant may have reached the client without it, as an answer that reads well.
TEST_F(Store, AGrantRidesAgainAfterTenSecondsUntilTheClientConfirmsIt) {
    const Session ada = guest();
    const Value purchase = buy(ada, GEMS_550);
    EXPECT_EQ(backend("verify", verification(ada, purchase))["status"], true);
    const Value first = ping(ada);
    ASSERT_EQ(first.items().size(), 1U);
    nowMs += 9'000;
    EXPECT_TRUE(ping(ada).isNull());
    nowMs += 1'000;
    EXPECT_EQ(toJson(ping(ada)), toJson(first));
    EXPECT_TRUE(ping(ada).isNull());

    nowMs += 10'000;
    EXPECT_EQ(form("/store/confirm", {{"product_id", GEMS_550}}, ada)["data"]["confirmed"], true);
    EXPECT_TRUE(ping(ada).isNull()) << "a confirmed grant rides no more";
}

TEST_F(Store, TheBackendBelievesNoReceiptButItsOwnForThatPlayerAndProduct) {
    const Session ada = guest();
    const Session bob = guest();
    const double before = gems(initialData(bob));
    const Value purchase = buy(ada, GEMS_550);
    const auto refused = [&](const Value& body) { return backend("verify", body)["error"]["code"].toText(); };

    Value otherPlayer = verification(bob, purchase);
    EXPECT_EQ(refused(otherPlayer), "invalid_receipt");
    Value otherProduct = verification(ada, purchase);
    otherProduct.set("product_id", "gems_huge");
    EXPECT_EQ(refused(otherProduct), "invalid_receipt");
    Value forged = verification(ada, purchase);
    forged.set("receipt", std::string(64, '0'));
    EXPECT_EQ(refused(forged), "invalid_receipt");
    EXPECT_EQ(refused(Value::map()), "invalid_receipt");

    EXPECT_EQ(gems(initialData(bob)), before);
    EXPECT_TRUE(ping(ada).isNull());
    EXPECT_TRUE(form("/store/pending", {}, bob)["data"]["purchases"].items().empty());
    EXPECT_EQ(form("/store/purchase", {{"product_id", GEMS_550}, {"request_id", "x"}})["ok"], false)
        << "the store serves only a session";
}

TEST_F(Store, AnOrderIsPlacedOnlyInTheSessionOfThePlayerItNames) {
    const Session ada = guest();
    const Session bob = guest();
    const Value order = Value::map({{"player_id", ada.id}, {"product_id", GEMS_550}, {"reference_id", "1_102"}});
    EXPECT_EQ(backend("create", order)["error"]["code"], "invalid_session") << "no session";
    EXPECT_EQ(backend("create", order, bob)["error"]["code"], "invalid_session") << "another player's session";
    EXPECT_EQ(backend("create", order, {ada.id, "forged"})["error"]["code"], "invalid_session");
    EXPECT_EQ(backend("create", order, ada)["status"], true);
}

TEST_F(Store, ALoginClosesWhatWasGrantedAndKeepsWhatWasOnlyPaid) {
    const Session ada = guest();
    const double before = gems(initialData(ada));
    const Value granted = buy(ada, GEMS_550, "first");
    const Value paid = buy(ada, "gems_small", "second");
    ASSERT_EQ(backend("verify", verification(ada, granted))["status"], true);
    EXPECT_EQ(form("/store/pending", {}, ada)["data"]["purchases"].items().size(), 2U);

    // The initial data holds the goods, so the result that would grant them again is dropped.
    EXPECT_EQ(gems(initialData(ada)), before + 550);
    EXPECT_TRUE(ping(ada).isNull());
    const Value pending = form("/store/pending", {}, ada)["data"]["purchases"];
    ASSERT_EQ(pending.items().size(), 1U);
    EXPECT_EQ(pending.at(0)["transaction_id"], paid["transaction_id"]);
    EXPECT_EQ(pending.at(0)["receipt"], paid["receipt"]);
}

TEST_F(Store, KilledAfterReadingAVerifyItGrantsThePurchaseOnceWhenStartedAgain) {
    const Session ada = guest();
    const double before = gems(initialData(ada));
    const Value purchase = buy(ada, GEMS_550);
    server.reset();

    int port[2];
    ASSERT_EQ(pipe(port), 0);
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child == 0) {
        // The server waits to be killed by the verify: a test that ends at once must not leave it waiting for good.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) {
            _exit(1);
        }
        start({.kind = Fault::Kind::KillOnVerify});
        const int number = std::stoi(origin.substr(origin.rfind(':') + 1));
        (void)!write(port[1], &number, sizeof number);
        pause();
        _exit(0);
    }
    int number = 0;
    ASSERT_EQ(read(port[0], &number, sizeof number), static_cast<ssize_t>(sizeof number));
    origin = fmt::format("http://127.0.0.1:{}", number);
    EXPECT_TRUE(backend("verify", verification(ada, purchase)).isNull());
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    start();
    EXPECT_EQ(backend("verify", verification(ada, purchase))["status"], true);
    EXPECT_EQ(backend("verify", verification(ada, purchase))["status"], true);
    EXPECT_THAT(modulesOf(ping(ada)), testing::ElementsAre("player"));
    EXPECT_EQ(gems(initialData(ada)), before + 550);
}

TEST_F(Store, TheOfferPackageGrantsItsLocomotiveExtensionAndGemsAndIsBought) {
    const Session ada = guest();
    const Value offer = initialData(ada)["offer"];
    EXPECT_EQ(offer["offer_type"], "2") << "a new player's offer is the catalogue's first";
    EXPECT_EQ(offer["end_time"].asDouble(), START_MS / 1000 + 172800);
    EXPECT_EQ(offer["packages"].at(0)["price_koef"], 2);
    const double before = gems(initialData(ada));

    const Value purchase = buy(ada, "prospector_pack");
    Value body = verification(ada, purchase);
    body.set("reference_id", offer["packages"].at(0)["package_identifier"]);
    ASSERT_EQ(backend("verify", body)["status"], true);
    EXPECT_THAT(modulesOf(ping(ada)), testing::ElementsAre("museum", "extension", "player"))
        << "the pack's new locomotive is reported to the museum";
    const Value after = initialData(ada);
    EXPECT_EQ(gems(after), before + 200);
    EXPECT_EQ(after["extension2"]["player"]["owned_extension"]["30"], 1);
    EXPECT_EQ(after["storage"]["player"]["locomotive"]["2"]["count_in_storage"], 1);
    EXPECT_EQ(after["museum2"]["data"], "1,2");
    EXPECT_EQ(after["offer"]["was_bought"], true);
    EXPECT_EQ(after["standard_offer"]["packages"].items().size(), 5U);
}

TEST_F(Store, ASubscriptionGivesItsGemsOnceAPeriodForItsClaims) {
    const Session ada = guest();
    const Value purchase = buy(ada, "gems_month");
    ASSERT_EQ(backend("verify", verification(ada, purchase))["status"], true);
    ping(ada);
    const double before = gems(initialData(ada));
    const Value claim = Value::map({{"def_id", "1"}});

    task(ada, "subscription", "claim", claim);
    EXPECT_EQ(task(ada, "subscription", "claim", claim).at(0).at(0)["success"], false) << "none due yet";
    nowMs += DAY_MS;
    task(ada, "subscription", "claim", claim);
    const Value after = initialData(ada);
    EXPECT_EQ(gems(after), before + 10);
    EXPECT_EQ(after["subscription"]["1"]["remaining_claims"], 28);
}

TEST_F(Store, TheMiniGamePaysItsRecordWhenDueAndAVideoMakesTheNextOneDue) {
    const Session ada = guest();
    const Value first = task(ada, "minigame", "get_data", Value::map()).at(0).at(0)["data"]["get_data"];
    EXPECT_EQ(first["run_time"], START_MS / 1000);
    EXPECT_EQ(first["reward_def_id"], "1");
    const double gold = initialData(ada)["material"]["player"]["1"]["amount"].asDouble();

    task(ada, "minigame", "claim_reward", Value::map());
    const Value next = task(ada, "minigame", "get_data", Value::map()).at(0).at(0)["data"]["get_data"];
    EXPECT_EQ(initialData(ada)["material"]["player"]["1"]["amount"].asDouble(), gold + 100);
    EXPECT_EQ(next["run_time"], START_MS / 1000 + 86400);
    EXPECT_EQ(next["reward_def_id"], "5");
    EXPECT_EQ(next["reward_amount"], 20);
    EXPECT_EQ(task(ada, "minigame", "claim_reward", Value::map()).at(0).at(0)["success"], false);

    task(ada, "minigame", "reset_by_video_ad", Value::map());
    EXPECT_EQ(task(ada, "minigame", "get_data", Value::map()).at(0).at(0)["data"]["get_data"]["run_time"],
              START_MS / 1000);
}

TEST_F(Store, APlayerWhoHoldsTheOffersLocomotiveIsOfferedTheNextTemplate) {
    start({}, "late-game");
    const Value data = initialData(guest());
    ASSERT_GT(data["storage"]["player"]["locomotive"]["2"]["count_total"].asInt(), 0) << "it holds a Prospector";
    EXPECT_EQ(data["offer"]["offer_type"], "4") << "the Prospector's pack is passed over for the next";
}

TEST_F(Store, AGivenOfferRidesOnTheNextAnswerAndStays) {
    const Session ada = guest();
    initialData(ada);
    server->giveOffer(std::stoll(ada.id), "6");
    const Value results = ping(ada);
    ASSERT_EQ(results.items().size(), 1U);
    EXPECT_EQ(results.at(0)["module"], "offer2");
    EXPECT_EQ(results.at(0)["data"]["bp"]["offer_type"], "6");
    EXPECT_EQ(initialData(ada)["offer"]["offer_type"], "6");
    EXPECT_THROW(server->giveOffer(std::stoll(ada.id), "9"), std::exception);
}

} // namespace
} // namespace duzeva::devserver
