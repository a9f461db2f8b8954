/*
 * Fits a main sound and a looping pass-by sound to the length of a train's drive. Making an object
 * loads both and registers them, and then playDrive decides what to do with them. A replay takes
 * the registered pair from the manager instead, and runs the same static start as the loaded path,
 * so both time a drive alike.
 */
#include "game/services/sound/TrainSound.h"

namespace duzeva::game {

TrainSound::TrainSound(Ref<IContentResourceService> contentStorage, TrainSoundData data,
                       Ref<sound::SoundManager> manager)
    : BaseSound(std::move(contentStorage), std::move(manager)), _data(std::move(data)) {}

bool TrainSound::replayWith(Start start, sound::SoundManager& manager, const TrainSoundData& data) {
    // A name keeps the sound registered for it first, so a new load would give what the manager plays anyway.
    const Ref main = manager.registeredSound(data.mainSoundName);
    if (!main || !manager.registeredSound(data.passBySoundName)) {
        return false;
    }
    start(manager, data, main->getLength());
    return true;
}

void TrainSound::onConstructed() {
    loadSound({_data.mainSoundName, _data.passBySoundName});
}

void TrainSound::play(const std::vector<Ref<sound::ISound>>& sounds) {
    _manager->addSound(SoundGroupId::TRAIN, _data.mainSoundName, sounds[0]);
    _manager->addSound(SoundGroupId::TRAIN, _data.passBySoundName, sounds[1]);
    playDrive(sounds[0]->getLength());
}

bool ArrivalSound::replay(sound::SoundManager& manager, const TrainSoundData& data) {
    return replayWith(&start, manager, data);
}

void ArrivalSound::playDrive(double mainLengthMs) {
    start(*_manager, _data, mainLengthMs);
}

void ArrivalSound::start(sound::SoundManager& manager, const TrainSoundData& data, double mainLengthMs) {
    // The time to fill before the main sound. A drive of 10000 ms with a main sound of 4000 ms
    // loops the pass-by for 6000 ms first; a drive of 3000 ms gives -1000, so the main sound skips
    // its first 1000 ms.
    const double passByMs = data.driveMs - mainLengthMs;
    if (passByMs <= 0) {
        manager.playSound(data.mainSoundName)->startTime(-passByMs).volumeFade(1, data.fadeLengthMs).setVolume(0);
        return;
    }
    manager.playSoundLine(data.passBySoundName)
        ->startTime(LEAD_IN_MS)
        .loops()
        .volume(0)
        .volumeFade(1, data.fadeLengthMs)
        .nextAfter(passByMs)
        .volumeFadeOut(data.fadeLengthMs, passByMs)
        .append(data.mainSoundName);
}

bool DepartureSound::replay(sound::SoundManager& manager, const TrainSoundData& data) {
    return replayWith(&start, manager, data);
}

void DepartureSound::playDrive(double mainLengthMs) {
    start(*_manager, _data, mainLengthMs);
}

void DepartureSound::start(sound::SoundManager& manager, const TrainSoundData& data, double mainLengthMs) {
    if (data.driveMs <= mainLengthMs) {
        manager.playSound(data.mainSoundName);
        return;
    }
    // The pass-by enters one fade length before the main sound ends, so that the two overlap. With
    // a drive of 10000 ms, a main sound of 4000 ms and a fade of 500 ms, it enters at 3500 ms and
    // has 6500 ms to cover.
    const double handOverMs = mainLengthMs - data.fadeLengthMs;
    manager.playSoundLine(data.mainSoundName)
        ->nextAfter(handOverMs)
        .append(data.passBySoundName)
        .startTime(LEAD_IN_MS)
        .loops()
        .volume(0)
        .volumeFade(1, data.fadeLengthMs)
        .volumeFadeOut(data.fadeLengthMs, data.driveMs - handOverMs);
}

PreparedTrainSound::PreparedTrainSound(Ref<IContentResourceService> contentStorage, TrainSoundData data,
                                       Ref<sound::SoundManager> manager, Callback<const TrainSoundData&> onLoaded)
    : TrainSound(std::move(contentStorage), std::move(data), std::move(manager)), _onLoaded(std::move(onLoaded)) {}

// The length is not needed, as nothing plays; the callback gets the names that are now registered,
// which a replay can look up.
void PreparedTrainSound::playDrive(double) {
    _onLoaded(_data);
}

} // namespace duzeva::game
