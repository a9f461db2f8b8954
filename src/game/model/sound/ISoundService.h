#pragma once

#include "runtime/Object.h"

#include <string>

namespace duzeva::game {

class IContentResourceService;
class IGameSettingsService;
class IStationModel;
class ITimeService;
class TrainModel;

/// Plays the game's music, ambience and effects.
class ISoundService : public virtual Object {
public:
    virtual void initialize(IContentResourceService* resourceService, IGameSettingsService* gameSettings,
                            ITimeService* timeService, IStationModel* stationModel) = 0;

    /// Mutes and pauses everything, or brings it back.
    virtual void setSoundsEnabled(bool enabled) = 0;

    /// Apply the volumes of the player's settings.
    virtual void switchFxVolume() = 0;
    virtual void switchMusicVolume() = 0;

    /// Plays an `FxType`, or any other sound by its name.
    virtual void playFx(const std::string& fxType) = 0;

    /// Gets the station ready for its trains' sounds, so that their first arrivals and departures need load nothing.
    /// It may come before `initialize`.
    virtual void prepareTrainSounds(const std::string& stationUid) = 0;
    virtual void playArrivalSound(TrainModel* trainModel, const std::string& stationUid) = 0;
    virtual void playDepartureSound(TrainModel* trainModel, const std::string& stationUid) = 0;

    /// Plays a station's music and ambience.
    virtual void playTheme(const std::string& themeId, const std::string& dayPartId, const std::string& weatherId) = 0;

    /// Plays the sound of a journey until `stopTrainride` fades it out.
    virtual void playTrainride(TrainModel* trainModel) = 0;
    virtual void stopTrainride() = 0;
};

} // namespace duzeva::game
