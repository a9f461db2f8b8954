/*
 * Starts the attribution SDK for a user and routes its static reports to the bridge that was made
 * last. Conversion and retargeting data each have their own slot, in which the question and the
 * answer may come in either order.
 */
#include "platform/bridges/HostAppsFlyer.h"

#include "game/core/Deployment.h"
#include "game/model/native/ANEStaticContext.h"
#include "runtime/Exception.h"

namespace duzeva::platform {

namespace {

constexpr int AUTHORIZATION_WAIT_SECONDS = 5;

} // namespace

HostAppsFlyer::HostAppsFlyer(IAttributionSdk* sdk) : _sdk(sdk) {
    _instance = this;
}

void HostAppsFlyer::init(const std::string& userId) {
    // The receiver must exist before this call, since the SDK reports to it. Without one nothing
    // is started.
    const auto receiver = AppsFlyerTrackerCallbacks::receiver.lock();
    if (!receiver) {
        throw Exception("AppsFlyerTrackerCallbacks is not properly set!");
    }
    const auto appId = game::ANEStaticContext::isIOS() ? std::optional(game::Deployment::APPLE_ID) : std::nullopt;
    // The wait, the user id and the keys have to be in place before start().
    _sdk->waitForTrackingAuthorization(AUTHORIZATION_WAIT_SECONDS);
    _sdk->setCustomerUserId(userId);
    _sdk->initialize(game::Deployment::APPSFLYER_KEY, appId, receiver);
    _sdk->start();
}

void HostAppsFlyer::onConversionDataSuccess(const std::string& data) {
    if (_instance) {
        _instance->_conversion.deliver(data);
    }
}

void HostAppsFlyer::onConversionDataFail(const std::string&) {
    if (_instance) {
        _instance->_conversion.deliver(std::nullopt);
    }
}

void HostAppsFlyer::onAppOpenAttribution(const std::string& data) {
    if (_instance) {
        _instance->_retargeting.deliver(data);
    }
}

void HostAppsFlyer::AwaitedData::ask(const DataCallback& callback) {
    if (data) {
        callback(data);
    } else {
        waiting = callback;
    }
}

// Stores the answer and empties the waiting slot before calling, so a callback that asks again
// gets a stored text at once.
void HostAppsFlyer::AwaitedData::deliver(const std::optional<std::string>& answer) {
    data = answer;
    if (const auto callback = std::exchange(waiting, nullptr)) {
        callback(answer);
    }
}

} // namespace duzeva::platform
