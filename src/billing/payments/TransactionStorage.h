#pragma once

#include "runtime/Object.h"

#include <map>
#include <optional>
#include <string>

namespace duzeva::billing {

/// A purchase between the store's payment and the game's confirmation.
struct StoredTransaction {
    enum class State {
        /// The backend knows of it; the store has not taken the money yet.
        Created,
        /// The store took the money; the backend has not checked it yet.
        Paid,
        /// The backend checked it, so the game server grants it; the store waits for the confirmation.
        Verified,
    };

    std::string productId;
    std::string referenceId;
    std::string transactionId;
    std::string receipt;
    State state = State::Created;
};

/// Keeps the unconfirmed purchases in the preferences, one for each product, so that one interrupted by the end of
/// the program is finished at its next start. A receipt is proof of payment that anyone could hand to the backend, so
/// it is kept in memory only: the store reports every unconfirmed purchase, receipt included, again at its start.
class TransactionStorage final : public Object {
public:
    static constexpr const char* DEFAULT_KEY = "billing.transactions";

    explicit TransactionStorage(std::string key = DEFAULT_KEY);

    std::optional<StoredTransaction> get(const std::string& productId) const;
    void put(const StoredTransaction& transaction);
    void remove(const std::string& productId);

private:
    void save() const;

    std::string _key;
    std::map<std::string, StoredTransaction> _transactions;
};

} // namespace duzeva::billing
