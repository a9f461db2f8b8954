#include "game/services/sound/TrainSound.h"

namespace duzeva::game {

TrainSound::TrainSound(Ref<IContentResourceService> contentStorage, TrainSoundData data,
                       Ref<sound::SoundManager> manager)
    : BaseSound(std::move(contentStorage), std::move(manager)), _data(std::move(data)) {}

void TrainSound::onConstructed() {
    loadSound({_data.mainSoundName, _data.passBySoundName});
}

void TrainSound::play(const std::vector<Ref<sound::ISound>>& sounds) {
    _manager->addSound(SoundGroupId::TRAIN, _data.mainSoundName, sounds[0]);
    _manager->addSound(SoundGroupId::TRAIN, _data.passBySoundName, sounds[1]);
    playDrive(sounds[0]->getLength());
}

void ArrivalSound::playDrive(double mainLengthMs) {
    const double passByMs = _data.driveMs - mainLengthMs;
    if (passByMs <= 0) {
        _manager->playSound(_data.mainSoundName)->startTime(-passByMs).volumeFade(1, _data.fadeLengthMs).setVolume(0);
        return;
    }
    _manager->playSoundLine(_data.passBySoundName)
        ->startTime(LEAD_IN_MS)
        .loops()
        .volume(0)
        .volumeFade(1, _data.fadeLengthMs)
        .nextAfter(passByMs)
        .volumeFadeOut(_data.fadeLengthMs, passByMs)
        .append(_data.mainSoundName);
}

bool DepartureSound::replay(sound::SoundManager& manager, const TrainSoundData& data) {
    // A name keeps the sound registered for it first, so a new load would give what the manager plays anyway.
    const Ref main = manager.registeredSound(data.mainSoundName);
    if (!main || !manager.registeredSound(data.passBySoundName)) {
        return false;
    }
    start(manager, data, main->getLength());
    return true;
}

void DepartureSound::playDrive(double mainLengthMs) {
    start(*_manager, _data, mainLengthMs);
}

void DepartureSound::start(sound::SoundManager& manager, const TrainSoundData& data, double mainLengthMs) {
    if (data.driveMs <= mainLengthMs) {
        manager.playSound(data.mainSoundName);
        return;
    }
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

} // namespace duzeva::game
