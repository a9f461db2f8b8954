/*
 * Passes the tracking question to the device and turns the status that comes back into a yes or
 * no.
 */
#include "platform/bridges/HostTrackingManager.h"

namespace duzeva::platform {

void HostTrackingManager::request(Callback<bool> callback) {
    // This false means that no question was put.
    if (!canRequest()) {
        callback(false);
        return;
    }
    _callback = callback;
    AdvertisingIdentifierManager::RequestTrackingAuthorization(
        bound(this, &HostTrackingManager::requestTrackingAuthorizationHandler));
}

void HostTrackingManager::requestTrackingAuthorizationHandler(TrackingAuthorizationStatus status) {
    if (const auto callback = _callback) {
        // Denied, Restricted, NotDetermined and the rest all give false.
        callback(status == TrackingAuthorizationStatus::Authorized);
    }
}

} // namespace duzeva::platform
