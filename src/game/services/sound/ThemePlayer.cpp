/*
 * Turns the theme it was last given into a sound for each named track and at most one ambience,
 * and holds them until the next start or pause. Each start tears down what was playing first,
 * while the stored theme outlives the teardown.
 */
#include "game/services/sound/ThemePlayer.h"

#include "game/definitions/SoundConfig.h"
#include "game/services/sound/MusicSound.h"
#include "game/services/sound/ThemeAmbient.h"

namespace duzeva::game {

ThemePlayer::ThemePlayer(Ref<IContentResourceService> resourceService, Ref<sound::SoundManager> manager)
    : _resourceService(std::move(resourceService)), _soundManager(std::move(manager)) {}

void ThemePlayer::play(MusicAndAmbientData data) {
    _data = std::move(data);
    if (!_paused) {
        playSound();
    }
}

void ThemePlayer::pause() {
    _paused = true;
    dispose();
}

void ThemePlayer::resume() {
    _paused = false;
    playSound();
}

void ThemePlayer::dispose() {
    for (const Ref<MusicSound>& track : std::exchange(_music, {})) {
        track->dispose();
    }
    if (_ambient) {
        std::exchange(_ambient, nullptr)->dispose();
    }
}

void ThemePlayer::playSound() {
    dispose();
    for (const Ref<SoundConfigMusicData>& track : _data.music) {
        if (track->contentName()) {
            _music.push_back(make<MusicSound>(_resourceService, track, _soundManager));
        }
    }
    // The ambience picks a sound as soon as it is made, so it must not be given an empty list.
    if (!_data.ambient.empty()) {
        _ambient = make<ThemeAmbient>(_resourceService, _data.ambient, _soundManager);
    }
}

} // namespace duzeva::game
