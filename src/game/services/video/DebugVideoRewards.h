#pragma once

#include "game/model/native/IVideoRewardsInterface.h"

namespace duzeva::core {
class IApplicationContext;
} // namespace duzeva::core

namespace duzeva::game {

/// Rewarded videos that a developer settles by hand: each play opens the video debug dialog, whose buttons say how
/// the video ends. It is ready as soon as it has started.
class DebugVideoRewards final : public IVideoRewardsInterface {
public:
    static void describe(ClassBuilder<DebugVideoRewards>& c);

    void initialize(Callback<bool> callback, const std::string& userId, bool preloadAds, bool soundsEnabled) override;
    bool isSupported() const override { return _initialized; }
    bool isAvailable() const override { return _initialized; }
    /// While the responder of the last play waits for its outcome.
    bool isPlaying() const override { return _responder != nullptr; }
    void toggleSounds(bool) override {}
    void setActive(bool) override {}
    void play(IVideoRewardResponder* responder) override;
    void closeResponders() override;

    Ref<core::IApplicationContext> context;

private:
    void onCompleted(IVideoRewardResponder* responder);

    Ref<IVideoRewardResponder> _responder;
    bool _initialized = false;
};

} // namespace duzeva::game
