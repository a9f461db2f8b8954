#include "devserver/LoginApi.h"

#include "devserver/Credentials.h"
#include "devserver/Rules.h"
#include "game/core/Config.h"
#include "runtime/Number.h"
#include "runtime/Text.h"

#include <algorithm>
#include <array>
#include <ranges>

namespace duzeva::devserver {

namespace {

constexpr std::size_t MIN_PASSWORD_LENGTH = 6;
// The name that every new player of content/players starts with.
constexpr const char* GUEST_FIRST_NAME = "Guest";
constexpr const char* GUEST_LAST_NAME = "Stationmaster";
constexpr int CONSENT_STORED = 1;
/// The field of a player file that names the moment, in seconds since 1970, at which its trains stand as written.
constexpr const char* TIMES_AS_OF = "as_of";
constexpr std::int64_t MS_PER_SECOND = 1000;

/// How long a player's deletion waits for the player to take it back.
constexpr std::int64_t REMOVAL_DELAY_MS = 7LL * 24 * 60 * 60 * MS_PER_SECOND;
constexpr const char* REMOVAL_SECTION = "player_removal";
constexpr const char* REMOVAL_REASON_SECTION = "removal_reason";
constexpr const char* DELETE_ACCOUNT_PATH = "delete-account";
constexpr std::int64_t MAX_REMOVAL_REASON = 9;

constexpr std::array<const char*, 6> PLATFORMS = {
    game::Config::PLATFORM_GOOGLE_KEY,  game::Config::PLATFORM_AMAZON_KEY,  game::Config::PLATFORM_IOS_KEY,
    game::Config::PLATFORM_SAMSUNG_KEY, game::Config::PLATFORM_BROWSER_KEY, game::Config::PLATFORM_EDITOR_KEY};
constexpr std::array<const char*, 4> LOGIN_TYPES = {"none", "facebook", "apple", "portal"};

[[noreturn]] void refuseToken() {
    throw Refusal(ErrorCode::InvalidOrExpired, "Your login is not valid, or has expired.");
}

[[noreturn]] void refuseLoginType(const std::string& type) {
    if (type.starts_with("facebook")) {
        throw Refusal(ErrorCode::SocialRegistrationUnsupported, "This server knows no social network.");
    }
    throw Refusal(ErrorCode::UnsupportedLogin, "This server does not offer that way of logging in.");
}

std::string emailIn(const Request& request, const std::string& field) {
    std::string email = text::toLower(text::trim(request.field(field)));
    const std::size_t at = email.find('@');
    if (at == 0 || at == std::string::npos || at + 1 == email.size()) {
        throw Refusal(ErrorCode::Account, "That is not an e-mail address.");
    }
    return email;
}

PlayerId checkPassword(const std::optional<EmailAccount>& account, const Request& request) {
    if (!account || !credentials::passwordMatches(request.field("login_token"), account->passwordHash)) {
        throw Refusal(ErrorCode::Account, "The e-mail address or the password is wrong.");
    }
    return account->player;
}

/// The experience at which `level` begins and the next one does, from the levels table. Nothing for a level that the
/// table does not hold.
std::optional<std::pair<Value, Value>> thresholdsOf(const Value& levels, std::int64_t level) {
    if (!levels.isList() || level < 1 || static_cast<std::size_t>(level) > levels.size()) {
        return std::nullopt;
    }
    const Value& reached =
        level > 1 ? levels.at(static_cast<std::size_t>(level - 2))["xp_to_reach_next_level"] : Value(0);
    const Value& next = levels.at(static_cast<std::size_t>(level - 1))["xp_to_reach_next_level"];
    if (!reached.isNumber() || !next.isNumber()) {
        return std::nullopt;
    }
    return std::pair{reached, next};
}

/// Moves the trips of a player file that names its moment on by as long as has passed since then, so that at `now`,
/// in seconds, each train is as far into its trip as the file has it at that moment. A file without a moment keeps
/// its times as they stand. The moment is the file's own, and is not kept with the player.
void moveTripsTo(const Value& state, std::int64_t now) {
    const Value asOf = state[TIMES_AS_OF];
    state.remove(TIMES_AS_OF);
    if (!asOf.isNumber()) {
        return;
    }
    const std::int64_t passed = now - asOf.asInt64();
    const auto moveOn = [passed](const Value& train, std::initializer_list<const char*> fields) {
        for (const char* field : fields) {
            // A train that is on no trip has 0 or no time at all.
            if (const Value& time = train[field]; time.isNumber() && time.asDouble() > 0) {
                train.set(field, time.isInteger() ? Value(time.asInt64() + passed)
                                                  : Value(time.asDouble() + static_cast<double>(passed)));
            }
        }
    };
    for (const Value& train : state["sections"]["train"].entries() | std::views::values) {
        moveOn(train, {"departure", "arrival"});
    }
    // A friend's train that visits the player comes, and may be collected until, as long after as the file says.
    for (const Value& train : state["sections"]["train_it_friends"]["trains"].entries() | std::views::values) {
        moveOn(train, {"departure", "arrival", "client_valid_until"});
    }
}

} // namespace

PlayerId authenticate(Store& store, const Request& request) {
    const std::optional<PlayerId> player = store.ownerOf(request.token, TokenKind::Session);
    if (!player || (!request.playerId.empty() && request.playerId != std::to_string(*player))) {
        refuseToken();
    }
    return *player;
}

void refuseRemovedPlayer(Store& store, PlayerId player, std::int64_t timeMs) {
    const Value removal = store.state(player)["sections"][REMOVAL_SECTION];
    if (removal["is_marked_for_removal"] == true && removal["execute_at"].isNumber() &&
        removal["execute_at"].asInt64() <= timeMs) {
        throw PlayerRemoval(player);
    }
}

void removePrivateSections(const Value& sections) {
    sections.remove(REMOVAL_REASON_SECTION);
    sections.remove(CONTRACTOR_SEASONS_SECTION);
    sections.remove(ACHIEVEMENT_SEASONS_SECTION);
}

LoginApi::LoginApi(Store& store, const Content& content, std::string playerKind)
    : _store(store), _content(content), _playerKind(std::move(playerKind)) {}

Value LoginApi::logIn(const Request& request) {
    const PlayerId player = identify(request);
    refuseRemovedPlayer(_store, player, request.timeMs);
    const std::string id = std::to_string(player);
    const std::string deviceId = request.field("device_id");
    const std::string& origin = _content.origin();

    const Value state = _store.state(player);
    // What the answer adds to the profile is not kept.
    const Value profile = state["player"].deepCopy();
    profile.set("id", id);
    // The profile tells the level at the start of the session, which the game's rules have moved on since.
    if (const Value& level = state["sections"]["trains_player"]["level"]; level.isNumber()) {
        profile.set("level", level);
    }
    if (const Value& locale = state["sections"][LOCALE_SECTION]; locale.isText()) {
        profile.set("locale", locale);
    }
    const Value steps = Value::list();
    steps.push(Value::list({origin + "/initial-data"}));

    Value data = Value::map({
        {"id", id},
        {"token", _store.issueToken(player, TokenKind::Session)},
        {"login_token", _store.issueToken(player, TokenKind::Login)},
        {"remember_me_token", _store.issueToken(player, TokenKind::RememberMe)},
        {"device_id", deviceId.empty() ? credentials::randomToken() : deviceId},
        {"conf", Value::map({
                     {"api", origin + "/api/"},
                     {"cdn", _content.contentUrl()},
                     {"cdn_fallback", _content.fallbackUrl()},
                     {"support_url", origin + "/support?player={ID}"},
                     {"initial_data", steps},
                 })},
        {"player", profile},
    });
    if (const Value consentTime = _store.consentTime(player); !consentTime.isNull()) {
        data.set("gdpr", Value::map({{"accepted_at", consentTime}}));
    }
    return data;
}

Value LoginApi::connect(const Request& request) {
    const std::optional<PlayerId> player = _store.ownerOf(request.field("remember_me_token"), TokenKind::RememberMe);
    if (!player) {
        refuseToken();
    }
    if (const std::string type = request.field("login_type"); type != "email") {
        refuseLoginType(type);
    }

    bool isLinked = false;
    if (const auto account = _store.findAccount(emailIn(request, "identity"))) {
        isLinked = checkPassword(account, request) == *player;
    } else if (!_store.hasAccount(*player)) {
        addAccount(*player, request);
        isLinked = true;
    }
    return Value::map({
        {"connect_result", isLinked ? "ok" : "conflict"},
        {"support_url", _content.origin() + "/support"},
    });
}

Value LoginApi::recoverPassword(const Request& request) const {
    emailIn(request, "email");
    return Value::map();
}

Value LoginApi::saveConsent(const Request& request) {
    const PlayerId player = authenticate(_store, request);
    const std::string answer = request.field("gdpr");
    if (answer != "accept" && answer != "reject" && answer != "later") {
        throw Refusal(ErrorCode::BadRequest, "That is no answer to the consent question.");
    }
    if (answer != "later") {
        _store.saveConsent(player, answer, request.timeMs / 1000);
    }
    return Value::map({{"status", CONSENT_STORED}, {"message", "Saved."}});
}

Value LoginApi::deleteAccount(const Request& request) {
    const PlayerId player = authenticate(_store, request);
    const std::vector<std::string> parts = text::split(request.path, "/");
    const auto isOneOf = [](const auto& names, const std::string& name) {
        return std::ranges::any_of(names, [&](const char* known) { return name == known; });
    };
    const std::optional<std::int64_t> reason = parts.size() == 5 ? parseInt(parts[4]) : std::nullopt;
    if (parts.size() != 5 || parts[1] != DELETE_ACCOUNT_PATH || !isOneOf(PLATFORMS, parts[2]) ||
        !isOneOf(LOGIN_TYPES, parts[3]) || !reason || *reason < 0 || *reason > MAX_REMOVAL_REASON) {
        throw Refusal(ErrorCode::BadRequest, "The request names no known platform, login type and reason.");
    }
    const Value state = _store.state(player);
    const Value sections = state["sections"];
    // Asking again, as a resend does, keeps the time of the first request.
    Value removal = sections[REMOVAL_SECTION];
    if (removal["is_marked_for_removal"] != true || !removal["execute_at"].isNumber()) {
        removal = Value::map({{"is_marked_for_removal", true}, {"execute_at", request.timeMs + REMOVAL_DELAY_MS}});
        sections.set(REMOVAL_SECTION, removal);
    }
    sections.set(REMOVAL_REASON_SECTION, *reason);
    _store.saveState(player, state);
    return Value::map({{"execute_at", removal["execute_at"]}});
}

Value LoginApi::keepAccount(const Request& request) {
    const PlayerId player = authenticate(_store, request);
    const Value state = _store.state(player);
    state["sections"].remove(REMOVAL_SECTION);
    state["sections"].remove(REMOVAL_REASON_SECTION);
    _store.saveState(player, state);
    return Value::map();
}

Value LoginApi::startingState(std::int64_t timeMs) const {
    const Value state = _content.player(_playerKind);
    moveTripsTo(state, timeMs / MS_PER_SECOND);
    // The player starts with the experience of its level as the levels table gives it, so that the level-ups that the
    // server grants later follow on from where the player stands.
    const Value profile = state["sections"]["trains_player"];
    if (profile.isMap() && profile["level"].isNumber()) {
        if (const auto thresholds = thresholdsOf(_content.levels(), profile["level"].asInt64())) {
            profile.set("xp_last_level", thresholds->first);
            profile.set("xp_to_reach_next_level", thresholds->second);
            if (!profile["xp"].isNumber() || profile["xp"].asDouble() < thresholds->first.asDouble()) {
                profile.set("xp", thresholds->first);
            }
        }
    }
    return state;
}

PlayerId LoginApi::identify(const Request& request) {
    const std::string type = request.field("login_type");
    if (type == "guest" || type == "registration") {
        const std::string device = request.field("device_id");
        const bool hasDevice = !device.empty() && device != "null";
        if (const std::optional<PlayerId> made = hasDevice ? playerMadeOn(device, request) : std::nullopt) {
            return *made;
        }
        const PlayerId player = _store.addPlayer(startingState(request.timeMs));
        if (type == "registration") {
            addAccount(player, request);
        }
        if (hasDevice) {
            _store.rememberPlayerMadeOn(device, type, player);
        }
        return player;
    }
    if (type == "email") {
        return checkPassword(_store.findAccount(emailIn(request, "identity")), request);
    }
    if (type == "token") {
        return playerOfToken(request, "login_token", TokenKind::Login);
    }
    if (type == "remember_me_token") {
        return playerOfToken(request, "remember_me_token", TokenKind::RememberMe);
    }
    refuseLoginType(type);
}

// A device has one guest. A registration from it is sent again when its answer was lost, and then gets the account
// that it made: the same address, with the same password. A guest linked to an address since is a guest no more: the
// device's name, which anyone may send, must not open that account without its password.
std::optional<PlayerId> LoginApi::playerMadeOn(const std::string& device, const Request& request) {
    const std::string type = request.field("login_type");
    const std::optional<PlayerId> player = _store.playerMadeOn(device, type);
    if (!player) {
        return std::nullopt;
    }
    if (type == "guest") {
        return _store.hasAccount(*player) ? std::nullopt : player;
    }
    const std::optional<EmailAccount> account = _store.findAccount(emailIn(request, "identity"));
    const bool isTheSame = account && account->player == *player &&
                           credentials::passwordMatches(request.field("login_token"), account->passwordHash);
    return isTheSame ? player : std::nullopt;
}

PlayerId LoginApi::playerOfToken(const Request& request, const std::string& field, TokenKind kind) {
    const std::optional<PlayerId> player = _store.ownerOf(request.field(field), kind);
    if (!player || std::to_string(*player) != request.field("identity")) {
        refuseToken();
    }
    return *player;
}

void LoginApi::addAccount(PlayerId player, const Request& request) {
    const std::string email = emailIn(request, "identity");
    const std::string password = request.field("login_token");
    if (text::utf16Length(password) < MIN_PASSWORD_LENGTH) {
        throw Refusal(ErrorCode::Account, "The password is too short.");
    }
    if (_store.findAccount(email)) {
        throw Refusal(ErrorCode::Account, "There is already an account with this e-mail address.");
    }
    _store.addAccount(player, email, credentials::hashPassword(password));
    nameAfterAddress(player, email);
}

// A guest bears the stand-in's made-up name. Once it has an address, the address's name stands in for the name that
// a real sign-up form would have asked for: "ada.lovelace@..." is Ada Lovelace, "ada@..." Ada alone.
void LoginApi::nameAfterAddress(PlayerId player, const std::string& email) {
    const Value state = _store.state(player);
    const Value profile = state["player"];
    if (profile["first_name"].toText() != GUEST_FIRST_NAME || profile["last_name"].toText() != GUEST_LAST_NAME) {
        return;
    }
    std::vector<std::string> names;
    for (std::string part : text::split(email.substr(0, email.find('@')), ".")) {
        if (!part.empty()) {
            names.push_back(text::toUpper(part.substr(0, 1)) + part.substr(1));
        }
    }
    if (names.empty()) {
        return;
    }
    profile.set("first_name", names.front());
    profile.set("last_name", names.size() > 1 ? names[1] : std::string());
    _store.saveState(player, state);
}

} // namespace duzeva::devserver
