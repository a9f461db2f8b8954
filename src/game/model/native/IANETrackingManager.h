#pragma once

#include "runtime/Callback.h"
#include "runtime/Object.h"

namespace duzeva::game {

/// Asks for the player's consent to tracking.
class IANETrackingManager : public virtual Object {
public:
    virtual bool canRequest() const = 0;

    /// The callback hears whether tracking is allowed.
    virtual void request(Callback<bool> callback) = 0;
};

} // namespace duzeva::game
