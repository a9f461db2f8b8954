/*
 * Drives a purchase layer through a scripted store and a scripted backend and checks the signals
 * it sends, the calls it makes and what it leaves saved. A purchase goes from makePurchase to the
 * backend's "create", then to payment in the store, then to "verify", and ends with a success
 * signal and a confirmation. The store, the backend and the preferences outlive a layer within a
 * test, so making a new layer plays a restart. Short tests of the dummy layer, the backend's
 * answer parser and the trace message formatter follow.
 */
#include "billing/IapQPYBase.h"
#include "billing/host/HostInAppPurchase.h"
#include "billing/payments/PaymentsBackend.h"
#include "billing/payments/TransactionStorage.h"
#include "host/Preferences.h"
#include "support/billing/ScriptedStore.h"
#include "support/core/Frames.h"

#include <gmock/gmock.h>

namespace duzeva::billing {
namespace {

using namespace testing;
using Status = BackendAnswer::Status;

/// Writes down every signal of a purchase layer, as "signal:values".
class SignalLog final : public Object {
public:
    // The handlers are bound to the log, which records signals from its construction on; what was
    // sent before is missing.
    explicit SignalLog(IInAppPurchaseService& layer) {
        layer.onInitializedSignal().add(bound(this, [this] { signals.emplace_back("initialized"); }));
        // The suffix tells a fetch that came with a list of unavailable ids from one without.
        layer.onFetchDoneSignal().add(bound(
            this, [this](const UnavailableIds& ids) { signals.emplace_back(ids ? "fetchDone:list" : "fetchDone"); }));
        layer.onFetchFailedSignal().add(
            bound(this, [this](const std::string& reason) { signals.push_back("fetchFailed:" + reason); }));
        layer.onPurchaseSuccessSignal().add(
            bound(this, [this](const std::string& storeId) { signals.push_back("success:" + storeId); }));
        layer.onPurchaseUserCanceledSignal().add(
            bound(this, [this](const std::string& text) { signals.push_back("canceled:" + text); }));
        layer.onPurchaseFailedSignal().add(
            bound(this, [this](const std::string& text) { signals.push_back("failed:" + text); }));
        layer.onConsumeSignal().add(
            bound(this, [this](bool success, const std::string& storeId, const std::optional<std::string>&) {
                signals.push_back("consume:" + storeId + (success ? ":true" : ":false"));
            }));
    }

    // Empties the log, so the next expectation sees only the signals sent since this call.
    std::vector<std::string> take() { return std::exchange(signals, {}); }

    std::vector<std::string> signals;
};

class PurchaseLayer : public Test {
protected:
    /// A new start of the program: a new layer on the same store and the same saved records.
    void start() {
        // The storage object is new each time, so what it knows of earlier purchases comes from
        // the preferences.
        layer = make<HostInAppPurchase>("https://payments.test/api", &QPYPaymentSystem::GOOGLE, store, backend,
                                        make<TransactionStorage>());
        // Must stand before init, which sends "initialized" during the call.
        log = make<SignalLog>(*layer);
        layer->init();
    }

    void startStore() {
        // The fetch is made before the store runs and is answered once it starts.
        layer->fetch({"gems_s", "gems_l"});
        store->start();
    }

    /// Buys "gems_s" up to the backend's check of the payment.
    void buyAndPay() {
        // In a helper, a failed ASSERT leaves only the helper; the test itself goes on.
        ASSERT_TRUE(layer->makePurchase("gems_s", "offer-1"));
        // Answers "create", without which the store has nothing to be paid for. The "verify" that
        // follows the payment is left open for the test to answer.
        backend->answer(Status::Accepted);
        store->pay();
    }

    core::Frames frames;
    // Declared before the layer and so destroyed after it. It is not replaced by start(), which is
    // how saved records survive a restart, while each test gets a fixture and preferences of its
    // own.
    host::Installed<host::Preferences> preferences;
    Ref<ScriptedStore> store = make<ScriptedStore>();
    Ref<ScriptedBackend> backend = make<ScriptedBackend>();
    Ref<HostInAppPurchase> layer;
    Ref<SignalLog> log;

