#pragma once

#include "game/model/video/IVideoRewardService.h"

#include <functional>
#include <vector>

namespace duzeva::game {

/// Rewarded videos as the test says: every placement supported or not, and ready or not, alike. It keeps the videos
/// that it is asked to play, for the test to end them.
class TestVideoRewards final : public IVideoRewardService {
public:
    void initialize(VideoRewardsModel*) override {}
    void updateModels(const Value&) override {}
    VideoRewardAvailability getAvailability(const std::string& placement) override;
    double getNextResetTimeFor(const std::string&) const override { return 0; }
    Ref<IMaterialsCollection> getMaterialRewardFor(const std::string&) const override { return reward; }
    VideoRewardPlayCount getPlayCountFor(const std::string&) const override { return {}; }
    bool isPlaying() const override { return false; }
    core::Signal0& onAvailabilityChanged() override { return _availabilityChanged; }
    void play(IVideoRewardResponder* responder) override;

    /// Ends the last video played.
    void finish(bool success);

    /// A video becomes ready, or stops being so, as the features hear.
    void setAvailable(bool value) {
        available = value;
        _availabilityChanged.dispatch();
    }

    bool supported = true;
    bool available = true;
    /// What a video pays at any placement; may be null.
    Ref<IMaterialsCollection> reward;
    std::vector<Ref<IVideoRewardResponder>> played;
    /// Runs for each video after it is noted, as an advertising service would show it.
    std::function<void(IVideoRewardResponder*)> onPlay;

private:
    core::Signal0 _availabilityChanged;
};

} // namespace duzeva::game
