/*
 * Drives the purchase service and its commands through a scripted store and a scripted payments
 * backend, checking events, dialogs, requests and gems. A purchase here moves in fixed steps: the
 * backend accepts it, the store is asked and pays, the backend verifies the payment, and the
 * server's grant delivers the goods. Nothing moves on by itself, so the order of `answer`, `pay`,
 * `refuse` and `grant` calls decides which path is tested. The plain fixture calls the service
 * directly, while the command fixtures go through game events and so also cover the progress modal
 * and alerts.
 */
#include "game/services/purchases/PurchaseService.h"
#include "billing/IapQPYBase.h"
#include "billing/host/HostInAppPurchase.h"
#include "billing/payments/TransactionStorage.h"
#include "core/net/IRequestMessage.h"
#include "game/controller/purchases/PurchaseCommands.h"
#include "game/core/CoreConfig.h"
#include "game/core/InitSequenceContext.h"
#include "game/core/MaterialId.h"
#include "game/core/StaticContext.h"
#include "game/definitions/OrderPackageData.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/AlertData.h"
#include "game/model/gui/DialogId.h"
#include "game/model/gui/ScreenName.h"
#include "game/model/purchases/ISubscriptionsModel.h"
#include "game/model/purchases/PurchaseEvents.h"
#include "host/Preferences.h"
#include "runtime/Json.h"
#include "support/billing/ScriptedStore.h"
#include "support/game/controller/ServerAnswer.h"
#include "support/game/model/TestGame.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using namespace testing;
using billing::BackendAnswer;

// The store id sits under the key "1", and the product is an empty map, so a package built here
// carries no goods. Tests that count gems build their own package data.
Ref<OrderPackageData> package(const std::string& id, const std::string& storeId, bool tutorial = false) {
    return make<OrderPackageData>(Value::map(
        {{"id", id}, {"tutorial", tutorial}, {"store_id", Value::map({{"1", storeId}})}, {"product", Value::map()}}));
}

class Purchases : public Test {
protected:
    Purchases() {
        game.start();
        // Recording begins after the game has started, so `takeEvents` returns purchase events
        // from this point on.
        game.record({PurchaseServiceEvent::INITIALIZED, PurchaseServiceEvent::FETCH_DONE,
                     PurchaseServiceEvent::CONSUMED, PurchaseServiceEvent::PURCHASE_DELIVERED,
                     PurchaseServiceEvent::PURCHASE_FAILED});
        small = package("1", "gems_s");
        large = package("2", "gems_l");
        // The offers are in the store before any service asks for prices; the tests later compare
        // these exact texts and numbers.
        store->offer(*small->storeId(), 1.99, "1,99 €");
        store->offer(*large->storeId(), 9.99, "9,99 €");
    }

    /// Starts the service the way the game does, with the given purchase layer.
    void initialize(Ref<billing::IInAppPurchaseService> layer) {
        // The order matters: the layer is in the config, the service is mapped and injected, and
        // the packages are added before the command runs, as it works with all of them. The
        // sequence context is static, so a fresh one keeps a completed step of an earlier start
        // from passing for this one.
        cast<CoreConfig>(game.get<ICoreConfig>())->setInAppPurchase(layer);
        game.context->mapService<IPurchaseService>(service);
        game.context->injectInto(service);
        service->addPackage(small);
        service->addPackage(large);
        service->addPackage(package("3", "tutorial", true));
        StaticContext::initSequenceContext = make<InitSequenceContext>();
        game.context->executeAsyncCommandPayload<InitializePurchaseServiceCommand>(
            unowned([this](bool success) { started = success; }));
    }

    // Each call builds a new layer with its own transaction storage. A test that lets a purchase
    // outlive the game must therefore keep one layer and pass it to both starts.
    Ref<billing::HostInAppPurchase> storeLayer() {
        return make<billing::HostInAppPurchase>("https://payments.test/api", &billing::QPYPaymentSystem::GOOGLE, store,
                                                backend, make<billing::TransactionStorage>());
    }

