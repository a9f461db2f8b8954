#pragma once

#include "game/model/minigame/IMiniGameModel.h"
#include "runtime/ClassBuilder.h"

namespace duzeva::core {
class IApplicationContext;
}

namespace duzeva::game {

class IGameConfigurationService;
class ITimeService;
class ITrainsModel;
class IVideoRewardService;

/// The daily mini-game's data as the server last sent it, and the rules for offering a reset by video.
class MiniGameModel final : public IMiniGameModel {
public:
    /// How often the main interface's offer is looked at again.
    static constexpr int UPDATE_MUI_VIDEO_AD_RESET_INTERVAL = 5000;

    static void describe(ClassBuilder<MiniGameModel>& c);

    Ref<MiniGameData> miniGameData() const override { return _miniGameData; }
    void initialize() override;
    bool canPlayVideoAdFromGemsScreen() const override;
    bool canPlayVideoAdFromMainUI() const override;
    void markCanceledOrPlayedFromMainUI() override;
    bool canPlay() const override;
    int getTimeLeftSc() const override;
    void updateData(MiniGameData* data) override;
    void clearData() override { _miniGameData = nullptr; }

    /// Latches the main interface's offer once the player has not sent a local train for a while.
    void updateCanResetFromMainUIByVideoAd();
    /// In milliseconds.
    double getLastDispatchRestriction() const;
    void destroy();

private:
    /// The reset placement is supported, available and has plays left; gives how many were used.
    std::optional<int> usedResetPlays() const;

    Ref<core::IApplicationContext> _context;
    Ref<ITimeService> _timeService;
    Ref<IGameConfigurationService> _gameConfigurationService;
    Ref<ITrainsModel> _trainsModel;
    Ref<IVideoRewardService> _videoRewardService;
    Ref<MiniGameData> _miniGameData;
    bool _canceledResetFromMainUIByVideoAd = false;
    bool _canResetFromMainUIByVideoAd = false;
    int _updateTimerId = -1;
};

} // namespace duzeva::game
