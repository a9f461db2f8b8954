#pragma once

#include "core/context/AsyncCommand.h"

namespace duzeva::game {

class GiftsModel;
class IExtensionsModel;
class IGUIService;
class IGameHintsService;
class ICoreModel;
class IPlayerModel;
class IStationModel;
class ITrackingService;
class PlayerBonuses;

/// The start-up step that sets up what needs several models at once, after each has read its own data.
class InitializeTrainsModelsCommand final : public core::AsyncCommand {
public:
    static void describe(ClassBuilder<InitializeTrainsModelsCommand>& c);

    void execute() override;

private:
    void inits();
    void initFeatureUnlocks();

    Ref<ICoreModel> _coreModel;
    Ref<IPlayerModel> _playerModel;
    Ref<IStationModel> _stationModel;
    Ref<PlayerBonuses> _playerBonuses;
    Ref<ITrackingService> _trackingService;
    Ref<GiftsModel> _giftsModel;
    Ref<IExtensionsModel> _extensionsModel;
    Ref<IGUIService> _guiService;
    Ref<IGameHintsService> _gameHintsService;
};

} // namespace duzeva::game
