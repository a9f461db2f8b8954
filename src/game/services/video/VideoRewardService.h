#pragma once

#include "core/time/ITickable.h"
#include "game/model/video/IVideoRewardService.h"

#include <map>

namespace duzeva::core {
class IApplicationContext;
class ILogger;
} // namespace duzeva::core

namespace duzeva::game {

class ABTest;
class IGameConfigurationService;
class IGUIService;
class ITimeService;
class ITrackingService;
class IVideoRewardsInterface;

/// The answer to a play that cannot start: the responder completes at once, without reward or error.
class UnavailableResponse final : public Object {
public:
    explicit UnavailableResponse(IVideoRewardResponder* responder);
};

/// The one way in which the game offers and plays rewarded videos. It puts together what the ad service can do now
/// and what the server's counters allow, asks for the tracking consent once before the first video, counts and
/// tracks the plays, and lets exhausted daily counters start again.
class VideoRewardService final : public IVideoRewardService, public core::ITickable {
public:
    static void describe(ClassBuilder<VideoRewardService>& c);

    VideoRewardService();

    /// Runs only when the game configuration enables videos and the player's A/B group is "1".
    void initialize(VideoRewardsModel* model) override;
    void updateModels(const Value& data) override;

    VideoRewardAvailability getAvailability(const std::string& placement) override;
    double getNextResetTimeFor(const std::string& placement) const override;
    Ref<IMaterialsCollection> getMaterialRewardFor(const std::string& placement) const override;
    VideoRewardPlayCount getPlayCountFor(const std::string& placement) const override;
    bool isPlaying() const override;
    core::Signal0& onAvailabilityChanged() override { return _availabilityChanged; }
    void play(IVideoRewardResponder* responder) override;

    void tick(double deltaTime) override;
    void destroy();

    bool isInitialized() const { return _initialized; }

    Ref<IGUIService> guiService;
    Ref<ITimeService> timeService;
    Ref<ITrackingService> trackingService;
    Ref<ABTest> abTest;
    Ref<IGameConfigurationService> gameConfigService;
    Ref<core::IApplicationContext> context;
    Ref<IVideoRewardsInterface> videoRewardsInterface;

private:
    void playInternal(IVideoRewardResponder* responder);
    void onOpened(IVideoRewardResponder* responder);
    void onCompleted(IVideoRewardResponder* responder);
    void onClicked(IVideoRewardResponder* responder);
    void trackAction(const std::string& type, const std::string& action);
    void onBridgeAvailabilityChanged();

    Ref<core::ILogger> _logger;
    Ref<VideoRewardsModel> _videoRewardsModel;
    bool _initialized = false;
    std::map<std::string, VideoRewardAvailability> _availabilityMap;
    bool _didRequestedTransparencyThisSession = false;
    core::Signal0 _availabilityChanged;
};

} // namespace duzeva::game