    // Declared before the game, so the preferences are installed before it is built and removed
    // after it is gone.
    host::Installed<host::Preferences> preferences;
    TestGame game;
    Ref<billing::ScriptedStore> store = make<billing::ScriptedStore>();
    Ref<billing::ScriptedBackend> backend = make<billing::ScriptedBackend>();
    // Not fixed for the whole test: a restart is played by destroying this service and putting a
    // new one here before `initialize` is called again.
    Ref<PurchaseService> service = make<PurchaseService>();
    Ref<OrderPackageData> small;
    Ref<OrderPackageData> large;
    bool started = false;
};

TEST_F(Purchases, StartUpFetchesThePricesBuysAndConfirmsOnceTheServerDelivered) {
    initialize(storeLayer());
    // The start reports success while the store is still silent, so the game does not wait for it;
    // the prices are missing until `store->start()`.
    EXPECT_TRUE(started);
    EXPECT_TRUE(StaticContext::initSequenceContext->isComplete(InitSequenceContext::PURCHASE_SERVICE));
    EXPECT_FALSE(service->isFetched());
    store->start();
    EXPECT_THAT(game.takeEvents(), ElementsAre(PurchaseServiceEvent::INITIALIZED, PurchaseServiceEvent::FETCH_DONE));
    EXPECT_TRUE(service->isFetched());
    EXPECT_EQ(small->formattedPrice(), "1,99 €");
    EXPECT_DOUBLE_EQ(large->price(), 9.99);
    EXPECT_EQ(store->restores, 1);

    // Two backend answers frame the payment: the first lets the purchase go to the store, the
    // second verifies what was paid. Only after the second does CONSUMED arrive.
    ASSERT_TRUE(service->makePurchase(*small->storeId(), "offer-1"));
    backend->answer(BackendAnswer::Status::Accepted);
    store->pay();
    backend->answer(BackendAnswer::Status::Accepted);
    EXPECT_THAT(game.takeEvents(), ElementsAre(PurchaseServiceEvent::CONSUMED));
    EXPECT_TRUE(service->waitingToDelivery(small));
    // Consumed is not yet delivered. The store gets its confirmation from `markDelivered`, so a
    // purchase whose goods have not come stays open at the store.
    EXPECT_THAT(store->confirmed, IsEmpty());

    service->markDelivered(small);
    EXPECT_FALSE(service->waitingToDelivery(small));
    EXPECT_THAT(store->confirmed, ElementsAre(*small->storeId()));
    EXPECT_THAT(game.takeEvents(), ElementsAre(PurchaseServiceEvent::PURCHASE_DELIVERED));
    EXPECT_THAT(game.gui()->dialogs, IsEmpty());
}

TEST_F(Purchases, AStoreThatFailsToStartAlertsOnceAndTheGameStartsAnyway) {
    initialize(storeLayer());
    store->failToStart(billing::StoreInitFailure::PurchasingUnavailable);
    // A second fetch on the failed store ends with its own FETCH_DONE, which makes two in the list
    // below, but adds no second alert.
    service->fetchProductsInfo();
    EXPECT_TRUE(started);
    EXPECT_THAT(game.takeEvents(), ElementsAre(PurchaseServiceEvent::INITIALIZED, PurchaseServiceEvent::FETCH_DONE,
                                               PurchaseServiceEvent::FETCH_DONE));
    ASSERT_THAT(game.gui()->dialogs, SizeIs(1));
    EXPECT_EQ(game.gui()->dialogs[0].id, DialogId::ALERT);
    EXPECT_FALSE(service->makePurchase(*small->storeId(), "offer-1"));
}

