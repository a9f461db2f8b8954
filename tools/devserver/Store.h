#pragma once

#include "devserver/Database.h"
#include "devserver/Request.h"

#include <map>

namespace duzeva::devserver {

enum class TokenKind { Session, Login, RememberMe };

/// What a player logs in with by e-mail.
struct EmailAccount {
    PlayerId player;
    std::string passwordHash;
};

/// All that the stand-in remembers: players, their credentials, and the answers that they have been given.
class Store {
public:
    explicit Store(const std::filesystem::path& file);

    /// A transaction that throws also forgets the states kept, as a change to one may not have been saved.
    void transaction(const std::function<void()>& work);

    /// A player's state is a map of "player", the profile, and "sections", the initial data.
    PlayerId addPlayer(const Value& state);
    /// The state that is kept for the player, parsed again only where what is stored is no longer the text that it
    /// was parsed from or saved as: another connection, as a test's, may have changed it. It is not a copy: a change
    /// to it is saved in the same transaction, and one made only for an answer is made to a copy.
    Value state(PlayerId player);
    void saveState(PlayerId player, const Value& state);
    /// Deletes all that is kept of the player, in a transaction of its own: its state, account, tokens, answers, the
    /// devices that made it and the results that wait for it. Its address may then be registered again.
    void removePlayer(PlayerId player);

    std::optional<EmailAccount> findAccount(const std::string& email);
    bool hasAccount(PlayerId player);
    void addAccount(PlayerId player, const std::string& email, const std::string& passwordHash);

    /// The player that the latest guest login or registration of `loginType` from the device made, if any.
    std::optional<PlayerId> playerMadeOn(const std::string& device, const std::string& loginType);
    void rememberPlayerMadeOn(const std::string& device, const std::string& loginType, PlayerId player);

    /// When the player answered the consent question, in seconds; null until then.
    Value consentTime(PlayerId player);
    /// The same answer as the one stored keeps its time.
    void saveConsent(PlayerId player, const std::string& answer, std::int64_t timeSeconds);

    /// A new token, of which only a digest is stored. Earlier ones stay valid, as this one may never reach the client.
    std::string issueToken(PlayerId player, TokenKind kind);
    std::optional<PlayerId> ownerOf(const std::string& token, TokenKind kind);

    std::optional<Value> findAnswer(const std::string& requestKey);
    /// Only a player's latest answers are kept: a client resends nothing but its newest request.
    void saveAnswer(PlayerId player, const std::string& requestKey, const Value& answer);

    /// A result that rides on the player's next answer of "api/do", "api/data" or "api/ping". `purchase` names the
    /// store purchase that it reports, or is empty.
    void queueResult(PlayerId player, const Value& result, const std::string& purchase = {});
    /// The results of a store purchase ride again after this long, until the purchase is closed: the answer that
    /// carried them may have reached the client without them.
    static constexpr std::int64_t PURCHASE_RESULTS_AGAIN_AFTER_MS = 10'000;

    /// The player's queued results, oldest first, taken off the queue; then those of a store purchase that rode
    /// `PURCHASE_RESULTS_AGAIN_AFTER_MS` or more before `nowMs`, and whose purchase is still open.
    Value takeQueuedResults(PlayerId player, std::int64_t nowMs);
    /// Forgets the queued results of a store purchase, and those that would ride again.
    void dropQueuedResults(const std::string& purchase);

    /// For the tables that one feature keeps of its own.
    Database& database() { return _database; }

private:
    /// A player's state as last parsed or saved, and the text stored for it then.
    struct KeptState {
        std::string text;
        Value state;
    };

    Database _database;
    /// A late-game player's state is some 60 kB of JSON, which every request of the player reads and most save:
    /// parsing it took a few milliseconds of each, several times over for the requests that a game's start waits for.
    std::map<PlayerId, KeptState> _kept;
};

} // namespace duzeva::devserver
