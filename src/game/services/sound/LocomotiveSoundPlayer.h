#pragma once

#include "game/services/sound/TrainSound.h"

namespace duzeva::game {

/// Plays arrivals and departures. Each station has a manager of its own, so that the one on screen is the loudest.
class LocomotiveSoundPlayer final : public virtual Object {
public:
    static constexpr double FOREGROUND_VOLUME = 1;
    static constexpr double BACKGROUND_VOLUME = 0.3;

    explicit LocomotiveSoundPlayer(Ref<IContentResourceService> resourceService);

    void playArrival(TrainSoundData data, const std::string& stationUid);
    /// Loads the station's departure sounds the first time; later departures play what was loaded then.
    void playDeparture(const TrainSoundData& data, const std::string& stationUid);
    void setCurrentStationId(const std::string& stationUid);
    void playerVolume(double volume);
    void dispose() { playerVolume(0); }

private:
    Ref<sound::SoundManager> getStationSoundManager(const std::string& stationUid);
    void updateSounds();

    Ref<IContentResourceService> _resourceService;
    std::map<std::string, Ref<sound::SoundManager>> _managers;
    std::optional<std::string> _currentStationUid;
    double _playerVolume = 1;
};

} // namespace duzeva::game