TEST_F(Purchases, WithTheLayerOfABuildWithoutAStoreTheGameStartsWithoutAnAlert) {
    initialize(make<billing::DummyIAPService>());
    EXPECT_TRUE(started);
    // The fetch ends within the start, so its event reaches the listeners first.
    EXPECT_THAT(game.takeEvents(),
                UnorderedElementsAre(PurchaseServiceEvent::INITIALIZED, PurchaseServiceEvent::FETCH_DONE));
    EXPECT_TRUE(service->isFetched());
    EXPECT_THAT(game.gui()->dialogs, IsEmpty());
    // Being fetched means that the price request has ended, not that a purchase is possible: this
    // layer turns it down at once.
    EXPECT_FALSE(service->makePurchase(*small->storeId(), "offer-1"));
}

// The purchase layer hands on its failures in the text form of their result, which the player is not shown.
TEST_F(Purchases, AFailedPurchaseShowsATitledSentenceForHowItFailed) {
    initialize(storeLayer());
    store->start();
    // Drops the start-up events, so that each round below finds exactly one event.
    game.takeEvents();
    // The cases fail at successive steps: before the store is asked, at the store, and at the
    // check after payment. The first two read as an unavailable service, while the last, where the
    // player has already paid, has its own message.
    const struct {
        std::function<void()> fail;
        std::string message;
    } cases[] = {
        {[&] { backend->answer(BackendAnswer::Status::Unreachable, "The payments backend sent no answer."); },
         RequestBuyGemsPackageCommand::SERVICE_UNAVAILABLE},
        {[&] {
             backend->answer(BackendAnswer::Status::Accepted);
             store->refuse(billing::StorePurchaseFailure::PaymentDeclined);
         },
         RequestBuyGemsPackageCommand::SERVICE_UNAVAILABLE},
        {[&] {
             backend->answer(BackendAnswer::Status::Accepted);
             store->pay();
             backend->answer(BackendAnswer::Status::Refused, "Refused with code 17");
         },
         PurchaseServiceCommand::NOT_VERIFIED},
    };
    for (const auto& [fail, message] : cases) {
        game.gui()->dialogs.clear();
        // Buying the same package in each round also proves that the failure before it released
        // the package; otherwise the next call would return false.
        ASSERT_TRUE(service->makePurchase(*small->storeId(), "offer-1"));
        fail();
        EXPECT_THAT(game.takeEvents(), ElementsAre(PurchaseServiceEvent::PURCHASE_FAILED));
        ASSERT_THAT(game.gui()->dialogs, SizeIs(1));
        EXPECT_EQ(game.gui()->dialogs[0].id, DialogId::ALERT);
        const auto alert = cast<AlertData>(game.gui()->dialogs[0].data);
        EXPECT_EQ(alert->message, message);
        EXPECT_FALSE(alert->title.empty());
    }
}

TEST_F(Purchases, AddingAPackageAgainRegistersNothingAndANewOneAsksForPricesAgain) {
    initialize(make<billing::DummyIAPService>());
    // Same id, different store id: the first package stays registered and the prices still count
    // as fetched.
    const auto again = package("1", "other");
    service->addPackage(again);
    EXPECT_EQ(service->getPackage("1"), small);
    EXPECT_TRUE(service->isFetched());
    // An unknown id is really added, and as its price has not been asked for yet, the fetched
    // state falls back to false.
    service->addPackage(package("4", "gems_xl"));
    EXPECT_FALSE(service->isFetched());
}

class PurchaseCommands : public Purchases {
protected:
    // Goes through the event, so the command with its modal and alerts runs, unlike a direct
    // `makePurchase`.
    void buy(const std::string& packageId) {
        game.dispatch(make<PaymentEvent>(PaymentEvent::REQUESTED_BUY_PACKAGE, packageId, "offer-1"));
    }

    /// Whether the command showed the progress modal, and whether it closed it again.
    std::pair<bool, bool> modal() {
        // Looks at the latest modal alone. (true, false) means it is still open, (true, true) that
        // it was opened and closed, and (false, false) that none was shown; the emptiness test
        // also guards `back()`.
        const auto& modals = game.gui()->progressDialogs;
        return {!modals.empty(), !modals.empty() && game.gui()->closedProgressDialogs.contains(modals.back().get())};
    }

