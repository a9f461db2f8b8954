/*
 * Drives the desktop store through scripted HTTP answers and checks the requests it sends and the
 * reports its listener gets. The fixture completes the start, so a test begins with an initialized
 * store and two exchanges made. A purchase then goes from the alert to a request, and from its
 * answer to a pending or a failed report. Answers and resends take effect only as frames run, so a
 * step or a run follows each scripted answer.
 */
#include "platform/bridges/DesktopStore.h"
#include "PlatformTest.h"
#include "host/overlay/Overlay.h"

namespace duzeva::platform {
namespace {

using namespace testing;
using billing::StoreInitFailure;
using billing::StoreProduct;
using billing::StorePurchase;
using billing::StorePurchaseFailure;

/// Writes down what the store reports, as "report:values".
class StoreReports final : public billing::IStoreListener {
public:
    // Writes one entry per product, so a start with no products would leave no trace in `calls`.
    void onStoreInitialized(const std::vector<StoreProduct>& products) override {
        for (const StoreProduct& product : products) {
            calls.push_back("initialized:" + product.definition.id + ":" + product.formattedPrice);
        }
    }
    void onStoreInitializeFailed(StoreInitFailure) override { calls.emplace_back("initializeFailed"); }
    void onProductsFetched(const std::vector<StoreProduct>&) override { calls.emplace_back("fetched"); }
    void onProductsFetchFailed(StoreInitFailure) override { calls.emplace_back("fetchFailed"); }
    void onStorePurchasePending(const StorePurchase& purchase) override {
        calls.push_back("pending:" + purchase.productId + ":" + purchase.transactionId + ":" + purchase.receipt);
    }
    void onStorePurchaseFailed(const std::string& productId, StorePurchaseFailure reason,
                               const std::string& message) override {
        // The reason is written as its number: the tests below expect 0 for a cancelled purchase
        // and 3 for one that got no usable answer.
        calls.push_back(fmt::format("failed:{}:{}:{}", productId, static_cast<int>(reason), message));
    }

    std::vector<std::string> calls;
};

class DesktopStoreTest : public PlatformTest {
protected:
    // The answers must come in this order: the store first asks for its products, and asks for the
    // pending purchases once it has them. The headers are set before `initialize`, so that the
    // first request already carries them.
    DesktopStoreTest() {
        store->setSessionHeaders({{"X-AUTH-PID", "7"}, {"X-AUTH-TOKEN", "secret"}});
        store->initialize({{"gems_medium", "gems_medium"}}, reports);
        host.http.respond(R"({"ok": true, "data": {"products": [{"id": "gems_medium", "title": "550 gems",
            "price": 8.99, "price_text": "$8.99", "currency": "USD"}]}})");
        host.step();
        host.http.respond(R"({"ok": true, "data": {"purchases": []}})");
        host.step();
    }

    // Looks at the latest request only, and gives an empty text when it has no such field.
    std::string lastField(const std::string& name) const {
        for (const auto& [field, value] : host.http.lastRequest().formFields()) {
            if (field == name) {
                return value;
            }
        }
        return {};
    }

    host::Alert& alert() { return host.overlay.alert(); }

    Ref<DesktopStore> store = make<DesktopStore>("http://stand-in/store/");
    Ref<StoreReports> reports = make<StoreReports>();
};

TEST_F(DesktopStoreTest, StartsWithItsProductsAndTheUnconfirmedPurchasesWithTheSession) {
    EXPECT_THAT(reports->calls, ElementsAre("initialized:gems_medium:$8.99"));
    ASSERT_EQ(host.http.exchanges.size(), 2U);
    EXPECT_EQ(host.http.exchanges[0].request.url, "http://stand-in/store/products");
    EXPECT_EQ(host.http.exchanges[0].request.header("X-AUTH-TOKEN"), "secret");
    EXPECT_EQ(host.http.exchanges[1].request.url, "http://stand-in/store/pending");
    EXPECT_EQ(store->paymentSystemName(), "DESKTOP");
}

