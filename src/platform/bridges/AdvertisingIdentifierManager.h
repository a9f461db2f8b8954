#pragma once

#include "core/platform/ICapabilities.h"
#include "platform/bridges/NativeSdks.h"

namespace duzeva::platform {

/// The device's advertising id and its tracking prompt. A device that lacks either answers `NotSupported`.
class AdvertisingIdentifierManager {
public:
    using AdvertisingIdentifierCallback = Callback<core::AdvertisingIdentifierResult>;
    using TrackingAuthorizationCallback = Callback<TrackingAuthorizationStatus>;

    /// Answers in a later frame.
    static void GetAdvertisingIdentifier(const AdvertisingIdentifierCallback& completion);

    static TrackingAuthorizationStatus Status();
    static bool CanRequestTrackingAuthorization() { return NativeSdks::current().trackingPrompt != nullptr; }
    /// The player has yet to be asked.
    static bool ShouldRequestTrackingAuthorization() { return Status() == TrackingAuthorizationStatus::NotDetermined; }
    static void RequestTrackingAuthorization(const TrackingAuthorizationCallback& completion);
};

} // namespace duzeva::platform
