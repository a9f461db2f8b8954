#include "game/services/sound/MusicSound.h"

#include "core/time/IdTimer.h"
#include "core/util/RandomUtil.h"
#include "game/definitions/SoundConfig.h"
#include "runtime/Number.h"

namespace duzeva::game {

MusicSound::MusicSound(Ref<IContentResourceService> contentStorage, Ref<SoundConfigMusicData> data,
                       Ref<sound::SoundManager> manager)
    : BaseSound(std::move(contentStorage), std::move(manager)), _data(std::move(data)) {}

void MusicSound::onConstructed() {
    // The timer of the rests is made at once, so that the first rest allocates nothing either.
    _silence = make<core::IdTimer>(bound(this, &MusicSound::playLoop), 0, false);
    _silence->kill();
    loadSound({_data->contentName().value()});
}

void MusicSound::dispose() {
    BaseSound::dispose();
    if (_silence) {
        _silence->kill();
    }
    fadeOut(_soundInstance, _data->fadeOutTimeSc() * 1000.0);
}

void MusicSound::play(const std::vector<Ref<sound::ISound>>& sounds) {
    _soundLengthMs = sounds.front()->getLength();
    _manager->addSound(SoundGroupId::MUSIC, *_data->contentName(), sounds.front());
    playLoop();
}

void MusicSound::playLoop() {
    // No loops also mean one pass, and the fade-out must not come before it.
    const int loops = std::max(1, core::RandomUtil::getRandomInt(_data->loopsMinCount(), _data->loopsMaxCount()));
    const double fadeOutMs = _data->fadeOutTimeSc() * 1000.0;
    // The run before has ended: let go of it first, so that the manager may make it into this one.
    _soundInstance = nullptr;
    _soundInstance = _manager->playSound(*_data->contentName());
    _soundInstance->loops(loops)
        .volumeFade(1, _data->fadeInTimeSc() * 1000.0)
        .volumeFadeOut(fadeOutMs, loops * _soundLengthMs - fadeOutMs)
        .setComplete(bound(this, &MusicSound::onLoopComplete))
        .setVolume(0);
}

void MusicSound::onLoopComplete() {
    const int seconds = core::RandomUtil::getRandomInt(_data->silenceMinTimeSc(), _data->silenceMaxTimeSc());
    _silence->restartAsTimeout(bound(this, &MusicSound::playLoop), toInt(seconds * 1000.0));
}

} // namespace duzeva::game
