#include "game/services/sound/ThemeAmbient.h"

#include "core/time/AppTimer.h"
#include "core/util/RandomUtil.h"
#include "game/definitions/SoundConfig.h"

namespace duzeva::game {

/// One ambient sound, and how much it has played in this round.
class AmbientSound final : public BaseSound {
public:
    AmbientSound(Ref<IContentResourceService> contentStorage, Ref<SoundConfigFxData> data,
                 Ref<sound::SoundManager> manager, ThemeAmbient* owner)
        : BaseSound(std::move(contentStorage), std::move(manager)), _data(std::move(data)), _themeAmbient(owner) {}

    bool mayPlayAt(std::int64_t timeMs) const {
        return _timesPlayed < _data->repeatCount() &&
               (!_lastTimePlayed || timeMs > *_lastTimePlayed + _data->delayMs());
    }

    /// Loads the sound the first time; afterwards it plays what was loaded then, which the sound manager would
    /// play in any case, as a name keeps the sound that was registered for it first.
    void playSound() {
        _lastTimePlayed.reset();
        if (_sound) {
            start();
            return;
        }
        loadSound({_data->contentName()});
    }

    void reset() {
        _timesPlayed = 0;
        _lastTimePlayed.reset();
    }

    void dispose() override {
        BaseSound::dispose();
        fadeOut(_soundInstance, FADE_OUT_MS);
        _sound = nullptr;
    }

private:
    static constexpr double FADE_OUT_MS = 1000;

    void play(const std::vector<Ref<sound::ISound>>& sounds) override {
        _sound = sounds.front();
        start();
    }

    void start() {
        const int loops = core::RandomUtil::getRandomInt(1, _data->repeatCount() - _timesPlayed);
        _timesPlayed += loops;
        // A name keeps the sound registered for it first, so later plays need not register it again.
        if (!_manager->hasSound(_data->contentName())) {
            _manager->addSound(SoundGroupId::MUSIC, _data->contentName(), _sound);
        }
        _soundInstance = _manager->playSound(_data->contentName());
        _soundInstance->loops(loops).startTime(LEAD_IN_MS).setComplete(bound(this, &AmbientSound::onSoundComplete));
    }

    void onSoundComplete() {
        _lastTimePlayed = core::AppTimer::getTimer();
        if (_themeAmbient) {
            _themeAmbient->playNextAmbient();
        }
    }

    Ref<SoundConfigFxData> _data;
    Weak<ThemeAmbient> _themeAmbient;
    Ref<sound::SoundInstance> _soundInstance;
    /// What the first load gave.
    Ref<sound::ISound> _sound;
    int _timesPlayed = 0;
    /// When its last play ended.
    std::optional<std::int64_t> _lastTimePlayed;
};

ThemeAmbient::ThemeAmbient(const Ref<IContentResourceService>& contentStorage,
                           const std::vector<Ref<SoundConfigFxData>>& ambients,
                           const Ref<sound::SoundManager>& manager) {
    for (const Ref<SoundConfigFxData>& ambient : ambients) {
        _sounds.push_back(make<AmbientSound>(contentStorage, ambient, manager, this));
    }
    playNextAmbient();
}

void ThemeAmbient::playNextAmbient() {
    getNextPossibleAmbientSound()->playSound();
}

void ThemeAmbient::dispose() {
    for (const Ref<AmbientSound>& ambient : std::exchange(_sounds, {})) {
        ambient->dispose();
    }
}

Ref<AmbientSound> ThemeAmbient::getNextPossibleAmbientSound() {
    for (int count = static_cast<int>(_sounds.size()); count > 1; --count) {
        std::swap(_sounds[count - 1], _sounds[core::RandomUtil::getRandomInt(0, count)]);
    }
    const std::int64_t now = core::AppTimer::getTimer();
    for (const Ref<AmbientSound>& ambient : _sounds) {
        if (ambient->mayPlayAt(now)) {
            return ambient;
        }
    }
    for (const Ref<AmbientSound>& ambient : _sounds) {
        ambient->reset();
    }
    return _sounds.back();
}

} // namespace duzeva::game
