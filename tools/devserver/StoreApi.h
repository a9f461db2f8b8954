#pragma once

#include "devserver/Store.h"

#include <functional>
#include <memory>

namespace duzeva::devserver {

struct World;

/// The desktop's stand-in store and the payments backend behind it. The store takes no money: a purchase is a paid
/// transaction with a receipt that only this server can sign. The backend grants a paid transaction once, when it
/// verifies its receipt, and queues the "payment" result that tells the client.
class StoreApi {
public:
    static constexpr const char* NO_OFFER = "none";

    /// Without a world (content without definitions), the store sells and grants nothing. `firstOfferType` names the
    /// template of a new player's offer; empty for the catalogue's first, and `NO_OFFER` for none.
    StoreApi(Store& store, std::shared_ptr<const World> world, std::string firstOfferType);

    // The store, for a logged-in client: each checks the session headers.

    /// {"products": [...]}: those of the comma-separated "ids" that the catalogue sells.
    Value products(const Request& request);
    /// Pays "product_id" and answers the transaction, the same one for a repeated "request_id".
    Value purchase(const Request& request);
    /// The player's paid transactions that are not confirmed yet.
    Value pending(const Request& request);
    /// Closes the player's oldest granted, unconfirmed transaction of "product_id".
    Value confirm(const Request& request);

    // The payments backend: a JSON body in, {"status": true} or {"status": false, "error": {...}} out.

    Value createOrder(const Request& request);
    /// `beforeCommit` runs once the grant is made and before the caller's transaction keeps it.
    Value verify(const Request& request, const std::function<void()>& beforeCommit = {});

    /// Before the initial data goes out: the gem store's offer, a new player's first offer, and the granted
    /// transactions that the client never confirmed closed, since the initial data holds their goods.
    void atLogin(const Request& request);

    /// Gives the player a new offer of that template type, saved and queued as an "offer2" result.
    void giveOffer(PlayerId player, const std::string& offerType, std::int64_t timeMs);

private:
    const std::string& receiptKey();
    std::string receiptOf(const std::string& player, const std::string& product, const std::string& transaction);
    Value findPackageFor(PlayerId player, const Value& sections, const std::string& product,
                         const std::string& reference);
    void grant(PlayerId player, const Value& purchase, const std::string& reference, std::int64_t timeMs);

    Store& _store;
    Database& _database;
    std::shared_ptr<const World> _world;
    std::string _firstOfferType;
    std::string _receiptKey;
};

} // namespace duzeva::devserver
