#pragma once

#include "core/context/AsyncCommand.h"

#include <optional>
#include <string>

namespace duzeva::ui {
class UIFactory;
} // namespace duzeva::ui

namespace duzeva::game {

class BalloonsModel;
class IConnectionService;
class IMiniGameModel;
class ISpecialTrainRideModel;
class ICoreModel;
class IGUIService;
class IGameHintsService;
class IPlayerModel;
class IPurchaseService;
class IStationModel;
class ITrackingService;
class RootUIController;
class TimedRewardModel;
class WhatsNewService;

/// The last step of a game's start-up: takes the loading screen away, builds the main interface, enters the player's
/// main station and offers what waits for the player. It completes only when the game is playable; a player without
/// a main station stops the game, and an account that is marked for removal sees only its deletion screen.
class InitStationAndMainUICommand final : public core::AsyncCommand {
public:
    static void describe(ClassBuilder<InitStationAndMainUICommand>& c);

    void execute() override;

private:
    /// Makes the screens that open most often ahead of their first use, one a frame, once the station's first
    /// usable frame has been drawn.
    void cacheUI(RootUIController* controller);
    bool canEnterStation() const;
    void startGame();

    Ref<IStationModel> _stationModel;
    Ref<IGUIService> _guiService;
    Ref<IPlayerModel> _playerModel;
    Ref<ICoreModel> _coreModel;
    Ref<TimedRewardModel> _timedRewardModel;
    Ref<IConnectionService> _connection;
    Ref<BalloonsModel> _balloonsModel;
    Ref<ISpecialTrainRideModel> _specialTrainRideModel;
    Ref<IMiniGameModel> _miniGameModel;
    Ref<ITrackingService> _trackingService;
    Ref<IGameHintsService> _gameHintsService;
    Ref<WhatsNewService> _whatsNewService;
    Ref<IPurchaseService> _purchaseService;
    Ref<ui::UIFactory> _uiFactory;
};

} // namespace duzeva::game
