#pragma once

#include "host/Component.h"
#include "host/overlay/Alert.h"
#include "platform/bridges/NativeSdks.h"

#include <optional>

namespace duzeva::platform {

/// The desktop's stand-in for an advertising service: a "video" is the overlay's alert counting down five seconds of
/// frame time, after which the reward is earned. Closing the alert sooner leaves the video unrewarded. It drives
/// itself from the frame loop, so it needs the host's services from `start` on.
class DesktopRewardedVideo final : public IRewardedVideoSdk {
public:
    static constexpr double VIDEO_LENGTH_MS = 5000;
    /// How long after a video the next one is ready.
    static constexpr double READY_AGAIN_MS = 2000;
    static constexpr const char* TITLE = "Advertisement";
    static constexpr const char* CLOSE_LABEL = "Close";
    static constexpr int NOT_READY_CODE = 509;

    void trackNetworkState(bool) override {}
    void setUserId(const std::string&) override {}
    /// Reports a video available on the next frame. Starting again changes nothing.
    void start(const std::string& appKey) override;
    /// Stops the countdown and the wait for the next video until it is unpaused.
    void setPaused(bool paused) override { _paused = paused; }
    /// Without a video ready, reports the show failed.
    void show(const std::string& placement) override;

    /// One frame's time passes.
    void advance(double elapsedMs);

    bool isShowing() const { return _alert.has_value(); }

private:
    void tickVideo(double elapsedMs);
    void endVideo(bool rewarded);
    void setAvailable(bool available);

    Ref<host::Component> _driver;
    bool _available = false;
    /// A video becomes available once this runs out; none while unset.
    std::optional<double> _readyInMs;
    std::optional<host::AlertId> _alert;
    double _leftMs = 0;
    bool _paused = false;
};

} // namespace duzeva::platform
