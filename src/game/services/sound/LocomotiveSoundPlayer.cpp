/*
 * Gives each station its own sound manager and feeds all of them from one shared store of
 * preloaded train sounds. Sounds get from there to a station in two ways: a finished preload is
 * handed to the managers that exist, and a new manager takes whatever is ready by then. A drive
 * that its manager cannot replay loads its own sounds. Changes of volume, of the current station
 * and of the set of managers all end in one recalculation.
 */
#include "game/services/sound/LocomotiveSoundPlayer.h"

#include <algorithm>

namespace duzeva::game {

LocomotiveSoundPlayer::LocomotiveSoundPlayer(Ref<IContentResourceService> resourceService)
    : _resourceService(std::move(resourceService)) {}

void LocomotiveSoundPlayer::prepare(const std::vector<TrainSoundData>& drives) {
    for (const TrainSoundData& drive : drives) {
        _preparing.push_back(make<PreparedTrainSound>(_resourceService, drive, _prepared,
                                                      bound(this, &LocomotiveSoundPlayer::onPrepared)));
    }
}

void LocomotiveSoundPlayer::prepareStation(const std::string& stationUid) {
    getStationSoundManager(stationUid);
}

template <class Drive>
void LocomotiveSoundPlayer::playDrive(const TrainSoundData& data, const std::string& stationUid) {
    const Ref manager = getStationSoundManager(stationUid);
    if (!Drive::replay(*manager, data)) {
        // Drives that are gone leave empty weak references; clearing them before each addition
        // keeps the list from growing with every load. Only a weak reference is kept, so this list
        // does not prolong a drive's life.
        std::erase_if(_loadingDrives, [](const Weak<TrainSound>& drive) { return !drive; });
        _loadingDrives.emplace_back(make<Drive>(_resourceService, data, manager));
    }
}

void LocomotiveSoundPlayer::playArrival(const TrainSoundData& data, const std::string& stationUid) {
    playDrive<ArrivalSound>(data, stationUid);
}

void LocomotiveSoundPlayer::playDeparture(const TrainSoundData& data, const std::string& stationUid) {
    playDrive<DepartureSound>(data, stationUid);
}

void LocomotiveSoundPlayer::setCurrentStationId(const std::string& stationUid) {
    _currentStationUid = stationUid;
    updateSounds();
}

void LocomotiveSoundPlayer::dispose() {
    playerVolume(0);
    // A drive left to run its course in silence would wait for timers that end with the game, and keep its station's
    // manager alive.
    for (const auto& [uid, manager] : _managers) {
        manager->stopSounds();
    }
    for (const Ref<PreparedTrainSound>& sound : std::exchange(_preparing, {})) {
        sound->dispose();
    }
    for (const Weak<TrainSound>& drive : std::exchange(_loadingDrives, {})) {
        if (const Ref<TrainSound> loading = drive.lock()) {
            loading->dispose();
        }
    }
}

void LocomotiveSoundPlayer::playerVolume(double volume) {
    _playerVolume = volume;
    updateSounds();
}

Ref<sound::SoundManager> LocomotiveSoundPlayer::getStationSoundManager(const std::string& stationUid) {
    // The lookup itself makes an empty entry for a new station. As the new manager is stored
    // through this reference, `updateSounds` already finds it in the map and sets its volume
    // before it plays anything.
    Ref<sound::SoundManager>& manager = _managers[stationUid];
    if (!manager) {
        manager = make<sound::SoundManager>();
        manager->makeSpares(SoundGroupId::TRAIN, SPARE_LINES, SPARE_INSTANCES);
        addPreparedSounds(*manager);
        updateSounds();
    }
    return manager;
}

void LocomotiveSoundPlayer::updateSounds() {
    for (const auto& [uid, manager] : _managers) {
        // With a player volume of 0.5 the current station gets 0.5 and any other 0.15. Until a
        // station is set, the empty optional equals no uid, so all of them stay at the background
        // level.
        manager->setMasterVolume(_playerVolume * (uid == _currentStationUid ? FOREGROUND_VOLUME : BACKGROUND_VOLUME));
        manager->setMasterMute(_playerVolume == 0);
    }
}

void LocomotiveSoundPlayer::onPrepared(const TrainSoundData& drive) {
    for (const std::string* name : {&drive.mainSoundName, &drive.passBySoundName}) {
        if (std::ranges::find(_preparedNames, *name) == _preparedNames.end()) {
            _preparedNames.push_back(*name);
        }
    }
    for (const auto& [uid, manager] : _managers) {
        addPreparedSounds(*manager);
    }
}

void LocomotiveSoundPlayer::addPreparedSounds(sound::SoundManager& manager) const {
    // A station that has loaded a sound itself keeps its own: a name keeps the sound registered for it first.
    for (const std::string& name : _preparedNames) {
        if (!manager.hasSound(name)) {
            manager.addSound(SoundGroupId::TRAIN, name, _prepared->registeredSound(name));
        }
    }
}

} // namespace duzeva::game