    std::vector<std::string> requests() {
        std::vector<std::string> actions;
        for (const auto& request : game.connection()->requests) {
            actions.push_back(request->action());
        }
        return actions;
    }
};

TEST_F(PurchaseCommands, ABuyHoldsTheModalUntilThePurchaseIsConsumedAndThenAsksForItsResult) {
    initialize(storeLayer());
    store->start();
    buy("1");
    backend->answer(BackendAnswer::Status::Accepted);
    ASSERT_THAT(store->asked, ElementsAre(*small->storeId()));
    // The store has been asked but not paid, so the modal must still be open.
    EXPECT_EQ(modal(), std::pair(true, false));
    store->pay();
    backend->answer(BackendAnswer::Status::Accepted);
    EXPECT_EQ(modal(), std::pair(true, true));
    // The verified payment brings no goods by itself; the ping gives the server an occasion to
    // send the grant in its answer.
    EXPECT_THAT(requests(), Contains("api/ping"));

    // Until the server grants it, the package is not sold again.
    buy("1");
    // The count is still one from the first buy, and no alert appears: the repeated buy is dropped
    // silently.
    EXPECT_THAT(game.gui()->progressDialogs, SizeIs(1));
    EXPECT_THAT(game.gui()->dialogs, IsEmpty());
}

// The answer that should bring the grant may come without it: the server is asked again until the grant comes, whose
// goods are taken once however often the server tells of it.
TEST_F(PurchaseCommands, APaidPurchaseAsksAgainForItsGrantUntilItComesAndTakesEachOrderOnce) {
    initialize(storeLayer());
    store->start();
    buy("1");
    backend->answer(BackendAnswer::Status::Accepted);
    store->pay();
    backend->answer(BackendAnswer::Status::Accepted);
    // Counts anew on each call, so it can be compared before and after time is advanced.
    const auto pings = [&] { return std::ranges::count(requests(), std::string("api/ping")); };
    EXPECT_EQ(pings(), 1);
    // Stops 500 ms short of the wait, where no second ping is due. The next 1000 ms end 500 ms
    // past it, which is time for exactly one more.
    game.advance(PurchaseService::DELIVERY_WAIT_MS - 500);
    EXPECT_EQ(pings(), 1);
    game.advance(1000);
    EXPECT_EQ(pings(), 2);

    // The first taking of an order id returns true and later ones false, which is how repeated
    // grants are told apart. With the package marked delivered as well, three further waits pass
    // without a ping.
    EXPECT_TRUE(service->takeOrder("1-7-T1"));
    service->markDelivered(small);
    EXPECT_FALSE(service->takeOrder("1-7-T1"));
    game.advance(3 * PurchaseService::DELIVERY_WAIT_MS);
    EXPECT_EQ(pings(), 2);
}

/// The server's word that the order `orderId`, of three parts of which the first is the package, was paid for and
/// granted.
void grant(TestGame& game, const std::string& orderId) {
    // Doubled braces are literal ones for the formatter; the single pair takes the order id. In
    // "44-1-T1" the leading 44 names the package.
    respond(game, fmt::format(R"([{{"module": "player", "success": true,
                                    "data": {{"payment": {{"verified": true, "order_pcg_id": "{}"}}}}}}])",
                              orderId));
}

std::string fetchAnswer(std::string_view fetched) {
    // `fetched` is inserted without quotes, so it has to be valid JSON itself, such as an object
    // keyed by package id.
    return fmt::format(R"({{"ok": true, "data": {{"done": true, "results": [[{{"module": "order_package",
        "success": true, "data": {{"fetch": {}}}}}]]}}}})",
                       fetched);
}

/// The order package 44, which the purchase service does not hold: 300 gems.
const std::string PACKAGE_44 = fetchAnswer(R"({"44": {"id": "44", "product": {"1": [
    {"object_type_id": "material", "object_def_id": "2", "item_type": "gem", "amount": 300}]}}})");

