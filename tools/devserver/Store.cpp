/*
 * Keeps players, their logins and the answers owed to them in an SQLite database, with a player's
 * state stored as one JSON text. A state is read through `state`, changed in place and written
 * back by `saveState`; the parsed form stays in memory beside its text, so an unchanged text isn't
 * parsed again. Work that changes a state belongs inside `transaction`, which forgets the parsed
 * states when it fails. Results wait in a queue until an answer takes them, and those of a store
 * purchase move to a second table from which they can return.
 */
#include "devserver/Store.h"

#include "devserver/Credentials.h"
#include "runtime/Json.h"

namespace duzeva::devserver {

namespace {

// Counted for each player separately.
constexpr int ANSWERS_KEPT = 1000;

} // namespace

Store::Store(const std::filesystem::path& file) : _database(file) {
    // A deleted player's id is never given again, so that nothing that still names it can reach another player.
    _database.run("CREATE TABLE IF NOT EXISTS players (id INTEGER PRIMARY KEY AUTOINCREMENT, state TEXT NOT NULL,"
                  " consent TEXT, consent_time INTEGER)");
    // Both columns are unique: an address belongs to one player, and a player has one address at
    // most.
    _database.run("CREATE TABLE IF NOT EXISTS accounts (email TEXT PRIMARY KEY, player INTEGER NOT NULL UNIQUE,"
                  " password_hash TEXT NOT NULL)");
    // `kind` holds the number of a `TokenKind`, so reordering that enum would change the meaning
    // of stored tokens.
    _database.run("CREATE TABLE IF NOT EXISTS tokens (digest TEXT PRIMARY KEY, kind INTEGER NOT NULL,"
                  " player INTEGER NOT NULL)");
    _database.run("CREATE TABLE IF NOT EXISTS answers (request TEXT PRIMARY KEY, player INTEGER NOT NULL,"
                  " answer TEXT NOT NULL)");
    // `purchase` is empty, not NULL, for a result that belongs to no purchase; `takeQueuedResults`
    // tells the two sorts apart by that.
    _database.run("CREATE TABLE IF NOT EXISTS queued_results (id INTEGER PRIMARY KEY, player INTEGER NOT NULL,"
                  " purchase TEXT NOT NULL, result TEXT NOT NULL)");
    _database.run("CREATE TABLE IF NOT EXISTS ridden_results (id INTEGER PRIMARY KEY, player INTEGER NOT NULL,"
                  " purchase TEXT NOT NULL, result TEXT NOT NULL, ridden_at INTEGER NOT NULL)");
    _database.run("CREATE TABLE IF NOT EXISTS devices (device TEXT NOT NULL, login_type TEXT NOT NULL,"
                  " player INTEGER NOT NULL, PRIMARY KEY (device, login_type))");
}

PlayerId Store::addPlayer(const Value& state) {
    return _database.run("INSERT INTO players (state) VALUES (?) RETURNING id", {toJson(state)})["id"].asInt64();
}

void Store::transaction(const std::function<void()>& work) {
    try {
        _database.transaction(work);
    } catch (...) {
        // What was saved is undone, and a kept state may have been changed without being saved.
        _kept.clear();
        throw;
    }
}

// The stored text is read on each call and compared with the kept one, which spares the parsing
// but not the query.
Value Store::state(PlayerId player) {
    const Value stored = _database.run("SELECT state FROM players WHERE id = ?", {player})["state"];
    const std::string& text = stored.asText();
    if (const auto kept = _kept.find(player); kept != _kept.end() && kept->second.text == text) {
        return kept->second.state;
    }
    Value state = parseJson(text);
    _kept.insert_or_assign(player, KeptState{text, state});
    return state;
}

// The row is written before the kept text is replaced. If the write throws inside `transaction`,
// the kept entry, whose value may already be changed, is dropped there.
void Store::saveState(PlayerId player, const Value& state) {
    std::string text = toJson(state);
    _database.run("UPDATE players SET state = ? WHERE id = ?", {text, player});
    _kept.insert_or_assign(player, KeptState{std::move(text), state});
}

void Store::removePlayer(PlayerId player) {
    _kept.erase(player);
    // The deletions succeed or fail together, so a failure can't leave a token or an account that
    // names a player who is gone.
    _database.transaction([&] {
        _database.run("DELETE FROM players WHERE id = ?", {player});
        _database.run("DELETE FROM accounts WHERE player = ?", {player});
        _database.run("DELETE FROM tokens WHERE player = ?", {player});
        _database.run("DELETE FROM answers WHERE player = ?", {player});
        _database.run("DELETE FROM devices WHERE player = ?", {player});
        _database.run("DELETE FROM queued_results WHERE player = ?", {player});
        _database.run("DELETE FROM ridden_results WHERE player = ?", {player});
    });
}

// The address is compared exactly, including upper and lower case, so callers have to pass it in
// the same form in which they registered it.
std::optional<EmailAccount> Store::findAccount(const std::string& email) {
    const Value row = _database.run("SELECT player, password_hash FROM accounts WHERE email = ?", {email});
    if (row.isNull()) {
        return std::nullopt;
    }
    return EmailAccount{row["player"].asInt64(), row["password_hash"].asText()};
}

bool Store::hasAccount(PlayerId player) {
    return !_database.run("SELECT email FROM accounts WHERE player = ?", {player}).isNull();
}

// The insert fails if the address or the player already has an account; `findAccount` and
// `hasAccount` tell that beforehand.
void Store::addAccount(PlayerId player, const std::string& email, const std::string& passwordHash) {
    _database.run("INSERT INTO accounts VALUES (?, ?, ?)", {email, player, passwordHash});
}

std::optional<PlayerId> Store::playerMadeOn(const std::string& device, const std::string& loginType) {
    const Value row =
        _database.run("SELECT player FROM devices WHERE device = ? AND login_type = ?", {device, loginType});
    if (row.isNull()) {
        return std::nullopt;
    }
    return row["player"].asInt64();
}

// A pair of device and login type holds one player. A newer one takes the place of the older, who
// stays in the players table.
void Store::rememberPlayerMadeOn(const std::string& device, const std::string& loginType, PlayerId player) {
    _database.run("INSERT OR REPLACE INTO devices VALUES (?, ?, ?)", {device, loginType, player});
}

Value Store::consentTime(PlayerId player) {
    return _database.run("SELECT consent_time FROM players WHERE id = ?", {player})["consent_time"];
}

// `IS NOT` treats NULL as a value. With `!=`, a player who has not answered yet would compare as
// NULL, and the first answer would never be stored.
void Store::saveConsent(PlayerId player, const std::string& answer, std::int64_t timeSeconds) {
    // The same answer again is a resend, which keeps the moment of the first.
    _database.run("UPDATE players SET consent = ?1, consent_time = ?2 WHERE id = ?3 AND consent IS NOT ?1",
                  {answer, timeSeconds, player});
}

// This is the one moment at which the token itself is at hand: the table keeps its digest, from
// which it can't be given out again.
std::string Store::issueToken(PlayerId player, TokenKind kind) {
    std::string token = credentials::randomToken();
    _database.run("INSERT INTO tokens VALUES (?, ?, ?)", {credentials::digest(token), static_cast<int>(kind), player});
    return token;
}

// The kind is part of the lookup, so a remember-me token isn't accepted where a session token is
// asked for.
std::optional<PlayerId> Store::ownerOf(const std::string& token, TokenKind kind) {
    const Value row = _database.run("SELECT player FROM tokens WHERE digest = ? AND kind = ?",
                                    {credentials::digest(token), static_cast<int>(kind)});
    return row.isNull() ? std::nullopt : std::optional(row["player"].asInt64());
}

std::optional<Value> Store::findAnswer(const std::string& requestKey) {
    const Value row = _database.run("SELECT answer FROM answers WHERE request = ?", {requestKey});
    return row.isNull() ? std::nullopt : std::optional(parseJson(row["answer"].asText()));
}

// The request key alone is the primary key, so keys must differ between players too, and saving a
// second answer under one fails.
void Store::saveAnswer(PlayerId player, const std::string& requestKey, const Value& answer) {
    _database.run("INSERT INTO answers VALUES (?, ?, ?)", {requestKey, player, toJson(answer)});
    // `LIMIT -1` means no limit and is there because SQLite takes no `OFFSET` without it. The
    // newest 1000 rows are skipped and the rest deleted: with 1001 answers, the oldest goes.
    _database.run("DELETE FROM answers WHERE rowid IN"
                  " (SELECT rowid FROM answers WHERE player = ? ORDER BY rowid DESC LIMIT -1 OFFSET ?)",
                  {player, ANSWERS_KEPT});
}

void Store::queueResult(PlayerId player, const Value& result, const std::string& purchase) {
    _database.run("INSERT INTO queued_results (player, purchase, result) VALUES (?, ?, ?)",
                  {player, purchase, toJson(result)});
}

// With `nowMs` 25000 the bound is 15000: results that rode at 15000 ride again, those of 15001
// wait. They get new ids at the end of the queue, and so come after the results already waiting.
Value Store::takeQueuedResults(PlayerId player, std::int64_t nowMs) {
    // A purchase's results that rode a while ago and are still open ride again, and count as ridden now.
    const std::int64_t dueBefore = nowMs - PURCHASE_RESULTS_AGAIN_AFTER_MS;
    _database.run("INSERT INTO queued_results (player, purchase, result) SELECT player, purchase, result FROM"
                  " ridden_results WHERE player = ? AND ridden_at <= ? ORDER BY id",
                  {player, dueBefore});
    // The condition has to match the insert above, or results would be lost or ride twice.
    _database.run("DELETE FROM ridden_results WHERE player = ? AND ridden_at <= ?", {player, dueBefore});
    // `json(result)` embeds the stored text as JSON instead of as a quoted string. An empty queue
    // gives "[]", and so an empty list.
    const Value rows = _database.run("SELECT json_group_array(json(result)) AS results FROM"
                                     " (SELECT result FROM queued_results WHERE player = ? ORDER BY id)",
                                     {player});
    // Must come before the queue is emptied. Results without a purchase aren't copied, so they
    // ride once.
    _database.run("INSERT INTO ridden_results (player, purchase, result, ridden_at) SELECT player, purchase, result,"
                  " ? FROM queued_results WHERE player = ? AND purchase != '' ORDER BY id",
                  {nowMs, player});
    _database.run("DELETE FROM queued_results WHERE player = ?", {player});
    return parseJson(rows["results"].asText());
}

// `purchase` must be a real id: an empty one would match the queued results of all players that
// belong to no purchase.
void Store::dropQueuedResults(const std::string& purchase) {
    _database.run("DELETE FROM queued_results WHERE purchase = ?", {purchase});
    _database.run("DELETE FROM ridden_results WHERE purchase = ?", {purchase});
}

} // namespace duzeva::devserver
