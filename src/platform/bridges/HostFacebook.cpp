/*
 * Connects the game to the social network SDK for start, login, identity and link sharing. init()
 * serves both the first start and the return to the foreground: it looks at the SDK's state and
 * either activates the app or initializes the SDK. isLimited() chooses the kind of login and also
 * where the token and user id are read from, so these must keep to the same answer.
 */
#include "platform/bridges/HostFacebook.h"

#include "core/log/Logger.h"
#include "game/core/Config.h"
#include "game/core/LoggerKeys.h"
#include "game/model/native/ANEStaticContext.h"
#include "platform/bridges/Tools.h"
#include "runtime/Text.h"

namespace duzeva::platform {

namespace {

bool isAbsoluteUrl(const std::string& url) {
    const std::size_t schemeEnd = text::toLower(url).find_first_not_of("abcdefghijklmnopqrstuvwxyz");
    if (schemeEnd == 0 || schemeEnd == std::string::npos || url.compare(schemeEnd, 3, "://") != 0) {
        return false;
    }
    const std::size_t hostStart = schemeEnd + 3;
    // Without a "/", "?" or "#" the length comes out huge, and substr stops at the end of the
    // text.
    const std::string hostName = url.substr(hostStart, url.find_first_of("/?#", hostStart) - hostStart);
    return !hostName.empty() && !text::contains(hostName, " ");
}

} // namespace

void HostFacebook::OnApplicationResume() {
    if (_instance) {
        _instance->init();
    }
}

HostFacebook::HostFacebook(ISocialNetworkSdk* sdk)
    : _sdk(sdk), _logger(core::Logger::getLogger(classOf<HostFacebook>(), game::LoggerKeys::FACEBOOK_LOG)) {
    _instance = this;
}

void HostFacebook::init() {
    if (_sdk->isInitialized()) {
        onInitComplete();
        return;
    }
    _sdk->initialize({.appId = game::Config::FB_APP_ID, .clientToken = game::Config::FB_CLIENT_TOKEN},
                     bound(this, &HostFacebook::onInitComplete));
}

bool HostFacebook::isLimited() const {
    return game::ANEStaticContext::isIOS();
}

std::string HostFacebook::accessToken() const {
    // This token comes from the last login's answer, so it is empty until a login has answered
    // through this bridge.
    if (isLimited()) {
        return _limitedToken;
    }
    const auto current = _sdk->currentAccessToken();
    return current ? current->token : "";
}

std::string HostFacebook::userId() const {
    if (isLimited()) {
        return _sdk->profileUserId();
    }
    const auto current = _sdk->currentAccessToken();
    return current ? current->userId : "";
}

void HostFacebook::logInWithReadPermissions(const Value& permissions,
                                            Callback<const game::IANEFacebookResponse&> callback) {
    _loginCallback = callback;
    _sdk->logIn(Tools::enumerableFromArray(permissions), isLimited(), bound(this, &HostFacebook::onLogin));
}

void HostFacebook::share(const std::string& contentUrl, const std::string& contentTitle,
                         const std::string& contentDescription, const std::string& imageUrl, const std::string&) {
    // Both addresses are required. The first bad one ends the call before the SDK is reached, and
    // is logged as a failure of the SDK would be.
    for (const std::string& url : {contentUrl, imageUrl}) {
        if (!isAbsoluteUrl(url)) {
            onShareCallback({.error = "\"" + url + "\" is not an absolute URL"});
            return;
        }
    }
    _sdk->shareLink({contentUrl, contentTitle, contentDescription, imageUrl},
                    bound(this, &HostFacebook::onShareCallback));
}

void HostFacebook::onInitComplete() {
    // Completion does not mean success, so the state is asked for again.
    if (_sdk->isInitialized()) {
        _sdk->activateApp();
    } else {
        _logger->error("Failed to initialize extension context");
    }
}

void HostFacebook::onLogin(const ISocialNetworkSdk::Result& result) {
    if (isLimited()) {
        _limitedToken = result.rawResult;
    }
    const bool success = _sdk->isLoggedIn();
    // Success comes from the SDK's state, not from the result. Without a login, an empty error
    // counts as cancelled even if the flag is unset, while an error with the flag unset is
    // reported as a failure.
    const bool canceled = !success && (result.cancelled || result.error.empty());
    if (const auto callback = std::exchange(_loginCallback, nullptr)) {
        callback({success, canceled, result.error});
    }
}

void HostFacebook::onShareCallback(const ISocialNetworkSdk::Result& result) {
    if (!result.error.empty()) {
        _logger->warn("Can't share link, error: {0}", {result.error});
    }
}

} // namespace duzeva::platform
