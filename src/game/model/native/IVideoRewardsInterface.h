#pragma once

#include "core/signals/Signal.h"
#include "runtime/Callback.h"
#include "runtime/Object.h"

#include <string>

namespace duzeva::game {

class IVideoRewardResponder;

/// The advertising service that plays rewarded videos.
class IVideoRewardsInterface : public virtual Object {
public:
    /// The callback hears whether the service started.
    virtual void initialize(Callback<bool> callback, const std::string& userId, bool preloadAds,
                            bool soundsEnabled) = 0;

    virtual bool isSupported() const = 0;
    /// A video is ready to play.
    virtual bool isAvailable() const = 0;
    virtual bool isPlaying() const = 0;

    virtual void toggleSounds(bool soundsEnabled) = 0;
    /// Says whether the application is in the foreground.
    virtual void setActive(bool value) = 0;

    virtual void play(IVideoRewardResponder* responder) = 0;
    /// Lets go of the responders that still wait for an outcome.
    virtual void closeResponders() = 0;

    /// Fires when `isAvailable` or `isPlaying` may have changed: a video became ready or stopped being so, or one
    /// started or ended.
    core::Signal0 onAvailabilityChanged;
};

} // namespace duzeva::game
