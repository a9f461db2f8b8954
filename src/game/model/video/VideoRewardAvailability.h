#pragma once

namespace duzeva::game {

/// Whether a rewarded video can be offered at one placement, and if not, why not.
class VideoRewardAvailability {
public:
    static constexpr int NONE = 0;
    /// The ad bridge works on this device.
    static constexpr int SERVICE_SUPPORTED = 1;
    /// The placement is offered on this platform.
    static constexpr int PLACEMENT_SUPPORTED = 2;
    /// A video is ready, and none is playing.
    static constexpr int SERVICE_AVAILABLE = 4;
    /// The placement's counter allows one more video.
    static constexpr int PLACEMENT_AVAILABLE = 8;

    /// An offer that is not supported is hidden.
    bool isSupported() const { return has(SERVICE_SUPPORTED | PLACEMENT_SUPPORTED); }
    /// An offer that is supported but not available is shown disabled.
    bool isAvailable() const { return has(SERVICE_AVAILABLE | PLACEMENT_AVAILABLE); }
    bool isServiceAvailable() const { return has(SERVICE_AVAILABLE); }
    /// The flags that are set.
    int value() const { return _value; }

    /// Sets or clears a flag.
    VideoRewardAvailability& setIf(int flag, bool condition) {
        _value = condition ? _value | flag : _value & ~flag;
        return *this;
    }

private:
    bool has(int flags) const { return (_value & flags) == flags; }

    int _value = NONE;
};

/// The view states of a dialog that offers a video at one placement.
struct VideoOfferState {
    /// No video is offered here.
    static constexpr const char* NONE = "default";
    /// A video can be played now.
    static constexpr const char* WATCH_AD = "WATCH_AD";
    /// A video is offered, but none can be played now.
    static constexpr const char* WATCH_AD_DISABLED = "WATCH_AD_DISABLED";

    static const char* of(const VideoRewardAvailability& availability) {
        if (!availability.isSupported()) {
            return NONE;
        }
        return availability.isAvailable() ? WATCH_AD : WATCH_AD_DISABLED;
    }
};

} // namespace duzeva::game
