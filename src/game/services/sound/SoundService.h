#pragma once

#include "game/model/sound/ISoundService.h"
#include "game/services/sound/TrainSound.h"

namespace duzeva::core {
class IDispatcher;
}

namespace duzeva::sound {
class SoundManager;
}

namespace duzeva::game {

class IApplicationStage;
class LocomotiveSoundPlayer;
class SoundLoader;
class StationModelEvent;
class ThemePlayer;
class TrainridePlayer;

/// The game's one way to make a sound. Before `initialize` and after `destroy` it does nothing.
class SoundService final : public ISoundService {
public:
    static void describe(ClassBuilder<SoundService>& c);

    void initialize(IContentResourceService* resourceService, IGameSettingsService* gameSettings, ITimeService*,
                    IStationModel*) override;
    void destroy();

    void setSoundsEnabled(bool enabled) override;
    void switchFxVolume() override;
    void switchMusicVolume() override;

    void playFx(const std::string& fxType) override;
    /// Before `initialize` it keeps the station for then.
    void prepareTrainSounds(const std::string& stationUid) override;
    void playArrivalSound(TrainModel* trainModel, const std::string& stationUid) override;
    void playDepartureSound(TrainModel* trainModel, const std::string& stationUid) override;
    void playTheme(const std::string& themeId, const std::string& dayPartId, const std::string& weatherId) override;
    void playTrainride(TrainModel* trainModel) override;
    void stopTrainride() override;

private:
    bool playsEffects() const;
    void addEffect(const std::string& name);
    void onCurrentStationChanged(StationModelEvent* event);

    Ref<core::IDispatcher> _dispatcher;
    Ref<IApplicationStage> _applicationStage;
    Ref<IContentResourceService> _resourceService;
    Ref<IGameSettingsService> _gameSettings;
    Ref<sound::SoundManager> _manager;
    Ref<LocomotiveSoundPlayer> _locomotiveSoundPlayer;
    /// Filled again for each arrival and departure, so that their names reuse the room of the last one's.
    TrainSoundData _arrival;
    TrainSoundData _departure;
    std::vector<std::string> _stationsToPrepare;
    Ref<ThemePlayer> _themePlayer;
    Ref<TrainridePlayer> _trainridePlayer;
    std::vector<Ref<SoundLoader>> _effects;
    bool _initialized = false;
};

} // namespace duzeva::game
