#pragma once

#include "devserver/Content.h"
#include "devserver/Store.h"

namespace duzeva::devserver {

/// The account gateways. Each operation returns the "data" of its answer, or throws a `Refusal`.
class LoginApi {
public:
    /// New players start as the content's player of `playerKind`.
    LoginApi(Store& store, const Content& content, std::string playerKind);

    Value logIn(const Request& request);
    /// Links the player whose remember-me token the request carries to an e-mail account.
    Value connect(const Request& request);
    /// Sends no mail, and doesn't tell whether the address is known.
    Value recoverPassword(const Request& request) const;
    /// Unlike the others, returns the whole answer: this gateway has no envelope.
    Value saveConsent(const Request& request);
    /// Marks the player of the session for deletion in seven days. Its path names the platform, the login type and
    /// the reason: "/delete-account/PLATFORM/LOGIN_TYPE/REASON".
    Value deleteAccount(const Request& request);
    /// Takes back a deletion that is not yet due.
    Value keepAccount(const Request& request);

private:
    /// The content's player of our kind, on the experience that the levels table gives its level, with its trips
    /// moved to `timeMs`, the moment it is created.
    Value startingState(std::int64_t timeMs) const;
    PlayerId identify(const Request& request);
    /// The player that a guest login, or the same registration, from `device` made before.
    std::optional<PlayerId> playerMadeOn(const std::string& device, const Request& request);
    PlayerId playerOfToken(const Request& request, const std::string& field, TokenKind kind);
    void addAccount(PlayerId player, const Request& request);
    void nameAfterAddress(PlayerId player, const std::string& email);

    Store& _store;
    const Content& _content;
    std::string _playerKind;
};

/// The player whose session the request's headers name. Refuses a token that is unknown, and an id that is not its
/// owner's.
PlayerId authenticate(Store& store, const Request& request);

/// Throws `PlayerRemoval` for a player whose deletion was due at `timeMs`. Called where a session starts: at the login
/// and at the initial data.
void refuseRemovedPlayer(Store& store, PlayerId player, std::int64_t timeMs);

/// A section that the stand-in keeps for itself: the season that each seasonal contractor's record was made for.
constexpr const char* CONTRACTOR_SEASONS_SECTION = "contractor_seasons";
/// Another: the season that each seasonal goal's record counted.
constexpr const char* ACHIEVEMENT_SEASONS_SECTION = "achievement_seasons";

/// Takes out of the initial data the sections that the stand-in keeps for itself and sends to no client.
void removePrivateSections(const Value& sections);

} // namespace duzeva::devserver