    void SetUp() override {
        store->offer("gems_s", 1.99, "1,99 €");
        store->offer("gems_l", 9.99, "9,99 €");
        start();
    }
};

TEST_F(PurchaseLayer, FetchesBuysVerifiesAndConfirms) {
    EXPECT_THAT(log->take(), ElementsAre("initialized"));
    // The signal only says that init has run; the layer counts as initialized no earlier than the
    // store's start.
    EXPECT_FALSE(layer->isInitialized());
    startStore();
    EXPECT_THAT(log->take(), ElementsAre("fetchDone"));
    const Ref<IProductInfo> info = layer->getProductInfo("gems_l");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->getFormattedPrice(), "9,99 €");
    EXPECT_DOUBLE_EQ(info->getPriceAmount(), 9.99);
    // Each call hands out a new object, so product infos cannot be compared by reference.
    EXPECT_NE(layer->getProductInfo("gems_l"), info);

    buyAndPay();
    EXPECT_THAT(backend->actions(), ElementsAre("create", "verify"));
    // Call 0 is "create" and call 1 is "verify", which carries the store's receipt together with
    // the offer given to makePurchase.
    EXPECT_EQ(backend->calls[1].purchase.receipt, "receipt-gems_s");
    EXPECT_EQ(backend->calls[1].purchase.referenceId, "offer-1");
    EXPECT_EQ(backend->calls[1].purchase.paymentSystem, "GP");
    // Payment alone is no success: the signal waits for the backend to accept the receipt.
    EXPECT_THAT(log->take(), IsEmpty());
    backend->answer(Status::Accepted);
    EXPECT_THAT(log->take(), ElementsAre("success:gems_s"));
    // Success leaves the purchase open in the store until the game confirms it, so one that was
    // not granted yet is not lost.
    EXPECT_TRUE(layer->haveToConfirmManually());
    EXPECT_THAT(store->confirmed, IsEmpty());