std::vector<std::string> dialogIds(const TestGame& game) {
    std::vector<std::string> ids;
    for (const auto& opening : game.gui()->dialogs) {
        ids.push_back(opening.id);
    }
    return ids;
}

// An order counts as taken once its goods are given, so a grant whose package did not come is taken up when the
// server tells of it again.
TEST_F(PurchaseCommands, AGrantWhosePackageCouldNotBeFetchedComesWithTheServersNextWordOfIt) {
    initialize(storeLayer());
    store->start();
    // Three shapes of an answer that does not bring package 44: no results at all, a different
    // package, and a success without the fetch field. None may mark the order as taken.
    const std::pair<const char*, std::string> failures[] = {
        {"no results", core::Network::ACCEPTED},
        {"other packages only", fetchAnswer(R"({"45": {"id": "45", "product": {}}})")},
        {"no fetch", R"({"ok": true, "data": {"done": true, "results": [[{"module": "order_package",
            "success": true, "data": {}}]]}})"},
    };
    int order = 0;
    for (const auto& [why, failure] : failures) {
        ++order;
        // A new id for each round, "44-1-T1" and then "44-2-T2". With a shared id, the order taken
        // in the first round would make the later grants do nothing.
        const std::string orderId = fmt::format("44-{}-T{}", order, order);
        game.gui()->dialogs.clear();
        // Read afresh in each round, since the gems of earlier rounds stay: the third round starts
        // 600 above the first.
        const double gems = game.amount(MaterialId::GEM);
        grant(game, orderId);
        // The grant names a package the service does not hold, so it leads to a fetch, and this is
        // the answer to that fetch.
        game.answer(failure);
        EXPECT_EQ(game.amount(MaterialId::GEM), gems) << why;
        EXPECT_FALSE(service->isOrderTaken(orderId)) << why;

        grant(game, orderId);
        game.answer(PACKAGE_44);
        EXPECT_EQ(game.amount(MaterialId::GEM), gems + 300) << why;
        EXPECT_THAT(dialogIds(game), ElementsAre(DialogId::BOUGHT_PACKAGE_RECEIVED)) << why;

        // Comparing the number of requests shows that the taken order is recognised before a fetch
        // is sent, not merely when its answer arrives.
        const std::size_t asked = game.connection()->requests.size();
        grant(game, orderId);
        EXPECT_EQ(game.connection()->requests.size(), asked) << why << ": taken, so not fetched again";
        EXPECT_EQ(game.amount(MaterialId::GEM), gems + 300) << why;
    }
}

TEST_F(PurchaseCommands, TwoWordsOfOneGrantFetchedAtOnceGiveItsGoodsOnce) {
    initialize(storeLayer());
    store->start();
    const double gems = game.amount(MaterialId::GEM);
    // Both grants arrive before either fetch is answered, so neither finds the order taken. The
    // check must therefore be repeated when the package comes; testing it just on arrival would
    // give 600 gems.
    grant(game, "44-1-T1");
    grant(game, "44-1-T1");
    game.answer(PACKAGE_44);
    game.answer(PACKAGE_44);
    EXPECT_EQ(game.amount(MaterialId::GEM), gems + 300);
    EXPECT_THAT(dialogIds(game), ElementsAre(DialogId::BOUGHT_PACKAGE_RECEIVED));
}

