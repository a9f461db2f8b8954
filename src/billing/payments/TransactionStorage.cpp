/*
 * Loads the saved purchases once, in the constructor, and from then on answers from the map in
 * memory. Each change writes the whole list back to the preferences as JSON. Loading is lenient:
 * an unreadable record leaves the map empty, and an unusable entry is skipped without losing the
 * others.
 */
#include "billing/payments/TransactionStorage.h"

#include "host/Preferences.h"
#include "runtime/Json.h"

#include <array>

namespace duzeva::billing {

namespace {

// Indexed by the number of the state, so the order must match `StoredTransaction::State`: Paid is
// 1 and is saved as "paid". These words are in saved records, and a renamed one makes older
// entries unreadable.
constexpr std::array STATE_NAMES = {"created", "paid", "verified"};

std::optional<StoredTransaction::State> stateNamed(const std::string& name) {
    for (std::size_t i = 0; i < STATE_NAMES.size(); ++i) {
        if (name == STATE_NAMES[i]) {
            return static_cast<StoredTransaction::State>(i);
        }
    }
    return std::nullopt;
}

std::string text(const Value& value) {
    return value.isText() ? value.asText() : "";
}

} // namespace

TransactionStorage::TransactionStorage(std::string key) : _key(std::move(key)) {
    const std::string stored = host::preferences().get(_key);
    if (stored.empty()) {
        return;
    }
    Value list;
    try {
        list = parseJson(stored);
    } catch (const std::exception&) {
        // A damaged record loses nothing that the store does not report again at its start.
        return;
    }
    if (!list.isList()) {
        return;
    }
    for (const Value& item : list.items()) {
        const auto state = stateNamed(text(item["state"]));
        // A skipped entry stays in the preferences only until the next save, which writes just
        // what the map holds.
        if (!state || text(item["product_id"]).empty()) {
            continue;
        }
        // The values follow the field order of `StoredTransaction`, and the empty braces are the
        // receipt. Of two entries for one product, the later wins.
        _transactions[text(item["product_id"])] = {
            text(item["product_id"]), text(item["reference_id"]), text(item["transaction_id"]), {}, *state};
    }
}

std::optional<StoredTransaction> TransactionStorage::get(const std::string& productId) const {
    const auto found = _transactions.find(productId);
    return found == _transactions.end() ? std::nullopt : std::optional(found->second);
}

// Replaces the product's whole record, receipt included, so a caller that changes one field must
// pass the others too.
void TransactionStorage::put(const StoredTransaction& transaction) {
    _transactions[transaction.productId] = transaction;
    save();
}

void TransactionStorage::remove(const std::string& productId) {
    if (_transactions.erase(productId) > 0) {
        save();
    }
}

void TransactionStorage::save() const {
    const Value list = Value::list();
    for (const auto& [productId, transaction] : _transactions) {
        list.push(Value::map({{"product_id", transaction.productId},
                              {"reference_id", transaction.referenceId},
                              {"transaction_id", transaction.transactionId},
                              {"state", STATE_NAMES[static_cast<std::size_t>(transaction.state)]}}));
    }
    host::preferences().set(_key, toJson(list));
}

} // namespace duzeva::billing
