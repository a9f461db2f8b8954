#pragma once

#include "game/model/native/IVideoRewardsInterface.h"
#include "platform/bridges/NativeSdks.h"

namespace duzeva::platform {

/// Plays one rewarded video at a time, and reports its outcome to its responder.
class HostVideoRewards final : public game::IVideoRewardsInterface {
public:
    explicit HostVideoRewards(IRewardedVideoSdk* sdk) : _sdk(sdk) {}

    /// Answers at once, before any video is available.
    void initialize(Callback<bool> callback, const std::string& userId, bool preloadAds, bool soundsEnabled) override;
    bool isSupported() const override { return _initialized; }
    bool isAvailable() const override { return _initialized && _available; }
    bool isPlaying() const override { return _isPlaying; }
    void toggleSounds(bool) override {}
    void setActive(bool value) override;
    /// A video that is left before its reward never completes. While none is available the responder is ignored.
    void play(game::IVideoRewardResponder* responder) override;
    void closeResponders() override;

private:
    void onRewardedVideoAdOpenedEvent();
    void onRewardedVideoAdClosedEvent();
    void onRewardedVideoAvailabilityChangedEvent(bool available);
    void onRewardedVideoAdRewardedEvent();
    void onRewardedVideoAdShowFailedEvent(int code, const std::string& description);
    void completeOnSecondEvent();

    Ref<IRewardedVideoSdk> _sdk;
    Ref<game::IVideoRewardResponder> _currentResponder;
    bool _initialized = false;
    bool _available = false;
    bool _isPlaying = false;
    /// One of the two events, closed and rewarded, has come.
    bool _dispatchCompletedOnLastEvent = false;
};

} // namespace duzeva::platform
