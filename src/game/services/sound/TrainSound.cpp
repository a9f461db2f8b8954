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

void DepartureSound::playDrive(double mainLengthMs) {
    if (_data.driveMs <= mainLengthMs) {
        _manager->playSound(_data.mainSoundName);
        return;
    }
    const double handOverMs = mainLengthMs - _data.fadeLengthMs;
    _manager->playSoundLine(_data.mainSoundName)
        ->nextAfter(handOverMs)
        .append(_data.passBySoundName)
        .startTime(LEAD_IN_MS)
        .loops()
        .volume(0)
        .volumeFade(1, _data.fadeLengthMs)
        .volumeFadeOut(_data.fadeLengthMs, _data.driveMs - handOverMs);
}

} // namespace duzeva::game