// When the answer to the payment's check is lost, the layer asks again a little later, and the grant may ride on a
// game answer meanwhile. The player sees the bought dialog at once and may buy the package again; the late answer of
// the check, as verified once more or as claimed once the grant's confirmation closed it, tells of neither purchase.
TEST_F(PurchaseCommands, AGrantThatComesBeforeThePaymentsCheckIsAnsweredEndsThePurchase) {
    initialize(storeLayer());
    store->start();
    // Each late answer gets its own package, which also keeps the order ids apart: "1-7-T1" and
    // "2-7-T1".
    const std::pair<BackendAnswer::Status, Ref<OrderPackageData>> lateAnswers[] = {
        {BackendAnswer::Status::Accepted, small}, {BackendAnswer::Status::AlreadyClaimed, large}};
    const auto pings = [&] { return std::ranges::count(requests(), std::string("api/ping")); };
    for (const auto& [late, bought] : lateAnswers) {
        game.gui()->dialogs.clear();
        store->confirmed.clear();
        buy(bought->id());
        backend->answer(BackendAnswer::Status::Accepted);
        store->pay();
        // The payment is made but its check is still open. The grant alone has to close the modal,
        // show the dialog and confirm the purchase at the store.
        grant(game, bought->id() + "-7-T1");
        EXPECT_EQ(modal(), std::pair(true, true));
        EXPECT_THAT(dialogIds(game), ElementsAre(DialogId::BOUGHT_PACKAGE_RECEIVED));
        EXPECT_THAT(store->confirmed, ElementsAre(*bought->storeId()));

        const std::size_t asked = store->asked.size();
        buy(bought->id());
        // This answers the first purchase's check while the second purchase is already under way.
        // If it were matched by package alone, it would close the wrong modal or leave the package
        // waiting for delivery.
        backend->answer(late);
        EXPECT_EQ(modal(), std::pair(true, false)) << "the second purchase waits for its own outcome";
        EXPECT_FALSE(service->waitingToDelivery(bought));
        // This answer belongs to the second purchase, and the store is asked for it now, one more
        // time than before.
        backend->answer(BackendAnswer::Status::Accepted);
        EXPECT_EQ(store->asked.size(), asked + 1);
        // A cancel ends the second purchase without a dialog, so the single dialog and
        // confirmation checked below are those of the first.
        store->refuse(billing::StorePurchaseFailure::UserCancelled);
        EXPECT_EQ(modal(), std::pair(true, true));

        const auto before = pings();
        game.advance(3 * PurchaseService::DELIVERY_WAIT_MS);
        EXPECT_EQ(pings(), before) << "no grant is waited for";
        EXPECT_THAT(dialogIds(game), ElementsAre(DialogId::BOUGHT_PACKAGE_RECEIVED));
        EXPECT_THAT(store->confirmed, ElementsAre(*bought->storeId()));
    }
}

/// How the server stands with a purchase whose check the last game left unanswered, when the next game asks again.
struct Unfinished {
    // Added to the failure messages, to tell which case broke.
    const char* when;
    /// Closed by the next login, whose state holds the goods; or granted after it, and then told of by the server.
    BackendAnswer::Status askedAgain;
    // Also steers the test: above zero, the server's grant is sent after the check; at zero, no
    // grant comes and the gems must stay as they are.
    double gemsGiven;
};

class UnfinishedPurchase : public PurchaseCommands, public WithParamInterface<Unfinished> {};

