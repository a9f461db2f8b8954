#pragma once

#include "game/model/native/IANETrackingManager.h"
#include "platform/bridges/AdvertisingIdentifierManager.h"

namespace duzeva::platform {

/// Asks for the player's consent to tracking, where the device has such a question and has not yet put it.
class HostTrackingManager final : public game::IANETrackingManager {
public:
    bool canRequest() const override { return AdvertisingIdentifierManager::ShouldRequestTrackingAuthorization(); }
    void request(Callback<bool> callback) override;

private:
    void requestTrackingAuthorizationHandler(TrackingAuthorizationStatus status);

    Callback<bool> _callback;
};

} // namespace duzeva::platform
