#pragma once

#include "game/core/StartupStep.h"

namespace duzeva::game {

class GameSettingsService;
class IContentResourceService;
class ICoreModel;
class ISoundService;
class IStationModel;
class ITimeService;

/// The start-up step that brings up the sound service once the models exist. It always succeeds, also on a device
/// that cannot play sounds.
class SoundsCreateCommand final : public StartupStep {
public:
    static void describe(ClassBuilder<SoundsCreateCommand>& c);

    void execute() override;

private:
    Ref<ISoundService> _soundService;
    Ref<IContentResourceService> _contentResourceService;
    Ref<GameSettingsService> _gameSettingsService;
    Ref<ITimeService> _timeService;
    Ref<IStationModel> _stationModel;
    Ref<ICoreModel> _coreModel;
};

} // namespace duzeva::game
