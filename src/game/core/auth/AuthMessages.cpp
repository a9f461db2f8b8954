/*
 * Builds the bodies of the login requests, their log texts, and the checks on the answers about
 * deleting an account. The login kinds differ only in the fields their constructors fill, so one
 * `variables()` serves them all.
 */
#include "game/core/auth/AuthMessages.h"

#include "core/net/Secrets.h"
#include "core/platform/Capabilities.h"
#include "runtime/Text.h"

#include <fmt/format.h>

namespace duzeva::game {

AuthMessage::AuthMessage(std::string loginType, Field identity, Field loginToken)
    : _loginType(std::move(loginType)), _identity(std::move(identity)), _loginToken(std::move(loginToken)) {}

Value AuthMessage::variables() const {
    // These three travel nested under "extra", not beside the login fields.
    const Value extra = Value::map({
        {"client_build_version", _clientBuildVersion},
        {"capabilities", core::Capabilities::instance()->serverString()},
        {"platform", _platform},
    });
    return Value::map({
        {"login_type", _loginType},
        {"identity", _identity},
        {"login_token", _loginToken},
        {"remember_me_token", _rememberMeToken},
        {"device_id", _deviceId},
        {"unique_device_id", _uniqueDeviceId},
        {"extra", extra},
    });
}

std::string AuthMessage::toString() const {
    // An absent secret prints as null and a present one as the mask, so a log still tells the two
    // apart.
    const auto masked = [](const Field& secret) { return secret ? core::Secrets::MASK : "null"; };
    // An e-mail address names a person: logs, the remote one too, show that there was one and no more.
    const bool isAddress =
        _loginType == AuthMessageLoginType::EMAIL || _loginType == AuthMessageLoginType::REGISTRATION;
    return fmt::format("[AuthMessage action:'null' loginType:'{}' identity:'{}' login_token:'{}' remember_me_token:'{}'"
                       " deviceId:'{}' uniqueDeviceId:'{}' ]",
                       _loginType, isAddress ? masked(_identity) : text::orNull(_identity), masked(_loginToken),
                       masked(_rememberMeToken), text::orNull(_deviceId), text::orNull(_uniqueDeviceId));
}

void DeleteAccountMessage::checkAnswerData(const Value& data) const {
    // The map test comes first, so that "execute_at" is looked up only in a map. A time sent as
    // text is refused as well.
    if (!data.isMap() || !data["execute_at"].isNumber()) {
        throw Exception("The answer to the deletion names no time at which it is due");
    }
}

void CancelAccountDeletionMessage::checkAnswerData(const Value& data) const {
    // An empty map passes, since no field is required.
    if (!data.isMap()) {
        throw Exception("The answer to keeping the account is no object");
    }
}

} // namespace duzeva::game