    layer->confirmPendingProduct("gems_s");
    EXPECT_THAT(log->take(), ElementsAre("consume:gems_s:true"));
    EXPECT_THAT(store->confirmed, ElementsAre("gems_s"));
    // A fresh storage reads the saved records again, so this shows that confirming removed the
    // record itself and not just a copy in memory.
    EXPECT_FALSE(TransactionStorage().get("gems_s"));
}

TEST_F(PurchaseLayer, APurchaseInterruptedByARestartIsFinishedOnceAtTheNextStart) {
    startStore();
    buyAndPay();
    backend->answer(Status::Accepted);
    EXPECT_THAT(log->take(), ElementsAre("initialized", "fetchDone", "success:gems_s"));

    // The program ends before the game server granted the gems and the purchase was confirmed.
    start();
    startStore();
    // Both the saved record and the store now know of the same paid purchase, yet success may be
    // told only once.
    store->reportPending();
    EXPECT_THAT(log->take(), ElementsAre("initialized", "fetchDone", "success:gems_s"));
    // No second "verify": the acceptance was saved before the restart.
    EXPECT_THAT(backend->actions(), ElementsAre("create", "verify"));
    layer->confirmPendingProduct("gems_s");

    // After the confirmation, a third start has nothing left to tell.
    start();
    startStore();
    EXPECT_THAT(log->take(), ElementsAre("initialized", "fetchDone"));
    EXPECT_THAT(store->confirmed, ElementsAre("gems_s"));
}

// The game restarts before the server's result arrived. The new game asks again once it is playable: a purchase
// closed at its login is told as granted before, one still open as verified, and one that cannot be checked now waits
// for the game after.
TEST_F(PurchaseLayer, ANewGameOnTheSameLayerChecksAgainWhatAnEarlierGameNeverConfirmed) {
    const struct {
        Status answer;
        std::vector<std::string> signals;
        std::vector<std::string> confirmed;
        // How many checks one more recheck sends: 0 once the purchase is confirmed, 1 while its
        // record is still open.
        std::size_t checksInTheGameAfter;
    } cases[] = {
        {Status::AlreadyClaimed, {"grantedBefore:gems_s"}, {"gems_s"}, 0},
        {Status::Accepted, {"success:gems_s"}, {}, 1},
        {Status::Unreachable, {}, {}, 1},
    };
    for (const auto& c : cases) {
        // The cases share one store, so confirmations of the case before must go.
        store->confirmed.clear();
        startStore();
        buyAndPay();
        backend->answer(Status::Accepted);
        log->take();

        // The same layer is initialized again, unlike in start(), and this alone must not confirm
        // anything.
        layer->init();
        EXPECT_THAT(store->confirmed, IsEmpty());
        std::vector<std::string> told;
        // Made after init, so it holds no "initialized" and only what the recheck brings about.
        const auto toldOf = make<SignalLog>(*layer);
        layer->recheckUnfinishedPurchases(
            bound(toldOf, [&told](const std::string& storeId) { told.push_back("grantedBefore:" + storeId); }));
        ASSERT_EQ(backend->calls.back().action, "verify");
        EXPECT_EQ(backend->calls.back().purchase.receipt, "receipt-gems_s");
        backend->answer(c.answer);
        // Signals and callback ids are joined into one list, so a case also fails when the
        // purchase is told in the wrong one of the two ways.
        std::vector<std::string> signals = toldOf->take();
        signals.insert(signals.end(), told.begin(), told.end());
        EXPECT_EQ(signals, c.signals) << static_cast<int>(c.answer);
        EXPECT_EQ(store->confirmed, c.confirmed) << static_cast<int>(c.answer);

        const std::size_t calls = backend->calls.size();
        // A further recheck shows whether the record is still open. An accepted purchase is asked
        // about again, because nobody confirmed it.
        layer->recheckUnfinishedPurchases({});
        EXPECT_EQ(backend->calls.size(), calls + c.checksInTheGameAfter) << static_cast<int>(c.answer);
        if (c.checksInTheGameAfter > 0) {
            // Closes the purchase that is still open, so that the next case can buy the same
            // product afresh.
            backend->answer(Status::AlreadyClaimed);
        }
        start();
    }
}

TEST_F(PurchaseLayer, APaymentThatTheBackendNeverHeardOfIsVerifiedAtTheNextStart) {
    startStore();
    buyAndPay();
    backend->answer(Status::Unreachable, "No answer");
    // An unreachable backend is told as a failure, although the payment stays saved for a later
    // check.
    EXPECT_THAT(log->take(), ElementsAre("initialized", "fetchDone",
                                         "failed:PaymentsResult ProductId=gems_s, "
                                         "Code=BackendUnavailable, Error=No answer"));
    // The saved text must not show the receipt in readable form.
    EXPECT_THAT(host::preferences().get(TransactionStorage::DEFAULT_KEY), Not(HasSubstr("receipt")));
    start();
    startStore();
    // The receipt was saved all the same: the new layer sends it without a report from the store.
    EXPECT_EQ(backend->calls.back().purchase.receipt, "receipt-gems_s");
    backend->answer(Status::Accepted);
    EXPECT_THAT(log->take(), ElementsAre("initialized", "fetchDone", "success:gems_s"));
}

TEST_F(PurchaseLayer, AnAlreadyClaimedPurchaseIsConfirmedAndReportedOnlyWhenBoughtInThisRun) {
    startStore();
    buyAndPay();
    backend->answer(Status::AlreadyClaimed, "Granted before");
    // The player has just paid in this run and waits for an outcome, so the refusal is told. The
    // store's purchase is confirmed too, or it would stay pending.
    EXPECT_THAT(log->take(), ElementsAre("initialized", "fetchDone",
                                         "failed:PaymentsResult ProductId=gems_s, "
                                         "Code=AlreadyClaimed, Error=Granted before"));
    EXPECT_THAT(store->confirmed, ElementsAre("gems_s"));

    // Puts a purchase straight into the store, as one that was not made through this layer.
    store->pending["gems_l"] = {"gems_l", "T9", "receipt-gems_l"};
    // Only asks the store to restore; the purchase reaches the layer with the report below.
    layer->restorePurchases();
    EXPECT_EQ(store->restores, 1);
    store->reportPending();
    backend->answer(Status::AlreadyClaimed);
    // Nobody is waiting for this one, so it is confirmed without a signal.
    EXPECT_THAT(log->take(), IsEmpty());
    EXPECT_THAT(store->confirmed, ElementsAre("gems_s", "gems_l"));
}

TEST_F(PurchaseLayer, StoreRefusalsReachTheirSignals) {
    startStore();
    log->take();
    ASSERT_TRUE(layer->makePurchase("gems_s", "offer-1"));
    backend->answer(Status::Accepted);
    // The refusal comes after "create" was accepted, when the store was already asked for payment.
    store->refuse(StorePurchaseFailure::UserCancelled);
    // True means only that the request was taken. That the store does not offer the product comes
    // as a signal, with no answer from the backend.
    ASSERT_TRUE(layer->makePurchase("unknown", "offer-1"));
    EXPECT_THAT(log->take(),
                ElementsAre("canceled:User canceled.",
                            "failed:PaymentsResult ProductId=unknown, Code=ProductUnavailable, Error=The store does "
                            "not offer this product."));
}

TEST_F(PurchaseLayer, ASecondPurchaseOfTheSameProductWhileOneRunsIsIgnored) {
    startStore();
    ASSERT_TRUE(layer->makePurchase("gems_s", "offer-1"));
    // The repeated call also returns true, but the backend sees a single "create".
    ASSERT_TRUE(layer->makePurchase("gems_s", "offer-1"));
    EXPECT_THAT(backend->actions(), ElementsAre("create"));
}

TEST_F(PurchaseLayer, NothingStartsBeforeTheStoreIsReady) {
    // The store has not been started, so the call is refused at once and the backend is not asked.
    EXPECT_FALSE(layer->makePurchase("gems_s", "offer-1"));
    layer->confirmPendingProduct("gems_s");
    layer->fetch({});
    EXPECT_FALSE(layer->isInitialized());
    EXPECT_FALSE(layer->getProductInfo("gems_s"));
    // Neither the confirmation nor the empty fetch adds a signal.
    EXPECT_THAT(log->take(), ElementsAre("initialized"));
    EXPECT_THAT(backend->calls, IsEmpty());
}

TEST_F(PurchaseLayer, EveryFetchEndsInASignal) {
    layer->fetch({"gems_s"});
    layer->fetch({"gems_l"});
    store->start();
    // Two fetches made before the store starts share one answer.
    EXPECT_THAT(log->take(), ElementsAre("initialized", "fetchDone"));
    // Once the store runs, a fetch without ids gets its own signal, so these two fetches give two.
    layer->fetch({});
    layer->fetch({"gems_l"});
    store->answerFetch();
    EXPECT_THAT(log->take(), ElementsAre("fetchDone", "fetchDone"));

    start();
    layer->fetch({"gems_s"});
    // Fails the fetch that is waiting. The two after it, the one without ids included, fail with
    // the same reason, which makes three signals.
    store->failToStart(StoreInitFailure::PurchasingUnavailable);
    layer->fetch({"gems_s"});
    layer->fetch({});
    EXPECT_THAT(log->take(), ElementsAre("initialized", "fetchFailed:PurchasingUnavailable",
                                         "fetchFailed:PurchasingUnavailable", "fetchFailed:PurchasingUnavailable"));
    EXPECT_FALSE(layer->makePurchase("gems_s", "offer-1"));
}

TEST_F(PurchaseLayer, WithoutAStoreTheFirstFetchFailsOnTheNextFrame) {
    // Takes the place of the layer from SetUp. Its init is not called, so no "initialized" appears
    // below.
    layer = make<HostInAppPurchase>("https://payments.test/api", nullptr);
    log = make<SignalLog>(*layer);
    layer->fetch({"gems_s"});
    // The failure does not come during the call itself, so a caller must not expect the answer
    // before fetch returns.
    EXPECT_THAT(log->take(), IsEmpty());
    frames.step();
    EXPECT_THAT(log->take(), ElementsAre("fetchFailed:PurchasingUnavailable"));
}

TEST_F(PurchaseLayer, AfterDisposeNoPaymentReachesTheSignals) {
    startStore();
    buyAndPay();
    // Disposed while "verify" is open: the answer that arrives afterwards must not turn into a
    // success signal.
    layer->dispose();
    backend->answer(Status::Accepted);
    EXPECT_THAT(log->take(), ElementsAre("initialized", "fetchDone"));
}

TEST(DummyPurchaseLayer, AcceptsEveryPurchaseAndNeverAnswers) {
    const auto layer = make<DummyIAPService>();
    const auto log = make<SignalLog>(*layer);
    layer->init();
    layer->fetch({"gems_s"});
    // Accepted, but no success or failure follows, so a caller waiting for an outcome would wait
    // forever.
    EXPECT_TRUE(layer->makePurchase("gems_s", "offer-1"));
    EXPECT_FALSE(layer->isInitialized());
    EXPECT_FALSE(layer->needFetch());
    EXPECT_THAT(log->signals, ElementsAre("initialized"));
}

TEST(PaymentsBackendAnswers, AreReadFromTheirBody) {
    struct Case {
        const char* body;
        Status status;
        const char* error;
    };
    for (const Case& c : {
             // Only a boolean status counts as an answer. A refusal without a message is worded
             // from its code, 17 here and 0 when there is no error at all, while an error that is
             // not an object makes the answer unusable.
             Case{R"({"status": true})", Status::Accepted, ""},
             Case{R"({"status": false, "error": {"code": "already_claimed", "message": "Granted"}})",
                  Status::AlreadyClaimed, "Granted"},
             Case{R"({"status": false, "error": {"code": 17}})", Status::Refused, "Refused with code 17"},
             Case{R"({"error": {}})", Status::Unreachable, "The payments backend sent no answer."},
             Case{"<html>Bad gateway</html>", Status::Unreachable, "The payments backend sent no answer."},
             // A flag of another type may stand for a grant: it is asked again, never taken for a refusal.
             Case{R"({"status": "true"})", Status::Unreachable, "The payments backend sent no answer."},
             Case{R"({"status": 1})", Status::Unreachable, "The payments backend sent no answer."},
             Case{R"({"status": null})", Status::Unreachable, "The payments backend sent no answer."},
             Case{R"({"status": false, "error": "already_claimed"})", Status::Unreachable,
                  "The payments backend sent no answer."},
             Case{R"({"status": false})", Status::Refused, "Refused with code 0"},
         }) {
        const BackendAnswer answer = HttpPaymentsBackend::parseAnswer(c.body);
        // The body is added to the message because the loop alone would not tell which case
        // failed.
        EXPECT_EQ(answer.status, c.status) << c.body;
        EXPECT_EQ(answer.error, c.error) << c.body;
    }
}

TEST(TraceLogger, FillsThePlaceholdersOneAfterTheOther) {
    struct Case {
        const char* message;
        std::optional<std::vector<Value>> params;
        const char* expected;
    };
    for (const Case& c : {
             // Without parameters the text stays as it is, and so does a placeholder with no
             // parameter of its number. Values are filled in one at a time over the whole text, so
             // in the last case "{0}" first becomes "{1}" and then "y".
             Case{"left {0}", std::nullopt, "left {0}"},
             Case{"{0} and {1}, not {2}", std::vector<Value>{"a", 2}, "a and 2, not {2}"},
             Case{"{0}{0}", std::vector<Value>{"x"}, "xx"},
             Case{"{0}", std::vector<Value>{"{1}", "y"}, "y"},
         }) {
        EXPECT_EQ(TraceLogger::parseMessage(c.message, c.params), c.expected) << c.message;
    }
}

} // namespace
} // namespace duzeva::billing