// The purchase layer outlives the game. The game restarts while the payment's check is out; the check is answered
// while no game listens, on either side of the next login. The new game asks again once its station is playable.
TEST_P(UnfinishedPurchase, IsToldOnceInTheNextGameWithItsGoodsGivenOnce) {
    const Unfinished& c = GetParam();
    // A package of its own, because those of the fixture hold no goods and a gem count could not
    // show a double grant.
    const auto rich = make<OrderPackageData>(parseJson(R"({"id": "5", "store_id": {"1": "gems_r"}, "product": {"1": [
        {"object_type_id": "material", "object_def_id": "2", "item_type": "gem", "amount": 300}]}})"));
    store->offer("gems_r", 4.99, "4,99 €");
    const Ref<billing::HostInAppPurchase> layer = storeLayer();
    // Added before the start, so it is among the packages when the prices are fetched.
    service->addPackage(rich);
    initialize(layer);
    store->start();
    buy("5");
    backend->answer(BackendAnswer::Status::Accepted);
    store->pay();

    // Ends the first game's service while the layer lives on. The answer that follows reaches the
    // layer with no service listening, so the outcome has to be kept for the next game.
    service->destroy();
    backend->answer(BackendAnswer::Status::Accepted);
    const double gems = game.amount(MaterialId::GEM);
    // The new service knows nothing of the purchase; what it learns comes from the layer, which is
    // passed on unchanged.
    service = make<PurchaseService>();
    service->addPackage(rich);
    initialize(layer);
    // The store is already running from the first game, so what remains is to answer the new
    // service's price fetch.
    store->answerFetch();
    // Counted before the station is playable, so exactly one new backend call, the repeated check,
    // must follow `onStationPlayable`.
    const std::size_t checks = backend->calls.size();
    EXPECT_THAT(dialogIds(game), IsEmpty()) << c.when << ": not while the station loads";

    service->onStationPlayable();
    ASSERT_EQ(backend->calls.size(), checks + 1) << c.when;
    EXPECT_EQ(backend->calls.back().action, "verify") << c.when;
    backend->answer(c.askedAgain);
    // An already claimed purchase has its goods in the loaded state, so the gems stay equal. An
    // accepted one gains 300 through the grant. In both cases the player sees one dialog and the
    // store gets one confirmation.
    if (c.gemsGiven > 0) {
        grant(game, "5-7-T1");
    }
    EXPECT_EQ(game.amount(MaterialId::GEM), gems + c.gemsGiven) << c.when;
    EXPECT_THAT(dialogIds(game), ElementsAre(DialogId::BOUGHT_PACKAGE_RECEIVED)) << c.when;
    EXPECT_THAT(store->confirmed, ElementsAre("gems_r")) << c.when;
    EXPECT_FALSE(service->waitingToDelivery(rich)) << c.when;

    // Nothing of it is left for a third game.
    service->onStationPlayable();
    EXPECT_EQ(backend->calls.size(), checks + 1) << c.when;
    EXPECT_THAT(dialogIds(game), SizeIs(1)) << c.when;
}

INSTANTIATE_TEST_SUITE_P(CheckedOnEitherSideOfTheNextLogin, UnfinishedPurchase,
                         Values(Unfinished{"checked before the next login", BackendAnswer::Status::AlreadyClaimed, 0},
                                Unfinished{"checked after the next login", BackendAnswer::Status::Accepted, 300}));

TEST_F(PurchaseCommands, ACancelClosesTheModalQuietlyAndAPurchaseThatCannotStartSaysSo) {
    initialize(storeLayer());
    store->start();
    buy("2");
    backend->answer(BackendAnswer::Status::Accepted);
    store->refuse(billing::StorePurchaseFailure::UserCancelled);
    EXPECT_EQ(modal(), std::pair(true, true));
    EXPECT_THAT(game.gui()->dialogs, IsEmpty());

    // The one modal counted below is left from buying "2"; an id without a package opens none.
    buy("unknown");
    EXPECT_THAT(game.gui()->progressDialogs, SizeIs(1)) << "no package, no purchase";
}

TEST_F(PurchaseCommands, WithoutAStoreABuyAlertsThatTheServiceIsUnavailable) {
    initialize(make<billing::DummyIAPService>());
    buy("1");
    // The modal has opened and closed within the dispatch, since the layer refuses at once and no
    // later answer would close it.
    EXPECT_EQ(modal(), std::pair(true, true));
    ASSERT_THAT(game.gui()->dialogs, SizeIs(1));
    EXPECT_EQ(cast<AlertData>(game.gui()->dialogs[0].data)->message, RequestBuyGemsPackageCommand::SERVICE_UNAVAILABLE);
}

