/*
 * Plays the part of a store and a payments backend whose answers come when the test asks for them.
 * Requests are only recorded, and start, pay, refuse, answerFetch and answer then take the oldest
 * one and call the listener or handler. Paid purchases stay pending until confirmed.
 */
#include "support/billing/ScriptedStore.h"

#include <stdexcept>

namespace duzeva::billing {

void ScriptedStore::offer(const std::string& id, double price, const std::string& formattedPrice) {
    catalogue[id] = {
        {id, id, ProductType::Consumable, true}, "Title " + id, "About " + id, formattedPrice, price, "EUR"};
}

// Nothing is answered here; start or failToStart must follow, and both use the listener stored
// now.
void ScriptedStore::initialize(const std::vector<ProductDefinition>& products, IStoreListener* listener) {
    _listener = listener;
    _starting = products;
}

void ScriptedStore::fetchProducts(const std::vector<ProductDefinition>& products) {
    _fetches.push_back(products);
}

// Keeps the order of the request and leaves out ids missing from the catalogue, without an error.
std::vector<StoreProduct> ScriptedStore::offered(const std::vector<ProductDefinition>& products) const {
    std::vector<StoreProduct> result;
    for (const ProductDefinition& product : products) {
        if (const auto found = catalogue.find(product.id); found != catalogue.end()) {
            result.push_back(found->second);
        }
    }
    return result;
}

void ScriptedStore::start() {
    _listener->onStoreInitialized(offered(_starting));
    reportPending();
}

void ScriptedStore::failToStart(StoreInitFailure reason) {
    _listener->onStoreInitializeFailed(reason);
}

// A fetch must be waiting. It is taken off the queue before the listener is called, so a listener
// that fetches again queues up behind it.
void ScriptedStore::answerFetch() {
    const auto products = _fetches.front();
    _fetches.pop_front();
    _listener->onProductsFetched(offered(products));
}

void ScriptedStore::pay() {
    if (asked.empty()) {
        throw std::logic_error("No purchase was asked for");
    }
    const std::string id = asked.front();
    asked.erase(asked.begin());
    const StorePurchase purchase{id, "T" + std::to_string(++_transactions), "receipt-" + id};
    // Stored before the listener hears of it, since a listener that confirms at once erases the
    // entry; stored afterwards, it would stay pending. The first purchase of "gold" gets
    // transaction "T1" and "receipt-gold".
    pending[id] = purchase;
    _listener->onStorePurchasePending(purchase);
}

void ScriptedStore::refuse(StorePurchaseFailure reason) {
    const std::string id = asked.front();
    asked.erase(asked.begin());
    _listener->onStorePurchaseFailed(id, reason, "Refused by the store");
}

void ScriptedStore::reportPending() {
    // A copy, because a listener may confirm during the loop and so erase from pending.
    const auto purchases = pending;
    for (const auto& [id, purchase] : purchases) {
        _listener->onStorePurchasePending(purchase);
    }
}

void ScriptedStore::confirmPendingPurchase(const std::string& productId) {
    confirmed.push_back(productId);
    pending.erase(productId);
}

void ScriptedBackend::create(const BackendPurchase& purchase, Handler handler) {
    calls.push_back({"create", purchase, handler});
    // calls keeps the whole history, while waiting shrinks as answers are given.
    waiting.push_back(calls.back());
}

void ScriptedBackend::verify(const BackendPurchase& purchase, Handler handler) {
    calls.push_back({"verify", purchase, handler});
    waiting.push_back(calls.back());
}

void ScriptedBackend::answer(BackendAnswer::Status status, std::string error) {
    if (waiting.empty()) {
        throw std::logic_error("The backend was asked nothing");
    }
    const Call call = waiting.front();
    // Removed before the handler runs, so a handler that asks again finds its new call queued and
    // not this one in front.
    waiting.pop_front();
    call.handler({status, std::move(error)});
}

std::vector<std::string> ScriptedBackend::actions() const {
    std::vector<std::string> result;
    for (const Call& call : calls) {
        result.push_back(call.action);
    }
    return result;
}

} // namespace duzeva::billing
