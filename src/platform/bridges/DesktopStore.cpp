/*
 * Turns each store operation into a form post and its JSON answer into a call on the listener.
 * Everything goes through `post`, which judges the answer, resends when it is unusable, and calls
 * exactly one of two handlers with the live store. `initialize` comes first, since it sets the
 * listener that later reports go to; the products it fetches also supply the title and price on
 * the purchase sheet. A bought item is reported as pending and stays so until
 * `confirmPendingPurchase`. Callbacks hold the store weakly, so one that outlives it does nothing.
 */
#include "platform/bridges/DesktopStore.h"

#include "core/log/Logger.h"
#include "core/time/TimeUtils.h"
#include "host/Http.h"
#include "host/Random.h"
#include "host/overlay/Overlay.h"
#include "runtime/Json.h"
#include "runtime/Text.h"

#include <fmt/format.h>

#include <algorithm>

namespace duzeva::platform {

using billing::ProductDefinition;
using billing::StoreProduct;
using billing::StorePurchase;
using billing::StorePurchaseFailure;

namespace {

constexpr const char* SHEET_TITLE = "Confirm your purchase";
constexpr double REQUEST_TIMEOUT_SECONDS = 10;

// The store's own id wins over the general one: products "a" with store id "a1" and "b" with none
// give "a1,b".
std::string idsOf(const std::vector<ProductDefinition>& products) {
    std::vector<std::string> ids;
    for (const ProductDefinition& product : products) {
        ids.push_back(product.storeSpecificId.empty() ? product.id : product.storeSpecificId);
    }
    return text::join(ids, ",");
}

/// Whether `data` holds what an accepted answer to `action` must, each of its type. One that does not comes from
/// something on the way rather than from the store, which may have acted on the request: it is asked again, as the
/// store answers a resend as the first time.
bool isWhole(const std::string& action, const Value& data) {
    const auto isText = [](const Value& field) { return field.isText() && !field.asText().empty(); };
    const auto isPurchase = [&](const Value& item) {
        return item.isMap() && isText(item["product_id"]) && isText(item["transaction_id"]) && isText(item["receipt"]);
    };
    const auto isProduct = [&](const Value& item) {
        // The price text may be empty, unlike the id, but it must be there as text. Title,
        // description and currency are not checked.
        return item.isMap() && isText(item["id"]) && item["price_text"].isText() && item["price"].isNumber();
    };
    // An empty list passes, so a store with no pending purchases counts as having answered.
    const auto allAre = [](const Value& list, const auto& fits) {
        return list.isList() && std::ranges::all_of(list.items(), fits);
    };
    if (!data.isMap()) {
        return false;
    }
    if (action == "products") {
        return allAre(data["products"], isProduct);
    }
    if (action == "purchase") {
        return isPurchase(data);
    }
    if (action == "pending") {
        return allAre(data["purchases"], isPurchase);
    }
    if (action == "confirm") {
        return data["confirmed"].isBool();
    }
    return true;
}

/// Made once for each purchase and sent with each of its resends, so that the store pays it once.
std::string newRequestId() {
    // Zero-padding keeps the id at 16 hex digits: a half of 255 is written 000000ff.
    return fmt::format("{:08x}{:08x}", static_cast<std::uint32_t>(host::random().next() * 0xFFFFFFFFu),
                       static_cast<std::uint32_t>(host::random().next() * 0xFFFFFFFFu));
}

} // namespace

DesktopStore::DesktopStore(std::string storeUrl) : _storeUrl(std::move(storeUrl)) {
    // Actions are appended directly to the address, so it has to end in a slash; an empty address
    // is left empty.
    if (!_storeUrl.empty() && _storeUrl.back() != '/') {
        _storeUrl += '/';
    }
}

// Sends one request and decides from the body what becomes of it. No JSON, no boolean `ok`, or
// accepted data that `isWhole` rejects leads to a resend; `ok` true goes to `onAnswer`, and `ok`
// false to `onFailure` at once, since a refusal is a real answer. With the default of 3 resends
// there are at most four sends, 2 seconds apart, before `onFailure` gets `NO_ANSWER`.
void DesktopStore::post(const std::string& action, const std::vector<std::pair<std::string, std::string>>& fields,
                        OnAnswer onAnswer, OnFailure onFailure, int resendsLeft) {
    host::HttpRequest request = host::HttpRequest::postForm(_storeUrl + action, fields);
    request.timeoutSeconds = REQUEST_TIMEOUT_SECONDS;
    // Read anew at each send, so a resend carries the session headers of that moment while its
    // fields stay those of the first.
    for (const auto& [name, value] : _headers) {
        request.setHeader(name, value);
    }
    const Weak<DesktopStore> self = this;
    const auto resend = [self, action, fields, onAnswer, onFailure, resendsLeft](DesktopStore& store) {
        if (resendsLeft <= 0) {
            onFailure(store, NO_ANSWER);
            return;
        }
        core::TimeUtils::setTimeout(bound(&store,
                                          [self, action, fields, onAnswer, onFailure, resendsLeft] {
                                              // The store may have gone during the delay, in which
                                              // case the request is dropped without a report.
                                              if (const Ref<DesktopStore> again = self.lock()) {
                                                  again->post(action, fields, onAnswer, onFailure, resendsLeft - 1);
                                              }
                                          }),
                                    RESEND_DELAY_MS);
    };
    const auto answered = [self, action, resend, onAnswer, onFailure](const host::HttpResponse& response) {
        const Ref<DesktopStore> store = self.lock();
        if (!store) {
            return;
        }
        Value answer;
        try {
            answer = parseJson(response.text());
        } catch (const std::exception&) {
            // A body that is not JSON, such as an error page from a proxy, says nothing about what
            // the store did.
            resend(*store);
            return;
        }
        if (!answer.isMap() || !answer["ok"].isBool() || (answer["ok"].asBool() && !isWhole(action, answer["data"]))) {
            resend(*store);
        } else if (answer["ok"].asBool()) {
            onAnswer(*store, answer["data"]);
        } else {
            // A refusal without a readable message still reaches `onFailure`, with a general text.
            const Value& message = answer["error"]["message"];
            onFailure(*store, message.isText() ? message.asText() : "The store refused.");
        }
    };
    // A refusal comes with an error status too, so both ways read the body.
    host::http().send(std::move(request), answered, answered);
}

// Converts the answer's products and keeps each under its id for `purchase` to look up. A product
// fetched again replaces its earlier entry, so the sheet shows the latest price. The answer has a
// single id per product, which fills both id fields.
std::vector<StoreProduct> DesktopStore::remember(const Value& data) {
    std::vector<StoreProduct> products;
    for (const Value& item : data["products"].items()) {
        StoreProduct product;
        product.definition.id = item["id"].toText();
        product.definition.storeSpecificId = product.definition.id;
        product.title = item["title"].toText();
        product.description = item["description"].toText();
        product.formattedPrice = item["price_text"].toText();
        product.price = item["price"].isNumber() ? item["price"].asDouble() : 0;
        product.currencyCode = item["currency"].toText();
        _products[product.definition.id] = product;
        products.push_back(std::move(product));
    }
    return products;
}

void DesktopStore::askProducts(const std::vector<ProductDefinition>& products, OnAnswer onAnswer, OnFailure onFailure) {
    post("products", {{"ids", idsOf(products)}}, std::move(onAnswer), std::move(onFailure));
}

void DesktopStore::initialize(const std::vector<ProductDefinition>& products, billing::IStoreListener* listener) {
    // Held weakly, so each report has to lock it first and is skipped once the listener is gone.
    _listener = Ref<billing::IStoreListener>(listener);
    askProducts(
        products,
        [](DesktopStore& store, const Value& data) {
            if (const auto heard = store.listener()) {
                heard->onStoreInitialized(store.remember(data));
            }
            // Asked only after the products were reported, so the listener hears of its
            // initialization before any purchase left over from an earlier session.
            store.reportPending();
        },
        [](DesktopStore& store, const std::string&) {
            if (const auto heard = store.listener()) {
                // A refusal and a silent store are reported alike; the message is dropped.
                heard->onStoreInitializeFailed(billing::StoreInitFailure::PurchasingUnavailable);
            }
        });
}

void DesktopStore::fetchProducts(const std::vector<ProductDefinition>& products) {
    askProducts(
        products,
        [](DesktopStore& store, const Value& data) {
            if (const auto heard = store.listener()) {
                heard->onProductsFetched(store.remember(data));
            }
        },
        [](DesktopStore& store, const std::string&) {
            if (const auto heard = store.listener()) {
                heard->onProductsFetchFailed(billing::StoreInitFailure::NoProductsAvailable);
            }
        });
}

void DesktopStore::reportPending() {
    post(
        "pending", {},
        [](DesktopStore& store, const Value& data) {
            for (const Value& item : data["purchases"].items()) {
                // Locked again for each purchase, as handling one may release the listener.
                if (const auto heard = store.listener()) {
                    heard->onStorePurchasePending(StorePurchase{
                        item["product_id"].toText(), item["transaction_id"].toText(), item["receipt"].toText()});
                }
            }
        },
        [](DesktopStore&, const std::string& message) {
            // Only logged: the listener is not told, and the purchases can be asked for again
            // through `restoreTransactions`.
            core::Logger::getLogger("DesktopStore")
                ->warn("The store's unconfirmed purchases are unknown: {0}", {message});
        });
}

void DesktopStore::restoreTransactions() {
    reportPending();
}

// Only opens the sheet and returns; nothing is sent until the player presses Buy. A product that
// is unknown or has no title is shown by its id.
void DesktopStore::purchase(const std::string& productId) {
    const auto known = _products.find(productId);
    const std::string title =
        known != _products.end() && !known->second.title.empty() ? known->second.title : productId;
    const std::string price = known != _products.end() ? known->second.formattedPrice : std::string();
    const std::string message = fmt::format("Buy {} for {}? The stand-in store takes no money.", title, price);
    const Weak<DesktopStore> self = this;
    host::overlay().alert().show(SHEET_TITLE, message,
                                 host::AlertButton{BUY,
                                                   [self, productId] {
                                                       if (const Ref<DesktopStore> store = self.lock()) {
                                                           store->buy(productId);
                                                       }
                                                   }},
                                 host::AlertButton{CANCEL, [self, productId] {
                                                       if (const Ref<DesktopStore> store = self.lock()) {
                                                           store->cancel(productId);
                                                       }
                                                   }});
}

// Purely local: the store has not heard of the purchase yet, so there is nothing to undo there.
void DesktopStore::cancel(const std::string& productId) {
    if (const auto heard = listener()) {
        heard->onStorePurchaseFailed(productId, StorePurchaseFailure::UserCancelled, "The player cancelled.");
    }
}

void DesktopStore::buy(const std::string& productId) {
    // The request id is made here, outside `post`, so it becomes one of the fields that every
    // resend repeats. Made inside `post`, it would differ each time and the store could take a
    // resend for a second purchase.
    post(
        "purchase", {{"product_id", productId}, {"request_id", newRequestId()}},
        [productId](DesktopStore& store, const Value& data) {
            if (const auto heard = store.listener()) {
                heard->onStorePurchasePending(
                    StorePurchase{productId, data["transaction_id"].toText(), data["receipt"].toText()});
            }
        },
        [productId](DesktopStore& store, const std::string& message) {
            if (const auto heard = store.listener()) {
                heard->onStorePurchaseFailed(productId, StorePurchaseFailure::Unknown, message);
            }
        });
}

// Closes a purchase at the store once the listener has dealt with it. The outcome never reaches
// the listener: success is silent, and a refusal or lack of answer is only logged.
void DesktopStore::confirmPendingPurchase(const std::string& productId) {
    post(
        "confirm", {{"product_id", productId}}, [](DesktopStore&, const Value&) {},
        [productId](DesktopStore&, const std::string& message) {
            core::Logger::getLogger("DesktopStore")->warn("The store did not close {0}: {1}", {productId, message});
        });
}

} // namespace duzeva::platform
