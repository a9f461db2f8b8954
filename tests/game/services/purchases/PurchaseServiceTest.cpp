#include "game/services/purchases/PurchaseService.h"
#include "billing/IapQPYBase.h"
#include "billing/host/HostInAppPurchase.h"
#include "billing/payments/TransactionStorage.h"
#include "game/controller/purchases/PurchaseCommands.h"
#include "game/core/CoreConfig.h"
#include "game/core/InitSequenceContext.h"
#include "game/core/StaticContext.h"
#include "game/definitions/OrderPackageData.h"
#include "game/model/gui/DialogId.h"
#include "game/model/purchases/PurchaseEvents.h"
#include "host/Preferences.h"
#include "runtime/Json.h"
#include "support/billing/ScriptedStore.h"
#include "support/game/model/TestGame.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using namespace testing;
using billing::BackendAnswer;

Ref<OrderPackageData> package(const std::string& id, const std::string& storeId, bool tutorial = false) {
    return make<OrderPackageData>(Value::map(
        {{"id", id}, {"tutorial", tutorial}, {"store_id", Value::map({{"1", storeId}})}, {"product", Value::map()}}));
}

class Purchases : public Test {
protected:
    Purchases() {
        game.start();
        game.record({PurchaseServiceEvent::INITIALIZED, PurchaseServiceEvent::FETCH_DONE,
                     PurchaseServiceEvent::CONSUMED, PurchaseServiceEvent::PURCHASE_DELIVERED,
                     PurchaseServiceEvent::PURCHASE_FAILED});
        small = package("1", "gems_s");
        large = package("2", "gems_l");
        store->offer(*small->storeId(), 1.99, "1,99 €");
        store->offer(*large->storeId(), 9.99, "9,99 €");
    }

    /// Starts the service the way the game does, with the given purchase layer.
    void initialize(Ref<billing::IInAppPurchaseService> layer) {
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

    Ref<billing::HostInAppPurchase> storeLayer() {
        return make<billing::HostInAppPurchase>("https://payments.test/api", &billing::QPYPaymentSystem::GOOGLE, store,
                                                backend, make<billing::TransactionStorage>());
    }

    host::Installed<host::Preferences> preferences;
    TestGame game;
    Ref<billing::ScriptedStore> store = make<billing::ScriptedStore>();
    Ref<billing::ScriptedBackend> backend = make<billing::ScriptedBackend>();
    Ref<PurchaseService> service = make<PurchaseService>();
    Ref<OrderPackageData> small;
    Ref<OrderPackageData> large;
    bool started = false;
};

TEST_F(Purchases, StartUpFetchesThePricesBuysAndConfirmsOnceTheServerDelivered) {
    initialize(storeLayer());
    EXPECT_TRUE(started);
    EXPECT_TRUE(StaticContext::initSequenceContext->isComplete(InitSequenceContext::PURCHASE_SERVICE));
    EXPECT_FALSE(service->isFetched());
    store->start();
    EXPECT_THAT(game.takeEvents(), ElementsAre(PurchaseServiceEvent::INITIALIZED, PurchaseServiceEvent::FETCH_DONE));
    EXPECT_TRUE(service->isFetched());
    EXPECT_EQ(small->formattedPrice(), "1,99 €");
    EXPECT_DOUBLE_EQ(large->price(), 9.99);
    EXPECT_EQ(store->restores, 1);

    ASSERT_TRUE(service->makePurchase(*small->storeId(), "offer-1"));
    backend->answer(BackendAnswer::Status::Accepted);
    store->pay();
    backend->answer(BackendAnswer::Status::Accepted);
    EXPECT_THAT(game.takeEvents(), ElementsAre(PurchaseServiceEvent::CONSUMED));
    EXPECT_TRUE(service->waitingToDelivery(small));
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
    EXPECT_FALSE(service->makePurchase(*small->storeId(), "offer-1"));
}

TEST_F(Purchases, AFailedPurchaseShowsItsError) {
    initialize(storeLayer());
    store->start();
    game.takeEvents();
    ASSERT_TRUE(service->makePurchase(*small->storeId(), "offer-1"));
    backend->answer(BackendAnswer::Status::Accepted);
    store->refuse(billing::StorePurchaseFailure::PaymentDeclined);
    EXPECT_THAT(game.takeEvents(), ElementsAre(PurchaseServiceEvent::PURCHASE_FAILED));
    ASSERT_THAT(game.gui()->dialogs, SizeIs(1));
    EXPECT_EQ(game.gui()->dialogs[0].id, DialogId::ALERT);
}

TEST_F(Purchases, AddingAPackageAgainRegistersNothingAndANewOneAsksForPricesAgain) {
    initialize(make<billing::DummyIAPService>());
    const auto again = package("1", "other");
    service->addPackage(again);
    EXPECT_EQ(service->getPackage("1"), small);
    EXPECT_TRUE(service->isFetched());
    service->addPackage(package("4", "gems_xl"));
    EXPECT_FALSE(service->isFetched());
}

} // namespace
} // namespace duzeva::game
