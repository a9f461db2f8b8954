#pragma once

#include <optional>
#include <string>

namespace duzeva::platform {

/// How the desktop plays rewarded videos, which it has no advertising service for.
enum class DesktopVideos {
    /// The overlay counts five seconds down, and the reward is earned (`DesktopRewardedVideo`).
    Countdown,
    /// A dialog of the game asks the developer how each video ends.
    Debug,
    /// As a device without videos: every placement is unsupported.
    None,
};

/// "countdown", "debug" or "none"; none for anything else.
std::optional<DesktopVideos> desktopVideosNamed(const std::string& name);

/// Chooses the videos of the games started from now on, and puts the countdown's service in `NativeSdks::current()`
/// or takes it out. Call it before the game starts, and with `None` once the host has gone.
void installDesktopVideos(DesktopVideos videos);
DesktopVideos installedDesktopVideos();

} // namespace duzeva::platform