TEST_F(PurchaseCommands, TheGemStoreOpensOnceThePricesAreKnownAndNotWhenTheStoreFails) {
    initialize(storeLayer());
    game.dispatch(make<PaymentEvent>(PaymentEvent::REQUESTED_OPEN_GEMS_OFFER));
    // With the prices still missing, the request is held behind the modal; the store's start both
    // closes it and opens the screen.
    EXPECT_EQ(modal(), std::pair(true, false));
    EXPECT_THAT(game.gui()->screens, IsEmpty());
    store->start();
    EXPECT_EQ(modal(), std::pair(true, true));
    ASSERT_THAT(game.gui()->screens, SizeIs(1));
    EXPECT_EQ(game.gui()->screens[0].id, ScreenName::GEMS_OFFER);

    // Fetched already: at once, without the modal.
    game.dispatch(make<PaymentEvent>(PaymentEvent::REQUESTED_OPEN_GEMS_OFFER));
    EXPECT_THAT(game.gui()->screens, SizeIs(2));
    EXPECT_THAT(game.gui()->progressDialogs, SizeIs(1));
}

TEST_F(PurchaseCommands, AStoreThatCouldNotStartOnlyClosesTheGemStoresModal) {
    initialize(storeLayer());
    store->failToStart(billing::StoreInitFailure::PurchasingUnavailable);
    // Removes the alert of the failed start, so the last check speaks of the opening alone.
    game.gui()->dialogs.clear();
    game.dispatch(make<PaymentEvent>(PaymentEvent::REQUESTED_OPEN_GEMS_OFFER));
    EXPECT_EQ(modal(), std::pair(true, true));
    EXPECT_THAT(game.gui()->screens, IsEmpty());
    EXPECT_THAT(game.gui()->dialogs, IsEmpty()) << "the failed start is told once";
}

TEST(ClaimSubscriptionGems, GivesTheGemsAtOnceAndTellsTheServerOncePerPeriod) {
    // This test uses no fixture, so it installs the preferences itself, again ahead of the game.
    host::Installed<host::Preferences> preferences;
    TestGame game;
    // The definitions go in before the start. One claim gives 5 of material 2, at most once in a
    // period of 86400 seconds.
    game.addDefinitions(R"({"subscription": [{"id": 1, "reward_object_type": "material", "reward_def_id": 2,
                                              "reward_amount": 5, "claim_count": 30, "period": 86400}]})");
    game.start();
    const auto service = make<PurchaseService>();
    game.context->mapService<IPurchaseService>(service);
    game.context->injectInto(service);
    // The package does not hold gems directly: its product points to subscription "1", whose
    // definition sets the reward.
    const Value gem =
        Value::map({{"object_type_id", "subscription"}, {"object_def_id", "1"}, {"amount", 1}, {"item_type", "gem"}});
    service->addPackage(make<OrderPackageData>(Value::map({{"id", "105"},
                                                           {"store_id", Value::map({{"1", "gems_month"}})},
                                                           {"product", Value::map({{"1", Value::list({gem})}})}})));
    const auto subscriptions = game.get<ISubscriptionsModel>();
    const auto claim = [&] { game.dispatch(make<PaymentEvent>(PaymentEvent::REQUESTED_CLAIM_PACKAGE, "105")); };

    claim();
    // `takeTasks` also empties the list, so the later check sees the tasks of its own claim.
    EXPECT_THAT(game.takeTasks(), IsEmpty()) << "nothing held, nothing claimed";
    subscriptions->addSubscription("1");
    const double gems = game.amount("2");
    claim();
    EXPECT_EQ(game.amount("2"), gems + 5);
    EXPECT_THAT(game.takeTasks(), ElementsAre(R"(subscription/claim {"def_id":"1"})"));
    // One of the 30 claims is used. The gems are added without waiting for a server answer, and
    // the task tells the server afterwards.
    EXPECT_EQ(subscriptions->getSubscription("1")->remainingClaims, 29);
    claim();
    EXPECT_EQ(game.amount("2"), gems + 5) << "the next is due a period later";

    // Server time runs in milliseconds, so this is one full period of 86400 seconds. The next
    // claim is due, bringing the total to 10 gems and leaving 28 claims.
    game.setServerTime(game.serverTime() + 86'400'000);
    claim();
    EXPECT_EQ(game.amount("2"), gems + 10);
    EXPECT_EQ(subscriptions->getSubscription("1")->remainingClaims, 28);
}

} // namespace
} // namespace duzeva::game
