/*
 * Loads one named sound, registers it as an effect and loops it without end, holding the instance
 * so that disposal can fade it out.
 */
#include "game/services/sound/TrainridePlayer.h"

namespace duzeva::game {

namespace {

constexpr double FADE_MS = 1000;

} // namespace

TrainridePlayer::TrainridePlayer(Ref<IContentResourceService> contentStorage, Ref<sound::SoundManager> manager)
    : BaseSound(std::move(contentStorage), std::move(manager)) {}

void TrainridePlayer::playSound(const std::string& name) {
    // Kept because play receives only the loaded sounds, without their name.
    _soundName = name;
    loadSound({name});
}

void TrainridePlayer::dispose() {
    BaseSound::dispose();
    fadeOut(_soundInstance, FADE_MS);
}

void TrainridePlayer::play(const std::vector<Ref<sound::ISound>>& sounds) {
    _manager->addSound(SoundGroupId::FX, _soundName, sounds.front());
    _soundInstance = _manager->playSound(_soundName);
    // From volume 0 the loop rises to full over one second.
    _soundInstance->loops().startTime(LEAD_IN_MS).volumeFade(1, FADE_MS).setVolume(0);
}

} // namespace duzeva::game
