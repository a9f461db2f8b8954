/*
 * Translates a name into a kind of desktop video, and installs the matching service in
 * `NativeSdks` while remembering the choice for later queries.
 */
#include "platform/bridges/DesktopVideos.h"

#include "platform/bridges/DesktopRewardedVideo.h"
#include "platform/bridges/NativeSdks.h"

namespace duzeva::platform {

namespace {

DesktopVideos installed = DesktopVideos::None;

} // namespace

std::optional<DesktopVideos> desktopVideosNamed(const std::string& name) {
    if (name == "countdown") {
        return DesktopVideos::Countdown;
    }
    if (name == "debug") {
        return DesktopVideos::Debug;
    }
    if (name == "none") {
        return DesktopVideos::None;
    }
    // An unknown name differs from "none", and case matters: "Countdown" gives no value.
    return std::nullopt;
}

void installDesktopVideos(DesktopVideos videos) {
    installed = videos;
    // `Debug` and `None` both empty the slot, releasing its hold on any earlier service; only
    // `installed` tells them apart.
    NativeSdks::current().rewardedVideo =
        videos == DesktopVideos::Countdown ? make<DesktopRewardedVideo>() : Ref<DesktopRewardedVideo>();
}

DesktopVideos installedDesktopVideos() {
    return installed;
}

} // namespace duzeva::platform
