/*
 * Answers questions about the device's advertising id and tracking consent from whatever services
 * `NativeSdks` holds at the moment of the call, with fixed fallbacks when one is absent. The id's
 * result also carries the name of the tracking status, which is read when the SDK answers.
 */
#include "platform/bridges/AdvertisingIdentifierManager.h"

#include "core/time/TimeUtils.h"

#include <array>

namespace duzeva::platform {

namespace {

const char* nameOf(TrackingAuthorizationStatus status) {
    // Must follow the enum's order from `NotSupported`, which maps to index 0; a status beyond the
    // table makes `at` throw.
    constexpr std::array NAMES{"NotSupported", "Error", "NotDetermined", "Restricted", "Denied", "Authorized"};
    return NAMES.at(static_cast<std::size_t>(static_cast<int>(status) -
                                             static_cast<int>(TrackingAuthorizationStatus::NotSupported)));
}

} // namespace

void AdvertisingIdentifierManager::GetAdvertisingIdentifier(const AdvertisingIdentifierCallback& completion) {
    const auto onResponse = [completion](const IAdvertisingIdSdk::Answer& answer) {
        const core::AdvertisingIdentifierResult result{answer.id, !answer.isLimitAdTrackingEnabled, nameOf(Status()),
                                                       answer.error};
        core::TimeUtils::onNextFrame(unowned([completion, result] { completion(result); }));
    };
    if (const auto sdk = NativeSdks::current().advertisingId) {
        sdk->request(unowned(onResponse));
    } else {
        // Without an SDK the answer counts as limited, so the result's tracking flag comes out
        // false.
        onResponse({.isLimitAdTrackingEnabled = true});
    }
}

TrackingAuthorizationStatus AdvertisingIdentifierManager::Status() {
    const auto prompt = NativeSdks::current().trackingPrompt;
    return prompt ? prompt->status() : TrackingAuthorizationStatus::NotSupported;
}

void AdvertisingIdentifierManager::RequestTrackingAuthorization(const TrackingAuthorizationCallback& completion) {
    if (const auto prompt = NativeSdks::current().trackingPrompt) {
        prompt->request(completion);
    } else {
        // Completes before this method returns, unlike the identifier's answer.
        completion(TrackingAuthorizationStatus::NotSupported);
    }
}

} // namespace duzeva::platform
