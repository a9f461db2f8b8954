/*
 * Sends each kind of login through one connection, keeps what the answer brings, and turns
 * refusals into alerts. A login first sets `_config`, then sends its message; a good answer fills
 * that record and is stored on the device before the listeners are told. Password recovery has its
 * own connection and bypasses the record. Because `_config` belongs to the latest login started,
 * an answer is written into whichever record is current when it arrives.
 */
#include "game/app/auth/AuthService.h"

#include "core/log/Logger.h"
#include "core/net/ErrorMessage.h"
#include "game/app/auth/AuthConfigManager.h"
#include "game/app/login/LoginData.h"
#include "game/core/Config.h"
#include "game/core/StaticContext.h"
#include "game/core/auth/AuthMessages.h"
#include "game/core/localization/ILocalization.h"
#include "game/view/base/AlertController.h"
#include "game/view/base/BaseContext.h"
#include "runtime/Text.h"

#include <fmt/format.h>

namespace duzeva::game {

namespace {

/// Refusals whose own message is fit for the player.
constexpr std::array SELF_EXPLAINING_CODES = {1007, 1008, 1009, 3004};

// Keeps a missing credential apart from an empty one: null becomes an unset optional, while any
// other value is turned into text.
std::optional<std::string> textOrNone(const Value& value) {
    return value.isNull() ? std::nullopt : std::optional(value.toText());
}

std::string identityOf(const core::ErrorMessage& error) {
    const auto message = as<AuthMessage>(error.requestMessage);
    return text::orNull(message ? message->identity() : std::nullopt);
}

} // namespace

// `data` must stay the first member of the struct. Members are initialised in the order of their
// declaration, and the other three are read from it.
AuthResponse::AuthResponse(const core::IResponseMessage& response)
    : data(response.data()),
      pid(textOrNone(data["id"])),
      token(textOrNone(data["login_token"])),
      rememberMeToken(textOrNone(data["remember_me_token"])) {}

// Login answers are checked by `LoginData::checkAnswer` within the connection, so data that makes
// it throw is asked for again and does not reach `onLoginResponse`. The recovery connection is
// created without such a check.
AuthService::AuthService(const std::string& loginUrl, std::string lostPasswordUrl, std::string appVersion,
                         std::string platform)
    : AuthGateway(std::move(appVersion), std::move(platform)),
      _logger(core::Logger::getLogger("duzeva.auth.AuthService")),
      _localization(StaticContext::getLocalization()),
      _lostPasswordUrl(std::move(lostPasswordUrl)),
      _connection(createConnection(loginUrl, "AuthServiceConnection", bound(this, &AuthService::onLoginResponse),
                                   &LoginData::checkAnswer)) {}

// NONE is a real provider value, not an unset one, so a guest's record passes the completeness
// check in `writeConfig` once the answer has brought a pid and a token.
AuthService::Responder AuthService::loginGuest() {
    return startLogin(AuthProvider::NONE, make<GuestAuthMessage>());
}

AuthService::Responder AuthService::loginInEmail(const std::string& username, const std::string& password) {
    return startLogin(AuthProvider::PORTAL, make<LogInAuthMessage>(AuthMessageLoginType::EMAIL, username, password));
}

// The provider is the same as for an e-mail login; the two differ in the message they send.
AuthService::Responder AuthService::loginSingIn(const std::string& username, const std::string& password) {
    return startLogin(AuthProvider::PORTAL, make<CreateAccountAuthMessage>(username, password));
}

AuthService::Responder AuthService::loginFB(const std::string& facebookId, const std::string& accessToken,
                                            bool isLimited) {
    return startLogin(AuthProvider::FACEBOOK, make<FBAuthMessage>(facebookId, accessToken, isLimited));
}

AuthService::Responder AuthService::loginApple(const std::string& appleId, const std::string& accessToken) {
    return startLogin(AuthProvider::APPLE, make<AppleAuthMessage>(appleId, accessToken));
}

// The caller's own record becomes `_config`. It keeps its provider, and the answer writes the new
// pid and tokens into that same object.
AuthService::Responder AuthService::loginViaLoginToken(AuthConfig* config) {
    _config = config;
    return sendMessage(make<LogInAuthMessage>(AuthMessageLoginType::TOKEN, config->pid, config->token));
}

AuthService::Responder AuthService::loginViaRememberMeToken(AuthConfig* config) {
    _config = config;
    return sendMessage(make<RememberMeLogInAuthMessage>(AuthMessageLoginType::REMEMBER_ME_TOKEN, config->pid,
                                                        config->rememberMeToken));
}

// The connection is made at the first recovery and reused afterwards. It is bound to
// `onConnectionResponse` rather than `onLoginResponse`, which is what keeps its answers away from
// `_config` and the stored login.
AuthService::Responder AuthService::recoverEmail(const std::string& email) {
    if (!_lostPasswordConnection) {
        _lostPasswordConnection = createConnection(_lostPasswordUrl, "LostPasswordConnection",
                                                   bound(this, &AuthService::onConnectionResponse));
    }
    return _lostPasswordConnection->sendRequestMessage(make<RecoverEmailMessage>(email));
}

// A fresh record replaces the previous one before the request goes out. Until a good answer comes,
// and after a refusal, `config()` therefore has a provider but no pid or token.
AuthService::Responder AuthService::startLogin(AuthProvider provider, AuthMessage* message) {
    _config = make<AuthConfig>();
    _config->authProvider = provider;
    return sendMessage(message);
}

AuthService::Responder AuthService::sendMessage(AuthMessage* message) {
    addDeviceFacts(message);
    return _connection->sendRequestMessage(message);
}

void AuthService::onLoginResponse(core::IMessageResponder* responder) {
    const auto response = responder->response();
    // An accepted answer whose data is not a map changes nothing here, yet it is still passed on
    // to the listeners below.
    if (response->isOk() && response->data().isMap()) {
        // Parsing, storing and dispatching must keep this order: the file is written from the
        // parsed record, and listeners may read `config()` and `loginData()` as soon as they are
        // called.
        parseLoginData(AuthResponse(*response));
        keepLogin();
    }
    onConnectionResponse(responder);
}

void AuthService::keepLogin() const {
    // A guest's first answer made a new player on the server. Kept at once, rather than only when the game starts,
    // its login outlives a client that ends on the consent screen or in the first download, which would otherwise
    // make yet another guest next time. The game hands in the same record when it starts, which then writes nothing.
    if (Config::FAKE_PID.empty()) {
        // With a FAKE_PID set, the login lives in memory alone and the file keeps what it held. An
        // answer that left the record without a pid or token is turned away by `writeConfig`
        // itself.
        AuthConfigManager::writeConfig(*_config);
    }
}

void AuthService::onConnectionResponse(core::IMessageResponder* responder) {
    const auto response = responder->response();
    if (!response->isOk()) {
        // A refused sign-in is mostly the player's own slip, such as a wrong password, which the player is shown;
        // it is no fault of the game's.
        _logger->info("Auth request refused! error: {0} request: {1}", {response->error(), responder->request()});
    }
    _responseSignal.dispatch({response});
}

void AuthService::parseLoginData(const AuthResponse& response) {
    _loginData = response.data;
    // An answer without an id leaves the record's credentials alone, though its data is kept. With
    // an id, all three are replaced, even by nothing: a record with tokens A and R that gets login
    // token B and no remember-me token ends up with B and none.
    if (response.pid) {
        _config->pid = response.pid;
        _config->token = response.token;
        _config->rememberMeToken = response.rememberMeToken;
    }
}

void AuthService::generateCommonError(const core::ErrorMessage& error, const Callback<>& complete) const {
    const std::string serverMessage = text::orNull(error.message);
    // Each alert shown through this helper has the reload button and hands on `complete`. It
    // captures by reference, so it must not outlive this call.
    const auto show = [&](const char* title, const std::string& message, int type = AlertController::ERROR) {
        BaseContext::instance()->showError(type, textOf(title), message, textOf(MSG_RELOAD), complete);
    };
    // These codes are looked up before the switch, so a case for one of them below would never be
    // reached. Code 1007 shows the server's text as it came, while 1005 is not listed and gets a
    // localized one.
    if (std::ranges::count(SELF_EXPLAINING_CODES, error.code) > 0) {
        return show(MSG_LOGIN_FAILED, serverMessage);
    }
    switch (error.code) {
    case PORTAL_GENERAL_ERROR:
        return show(MSG_AUTH_FAILED, serverMessage);
    case PORTAL_AUTH_INVALID_JSON:
        return show(MSG_AUTH_FAILED, textOf(MSG_WRONG_SERVER_ANSWER));
    case PORTAL_AUTH_IO_ERROR:
        return show(MSG_AUTH_FAILED, textOf(MSG_IO_ERROR));
    case INVALID_OR_EXPIRED:
        return show(MSG_LOGIN_FAILED, textOf(MSG_INVALID_OR_EXPIRED), AlertController::INFO);
    case CLIENT_TOO_OLD:
        return showNeedUpdateMessage(identityOf(error), complete);
    case PLAYER_STOPPED:
        // `complete` is left out on purpose of this branch's signature: confirming this alert runs
        // nothing of the caller's.
        return showDieMessage(identityOf(error), serverMessage, error.code);
    case LOGIN_GAME_SERVER_SENT_INVALID_JSON:
        return show(MSG_LOGIN_FAILED, textOf(MSG_WRONG_SERVER_ANSWER));
    case LOGIN_GAME_SERVER_IO_ERROR:
        return show(MSG_LOGIN_FAILED, textOf(MSG_IO_ERROR));
    case FACEBOOK_REGISTRATION_NOT_SUPPORTED:
        return show(MSG_LOGIN_FAILED, textOf(MSG_FACEBOOK_REGISTRATION_NOT_SUPPORTED));
    default:
        // The server's text is added in brackets after the general one, so a message "Busy" ends
        // the alert with "[Busy]". The code itself is not shown.
        return show(MSG_LOGIN_FAILED, fmt::format("{} [{}]", textOf(MSG_GENERAL_SERVER_ERROR), serverMessage));
    }
}

void AuthService::showNeedUpdateMessage(const std::string& identity, const Callback<>& complete) const {
    const std::string message = fmt::format("{} \n\n[PlayerID: {}]", textOf(MSG_UPDATE_FULL), identity);
    BaseContext::instance()->showError(AlertController::INFO, textOf(MSG_UPDATE_NEEDED), message, textOf(MSG_UPDATE),
                                       complete);
}

// Title and button are those of the update alert, but the callback is null. The code closes the
// text, so a stopped player sees "#3005" on the last line.
void AuthService::showDieMessage(const std::string& identity, const std::string& message, int code) const {
    const std::string signedMessage = fmt::format("{}\n\n[PlayerID: {}]\n#{}", message, identity, code);
    BaseContext::instance()->showError(AlertController::INFO, textOf(MSG_UPDATE_NEEDED), signedMessage,
                                       textOf(MSG_UPDATE), nullptr);
}

std::string AuthService::textOf(const char* key) const {
    return _localization->getString(key);
}

} // namespace duzeva::game
