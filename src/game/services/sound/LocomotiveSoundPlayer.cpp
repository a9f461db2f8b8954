#include "game/services/sound/LocomotiveSoundPlayer.h"

namespace duzeva::game {

LocomotiveSoundPlayer::LocomotiveSoundPlayer(Ref<IContentResourceService> resourceService)
    : _resourceService(std::move(resourceService)) {}

void LocomotiveSoundPlayer::playArrival(TrainSoundData data, const std::string& stationUid) {
    make<ArrivalSound>(_resourceService, std::move(data), getStationSoundManager(stationUid));
}

void LocomotiveSoundPlayer::playDeparture(const TrainSoundData& data, const std::string& stationUid) {
    const Ref manager = getStationSoundManager(stationUid);
    if (!DepartureSound::replay(*manager, data)) {
        make<DepartureSound>(_resourceService, data, manager);
    }
}

void LocomotiveSoundPlayer::setCurrentStationId(const std::string& stationUid) {
    _currentStationUid = stationUid;
    updateSounds();
}

void LocomotiveSoundPlayer::playerVolume(double volume) {
    _playerVolume = volume;
    updateSounds();
}

Ref<sound::SoundManager> LocomotiveSoundPlayer::getStationSoundManager(const std::string& stationUid) {
    Ref<sound::SoundManager>& manager = _managers[stationUid];
    if (!manager) {
        manager = make<sound::SoundManager>();
        updateSounds();
    }
    return manager;
}

void LocomotiveSoundPlayer::updateSounds() {
    for (const auto& [uid, manager] : _managers) {
        manager->setMasterVolume(_playerVolume * (uid == _currentStationUid ? FOREGROUND_VOLUME : BACKGROUND_VOLUME));
        manager->setMasterMute(_playerVolume == 0);
    }
}

} // namespace duzeva::game
