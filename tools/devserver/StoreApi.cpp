/*
 * Plays both the store that sells products and the payments backend that grants them. A purchase
 * is stored as paid and answered with a signed receipt; `verify` checks that receipt, has `grant`
 * change the player's state and queues the results; `confirm` or the next login closes the
 * purchase and drops those results. An order placed before can decide which package a product
 * stands for. The row in `store_purchases` carries the progress between these calls, so a request
 * that is sent again doesn't grant twice. Session requests are refused by throwing, backend
 * requests by an answer with a false status.
 */
#include "devserver/StoreApi.h"

#include "devserver/Credentials.h"
#include "devserver/LoginApi.h"
#include "devserver/rules/StorePayments.h"
#include "devserver/rules/World.h"
#include "game/core/ModuleName.h"
#include "runtime/Json.h"
#include "runtime/Number.h"
#include "runtime/Text.h"

#include <fmt/core.h>

namespace duzeva::devserver {

namespace {

/// A store purchase is paid, then granted by the backend's verify, then closed by the client's confirmation (or by the
/// next login, whose initial data holds what it granted).
enum class PurchaseState { Paid = 0, Granted = 1, Closed = 2 };

constexpr const char* INVALID_RECEIPT = "invalid_receipt";
constexpr const char* ALREADY_CLAIMED = "already_claimed";
constexpr const char* BAD_REQUEST = "bad_request";
constexpr const char* INVALID_SESSION = "invalid_session";

// These numbers are stored, and `pending` compares them with `<`, so they must keep their values
// and their order.
int stateCode(PurchaseState state) {
    return static_cast<int>(state);
}

Value backendAccepted() {
    return Value::map({{"status", true}});
}

// Returned and not thrown, so by itself it undoes nothing that the request has done.
Value backendRefused(const char* code, const std::string& message) {
    return Value::map({{"status", false}, {"error", Value::map({{"code", code}, {"message", message}})}});
}

/// The payments backend's requests are JSON objects.
Value bodyOf(const Request& request) {
    // A body that can't be parsed and one that is no object both become the null value, so the
    // callers need no error handling for JSON.
    try {
        const Value body = parseJson(request.body);
        return body.isMap() ? body : Value();
    } catch (const JsonException&) {
        return {};
    }
}

// An id may come as a number or as text: 42 and "42" read the same. A field of another type reads
// as empty, like a missing one.
std::string textOf(const Value& body, const char* name) {
    const Value& field = body[name];
    return field.isText() || field.isNumber() ? field.toText() : std::string();
}

/// A turn of the rules over a player's saved state, which it changes in place.
Turn turnOver(const Value& state, std::int64_t timeMs) {
    // `requestMs` stays 0, so what the turn hands out counts from `timeMs`. The sections are those
    // of `state` itself, which is why saving `state` afterwards saves what the rules changed.
    return Turn{.sections = state["sections"], .player = state["player"], .params = Value::map(), .timeMs = timeMs};
}

} // namespace

// `world` may be null. Then no product is listed or sold, `grant` and `giveOffer` throw, and
// `atLogin` does no more than close purchases.
StoreApi::StoreApi(Store& store, std::shared_ptr<const World> world, std::string firstOfferType)
    : _store(store), _database(store.database()), _world(std::move(world)), _firstOfferType(std::move(firstOfferType)) {
    // The check on `id` holds the table to a single key.
    _database.run("CREATE TABLE IF NOT EXISTS store_key (id INTEGER PRIMARY KEY CHECK (id = 1), secret TEXT NOT NULL)");
    // `id` is the transaction id that the client sees. The unique pair of player and request keeps
    // a repeated request from becoming a second purchase.
    _database.run("CREATE TABLE IF NOT EXISTS store_purchases (id TEXT PRIMARY KEY, player INTEGER NOT NULL,"
                  " product TEXT NOT NULL, request TEXT NOT NULL, state INTEGER NOT NULL, made INTEGER NOT NULL,"
                  " UNIQUE (player, request))");
    // Orders are only added; where several fit, the one with the highest id counts.
    _database.run("CREATE TABLE IF NOT EXISTS payment_orders (id INTEGER PRIMARY KEY, player INTEGER NOT NULL,"
                  " product TEXT NOT NULL, reference TEXT NOT NULL)");
}

const std::string& StoreApi::receiptKey() {
    if (_receiptKey.empty()) {
        // Made once, kept in the database, and never sent: only this server can sign a receipt.
        _database.run("INSERT OR IGNORE INTO store_key VALUES (1, ?)",
                      {credentials::randomToken() + credentials::randomToken()});
        // Read back instead of taken from the insert: if a key is already stored, the insert does
        // nothing and its new random text is discarded. Receipts signed with the stored key
        // therefore still match after a restart.
        _receiptKey = _database.run("SELECT secret FROM store_key WHERE id = 1")["secret"].asText();
    }
    return _receiptKey;
}

// `purchase`, `pending` and `verify` have to sign the same text, so a change of this format makes
// receipts already handed out fail. The line breaks keep the parts apart: player 1 with product
// "2x" signs a different text than player 12 with product "x".
std::string StoreApi::receiptOf(const std::string& player, const std::string& product, const std::string& transaction) {
    return credentials::sign(receiptKey(), fmt::format("{}\n{}\n{}", player, product, transaction));
}

Value StoreApi::products(const Request& request) {
    // Called for its refusal alone; the list is the same for every player.
    authenticate(_store, request);
    const Value sold = _world ? _world->catalogue["products"] : Value::map();
    const Value products = Value::list();
    for (const std::string& id : text::split(request.field("ids"), ",")) {
        const Value product = sold[id];
        // An id that isn't sold is left out, so the answer can be shorter than the request and the
        // client has to match products by id.
        if (!product.isMap()) {
            continue;
        }
        products.push(Value::map({{"id", id},
                                  {"title", product["title"]},
                                  {"description", product["description"]},
                                  {"price", product["price"]},
                                  {"price_text", product["price_text"]},
                                  {"currency", "USD"}}));
    }
    return Value::map({{"products", products}});
}

// The request id makes this repeatable: sending the same one again finds the stored row and
// returns the same transaction, with a receipt for the same text. No payment step comes in
// between, as the row starts out as paid.
Value StoreApi::purchase(const Request& request) {
    const PlayerId player = authenticate(_store, request);
    const std::string product = request.field("product_id");
    const std::string requestId = request.field("request_id");
    if (!_world || !_world->catalogue["products"][product].isMap()) {
        throw Refusal(ErrorCode::BadRequest, fmt::format("The store does not sell \"{}\".", product));
    }
    if (requestId.empty()) {
        throw Refusal(ErrorCode::BadRequest, "A purchase needs a request id.");
    }
    Value row =
        _database.run("SELECT id, product FROM store_purchases WHERE player = ? AND request = ?", {player, requestId});
    if (row.isNull()) {
        // The values follow the column order of `store_purchases`: id, player, product, request,
        // state, made.
        row = _database.run(
            "INSERT INTO store_purchases VALUES (?, ?, ?, ?, ?, ?) RETURNING id, product",
            {credentials::randomToken(), player, product, requestId, stateCode(PurchaseState::Paid), request.timeMs});
    } else if (row["product"].asText() != product) {
        // Otherwise the answer would pair the new product with the transaction of the old one, and
        // `verify` would find no such row.
        throw Refusal(ErrorCode::BadRequest, "That request id bought another product.");
    }
    const std::string transaction = row["id"].asText();
    return Value::map({{"product_id", product},
                       {"transaction_id", transaction},
                       {"receipt", receiptOf(std::to_string(player), product, transaction)}});
}

// Lists what is paid or granted but not closed, so a client that lost an answer can take the
// purchase up again. Receipts aren't stored but signed anew from the row.
Value StoreApi::pending(const Request& request) {
    const PlayerId player = authenticate(_store, request);
    // The rows are gathered into one JSON text, "[]" when there are none. The oldest come first,
    // and `rowid` decides between purchases made in the same millisecond.
    const Value rows = parseJson(
        _database
            .run("SELECT json_group_array(json_array(id, product)) AS rows FROM"
                 " (SELECT id, product FROM store_purchases WHERE player = ? AND state < ? ORDER BY made, rowid)",
                 {player, stateCode(PurchaseState::Closed)})["rows"]
            .asText());
    const Value purchases = Value::list();
    for (const Value& row : rows.items()) {
        const std::string transaction = row.at(0).asText();
        const std::string product = row.at(1).asText();
        purchases.push(Value::map({{"product_id", product},
                                   {"transaction_id", transaction},
                                   {"receipt", receiptOf(std::to_string(player), product, transaction)}}));
    }
    return Value::map({{"purchases", purchases}});
}

// The client names a product, not a transaction, so the oldest granted purchase of it is closed.
// Two granted purchases of one product need two confirmations. One that is only paid stays open,
// and the answer is then `confirmed` false.
Value StoreApi::confirm(const Request& request) {
    const PlayerId player = authenticate(_store, request);
    const Value closed = _database.run(
        "UPDATE store_purchases SET state = ? WHERE id = (SELECT id FROM store_purchases WHERE player = ? AND"
        " product = ? AND state = ? ORDER BY made, rowid LIMIT 1) RETURNING id",
        {stateCode(PurchaseState::Closed), player, request.field("product_id"), stateCode(PurchaseState::Granted)});
    // The client has its goods: what told it of them rides no more.
    if (!closed.isNull()) {
        _store.dropQueuedResults(closed["id"].asText());
    }
    return Value::map({{"confirmed", !closed.isNull()}});
}

Value StoreApi::createOrder(const Request& request) {
    const Value body = bodyOf(request);
    const std::optional<std::int64_t> player = parseInt(textOf(body, "player_id"));
    const std::string product = textOf(body, "product_id");
    if (!player || product.empty()) {
        return backendRefused(BAD_REQUEST, "An order names a player and a product.");
    }
    // An order decides which offer a later grant gives, so only the player's own session may place one.
    std::optional<PlayerId> sessionPlayer;
    // A refusal here becomes an empty `sessionPlayer`, so that the backend's form of answer is
    // used instead of the thrown one.
    try {
        sessionPlayer = authenticate(_store, request);
    } catch (const Refusal&) {
    }
    // An empty optional is unequal to any player, so a missing session is refused by the same test
    // as another player's.
    if (sessionPlayer != *player) {
        return backendRefused(INVALID_SESSION, "An order is placed only in the session of the player it names.");
    }
    // The reference may be empty; `findPackageFor` then passes over it.
    _database.run("INSERT INTO payment_orders (player, product, reference) VALUES (?, ?, ?)",
                  {*player, product, textOf(body, "reference_id")});
    return backendAccepted();
}

// Asks for no session: the receipt is the proof. `beforeCommit` runs only when this call has
// granted the purchase, not on a refusal or a repeat, and may be empty.
Value StoreApi::verify(const Request& request, const std::function<void()>& beforeCommit) {
    const Value body = bodyOf(request);
    const std::string playerText = textOf(body, "player_id");
    const std::string product = textOf(body, "product_id");
    const std::string transaction = textOf(body, "transaction_id");
    // The receipt is checked against the text as it was sent, not the parsed number, so "042"
    // doesn't match a receipt signed for player 42.
    const std::optional<std::int64_t> player = parseInt(playerText);
    // Nothing but a receipt that this server signed for that player, product and transaction is believed.
    if (!player || product.empty() || transaction.empty() ||
        !credentials::sameSecret(receiptOf(playerText, product, transaction), textOf(body, "receipt"))) {
        return backendRefused(INVALID_RECEIPT, "The receipt is not the store's for this player and product.");
    }
    const Value row = _database.run("SELECT state FROM store_purchases WHERE id = ? AND player = ? AND product = ?",
                                    {transaction, *player, product});
    if (row.isNull()) {
        return backendRefused(INVALID_RECEIPT, "The store made no such purchase.");
    }
    const auto state = static_cast<PurchaseState>(row["state"].asInt());
    if (state == PurchaseState::Closed) {
        return backendRefused(ALREADY_CLAIMED, "The purchase was granted and closed before.");
    }
    // A repeated request, perhaps because the first answer was lost, is accepted without granting
    // again.
    if (state == PurchaseState::Granted) {
        return backendAccepted();
    }
    // Comes before the purchase is marked as granted. If it throws, the mark isn't set, and the
    // same receipt can be verified again.
    grant(*player, Value::map({{"id", transaction}, {"product", product}}), textOf(body, "reference_id"),
          request.timeMs);
    _database.run("UPDATE store_purchases SET state = ? WHERE id = ?",
                  {stateCode(PurchaseState::Granted), transaction});
    if (beforeCommit) {
        beforeCommit();
    }
    return backendAccepted();
}

// Tries three sources in turn: the reference of this request, that of the player's latest order
// for the product, and finally the first package in the catalogue sold under that store id. A
// reference that matches nothing isn't an error but leads on to the next source.
Value StoreApi::findPackageFor(PlayerId player, const Value& sections, const std::string& product,
                               const std::string& reference) {
    const auto byReference = [&](const std::string& wanted) -> Value {
        for (const char* section : {"offer", "standard_offer"}) {
            for (const Value& entry : sections[section]["packages"].items()) {
                // The store id is compared as well, so a reference to one package can't obtain it
                // with the receipt of another product.
                if (!wanted.empty() && entry["package_identifier"].toText() == wanted &&
                    storeIdOf(entry["definition"]) == product) {
                    // The player's entry only identifies the package; what is granted comes from
                    // the catalogue.
                    return cataloguePackage(*_world, entry["package_id"].toText());
                }
            }
        }
        return {};
    };
    if (Value found = byReference(reference); !found.isNull()) {
        return found;
    }
    const Value order =
        _database.run("SELECT reference FROM payment_orders WHERE player = ? AND product = ? ORDER BY id DESC LIMIT 1",
                      {player, product});
    if (!order.isNull()) {
        if (Value found = byReference(order["reference"].asText()); !found.isNull()) {
            return found;
        }
    }
    for (const auto& [id, package] : _world->catalogue["packages"].entries()) {
        if (storeIdOf(package) == product) {
            return package;
        }
    }
    // Passes through `grant` and `verify`, so the purchase remains paid and not granted.
    throw Exception(fmt::format("No package is sold as {}", product));
}

// Doesn't check whether the purchase was granted before; `verify` does so from the stored state,
// and calling this twice would grant twice.
void StoreApi::grant(PlayerId player, const Value& purchase, const std::string& reference, std::int64_t timeMs) {
    if (!_world) {
        throw Exception("The store grants nothing without the game's definitions");
    }
    const std::string transaction = purchase["id"].asText();
    const std::string product = purchase["product"].asText();
    const Value state = _store.state(player);
    const Turn turn = turnOver(state, timeMs);
    const Value package = findPackageFor(player, turn.sections, product, reference);
    const std::string packageId = package["id"].toText();
    grantPackage(turn, *_world, package);
    for (const Value& entry : turn.sections["offer"]["packages"].items()) {
        // Compares package ids, so the offer is marked as bought whichever source led to the
        // package.
        if (entry["package_id"].toText() == packageId) {
            turn.sections["offer"].set("was_bought", true);
        }
    }
    _store.saveState(player, state);

    // Queued under the transaction id, so that they ride again until the purchase is closed and
    // can be dropped together.
    for (const Value& result : turn.results.items()) {
        _store.queueResult(player, result, transaction);
    }
    const Value order = _database.run(
        "SELECT id FROM payment_orders WHERE player = ? AND product = ? ORDER BY id DESC LIMIT 1", {player, product});
    // Without an order the middle part is 0: package 12 and transaction "abc" give "12-0-abc", and
    // with order 7 "12-7-abc".
    const std::string orderId = order.isNull() ? "0" : order["id"].toText();
    const Value payment =
        Value::map({{"verified", true}, {"order_pcg_id", fmt::format("{}-{}-{}", packageId, orderId, transaction)}});
    // Queued last, so the client reads of the payment after the results of the goods.
    _store.queueResult(
        player,
        Value::map(
            {{"module", game::ModuleName::PLAYER}, {"success", true}, {"data", Value::map({{"payment", payment}})}}),
        transaction);
}

// Closes what was granted and prepares the offers in the saved state. Initial data has to be read
// after this to show them.
void StoreApi::atLogin(const Request& request) {
    const PlayerId player = authenticate(_store, request);
    // The initial data holds what these granted, so the results that would tell the client again are dropped.
    const Value granted =
        parseJson(_database
                      .run("SELECT json_group_array(id) AS ids FROM store_purchases WHERE player = ? AND state = ?",
                           {player, stateCode(PurchaseState::Granted)})["ids"]
                      .asText());
    // Has to happen before the update below, after which these purchases no longer differ from
    // those closed earlier.
    for (const Value& transaction : granted.items()) {
        _store.dropQueuedResults(transaction.asText());
    }
    // Purchases that are only paid keep their state, so `pending` still lists them and they can be
    // verified.
    _database.run("UPDATE store_purchases SET state = ? WHERE player = ? AND state = ?",
                  {stateCode(PurchaseState::Closed), player, stateCode(PurchaseState::Granted)});
    if (!_world || !_world->catalogue.has("standard_offer")) {
        return;
    }
    const Value state = _store.state(player);
    const Turn turn = turnOver(state, request.timeMs);
    writeStandardOffer(turn, *_world);
    // A player who has an offer section keeps it, so the first offer isn't given again at later
    // logins.
    if (!turn.sections.has("offer") && _firstOfferType != NO_OFFER && !_world->catalogue["offers"].items().empty()) {
        firstOffer(turn, *_world, _firstOfferType);
    }
    _store.saveState(player, state);
}

void StoreApi::giveOffer(PlayerId player, const std::string& offerType, std::int64_t timeMs) {
    if (!_world) {
        throw Exception("The store has no offers without the game's definitions");
    }
    const Value state = _store.state(player);
    const Turn turn = turnOver(state, timeMs);
    // The turn's own results aren't queued; the new offer is sent as the "bp" of a single result
    // instead.
    const Value offer = newOffer(turn, *_world, offerType);
    _store.saveState(player, state);
    // Queued without a purchase, so it rides on one answer and isn't repeated.
    _store.queueResult(player,
                       Value::map({{"module", "offer2"}, {"success", true}, {"data", Value::map({{"bp", offer}})}}));
}

} // namespace duzeva::devserver