TEST_F(DesktopStoreTest, TheSheetsCancelReportsACancelledPurchaseAndSendsNothing) {
    store->purchase("gems_medium");
    ASSERT_TRUE(alert().isVisible());
    EXPECT_EQ(alert().message(), "Buy 550 gems for $8.99? The stand-in store takes no money.");
    // Button 1 cancels and button 0 buys. No request goes out before the choice, so the count
    // stays at the two from the start.
    alert().press(1);
    host.step();
    EXPECT_THAT(reports->calls.back(), StartsWith("failed:gems_medium:0:"));
    EXPECT_EQ(host.http.exchanges.size(), 2U);
}

TEST_F(DesktopStoreTest, APurchaseIsAskedAgainWithTheSameRequestIdUntilItGivesUp) {
    store->purchase("gems_medium");
    alert().press(0);
    host.step();
    const std::string requestId = lastField("request_id");
    ASSERT_FALSE(requestId.empty());
    // Each round fails the current request and waits just past the delay, so that exactly one
    // resend goes out. The id must stay the same, as it is what lets the store tell a repeat from
    // a second purchase.
    for (int resend = 0; resend < DesktopStore::RESENDS; ++resend) {
        host.http.fail();
        host.run(DesktopStore::RESEND_DELAY_MS + 50);
        EXPECT_EQ(lastField("request_id"), requestId);
    }
    // The answer to the last resend is a page and not JSON, which counts as no answer. That makes
    // the two requests of the start, the first try and `RESENDS` more.
    host.http.respond("<html>Back soon</html>");
    host.step();
    EXPECT_EQ(host.http.exchanges.size(), 2U + 1 + DesktopStore::RESENDS);
    EXPECT_EQ(reports->calls.back(), fmt::format("failed:gems_medium:3:{}", DesktopStore::NO_ANSWER));

    // A purchase that gets its answer reports the payment for the backend to check.
    store->purchase("gems_medium");
    alert().press(0);
    host.step();
    // A new purchase gets an id of its own, even for the same product; with the old one it would
    // pass for a repeat.
    EXPECT_NE(lastField("request_id"), requestId);
    host.http.respond(
        R"({"ok": true, "data": {"product_id": "gems_medium", "transaction_id": "T1", "receipt": "R1"}})");
    host.step();
    EXPECT_EQ(reports->calls.back(), "pending:gems_medium:T1:R1");
}

// The store may have acted on a request whose answer lacks what it must hold: a resend gets its first answer.
TEST_F(DesktopStoreTest, AnAnswerWithoutWhatItsRequestNeedsIsAskedAgain) {
    store->fetchProducts({{"gems_medium", "gems_medium"}});
    // The answers lack the data, have a number where the list should be, or give the price as
    // text. Each is valid JSON marked as ok, yet leads to a resend and not to a report.
    for (const char* body : {R"({"ok": true})", R"({"ok": true, "data": {"products": 0}})",
                             R"({"ok": true, "data": {"products": [{"id": "gems_medium", "price": "8.99"}]}})"}) {
        host.http.respond(body);
        host.run(DesktopStore::RESEND_DELAY_MS + 50);
        EXPECT_EQ(host.http.lastRequest().url, "http://stand-in/store/products") << body;
        EXPECT_THAT(reports->calls.back(), Not("fetched")) << body;
    }
    // An empty list is a complete answer, unlike a missing one, so the fetch ends here.
    host.http.respond(R"({"ok": true, "data": {"products": []}})");
    host.step();
    EXPECT_EQ(reports->calls.back(), "fetched");

    store->purchase("gems_medium");
    alert().press(0);
    host.step();
    const std::size_t sent = host.http.exchanges.size();
    // The second answer has both fields, but neither is a text, so it is no better than the first.
    for (const char* body : {R"({"ok": true})", R"({"ok": true, "data": {"transaction_id": 5, "receipt": {}}})"}) {
        host.http.respond(body);
        host.run(DesktopStore::RESEND_DELAY_MS + 50);
    }
    host.http.respond(
        R"({"ok": true, "data": {"product_id": "gems_medium", "transaction_id": "T1", "receipt": "R1"}})");
    host.step();
    // Two unusable answers cost one resend each, and the third answer ends the purchase without
    // another request.
    EXPECT_EQ(host.http.exchanges.size(), sent + 2);
    EXPECT_EQ(reports->calls.back(), "pending:gems_medium:T1:R1");
}

} // namespace
} // namespace duzeva::platform
