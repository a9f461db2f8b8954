/*
 * Simulates a rewarded video with an alert and two countdowns run by one frame driver. `start`
 * registers the driver, whose frames reach `advance`: it shortens the video while an alert is up,
 * and otherwise the wait for the next one. Both ways a video ends meet in `endVideo`, which sets
 * that wait again.
 */
#include "platform/bridges/DesktopRewardedVideo.h"

#include "host/FrameLoop.h"
#include "host/overlay/Overlay.h"

#include <fmt/format.h>

#include <cmath>

namespace duzeva::platform {

namespace {

/// Hands the video each frame's time.
class FrameDriver final : public host::Component {
public:
    explicit FrameDriver(DesktopRewardedVideo* video) : _video(Ref(video)) {}

    void update() override {
        if (const auto video = _video.lock()) {
            video->advance(host::loop().frameDurationMs());
        } else {
            // The video is gone, so the driver takes itself out of the loop.
            host::loop().remove(Ref(this));
        }
    }

private:
    // Weak because the video owns the driver; a strong reference back would keep both alive.
    Weak<DesktopRewardedVideo> _video;
};

// Rounds up: 4001 ms reads 5 s and 4000 ms reads 4 s, so a running video never shows 0.
std::string countdownText(double leftMs) {
    return fmt::format("Your reward comes in {} s", static_cast<int>(std::ceil(leftMs / 1000)));
}

} // namespace

void DesktopRewardedVideo::start(const std::string&) {
    if (_driver) {
        return;
    }
    _readyInMs = 0;
    _driver = make<FrameDriver>(this);
    host::loop().add(_driver);
}

void DesktopRewardedVideo::show(const std::string&) {
    if (!_available) {
        onShowFailed.dispatch(NOT_READY_CODE, "No video is ready yet");
        return;
    }
    // From here a second `show` fails until the next wait has run out.
    setAvailable(false);
    _leftMs = VIDEO_LENGTH_MS;
    _alert =
        host::overlay().alert().show(TITLE, countdownText(_leftMs), host::AlertButton{CLOSE_LABEL, [self = Ref(this)] {
                                                                                          // The alert has gone already.
                                                                                          self->_alert.reset();
                                                                                          self->endVideo(false);
                                                                                      }});
    onOpened.dispatch();
}

void DesktopRewardedVideo::advance(double frameMs) {
    const double elapsedMs = _paused ? 0 : frameMs;
    if (_alert) {
        tickVideo(elapsedMs);
        return;
    }
    if (!_readyInMs) {
        return;
    }
    // The first frame after a start only counts as the wait, so that availability never comes within `start`.
    *_readyInMs -= elapsedMs;
    if (*_readyInMs <= 0) {
        _readyInMs.reset();
        setAvailable(true);
    }
}

void DesktopRewardedVideo::tickVideo(double elapsedMs) {
    _leftMs -= elapsedMs;
    if (_leftMs > 0) {
        host::overlay().alert().setMessage(*_alert, countdownText(_leftMs));
        return;
    }
    // `_alert` is emptied before `endVideo` reports, so listeners find `isShowing` false.
    host::overlay().alert().dismiss(*std::exchange(_alert, std::nullopt));
    endVideo(true);
}

void DesktopRewardedVideo::endVideo(bool rewarded) {
    // The wait is set before the listeners run, and the reward is reported before the close.
    _readyInMs = READY_AGAIN_MS;
    if (rewarded) {
        onRewarded.dispatch();
    }
    onClosed.dispatch();
}

void DesktopRewardedVideo::setAvailable(bool available) {
    if (_available == available) {
        return;
    }
    _available = available;
    onAvailabilityChanged.dispatch(available);
}

} // namespace duzeva::platform
