#pragma once

#include "sound/SoundManager.h"

namespace duzeva::game {

class IContentResourceService;
class MusicSound;
class SoundConfigFxData;
class SoundConfigMusicData;
class ThemeAmbient;

/// What is heard at one station.
struct MusicAndAmbientData {
    /// These play side by side.
    std::vector<Ref<SoundConfigMusicData>> music;
    std::vector<Ref<SoundConfigFxData>> ambient;
};

/// Plays the music and the ambience of the station on screen. A new theme fades in over the old one.
class ThemePlayer final : public virtual Object {
public:
    ThemePlayer(Ref<IContentResourceService> resourceService, Ref<sound::SoundManager> manager);

    /// While paused, it only remembers the theme.
    void play(MusicAndAmbientData data);
    void pause();
    /// Starts the last theme again, from its beginning.
    void resume();
    /// Fades everything out. The theme is remembered, and the player can be used again.
    void dispose();

private:
    void playSound();

    Ref<IContentResourceService> _resourceService;
    Ref<sound::SoundManager> _soundManager;
    std::vector<Ref<MusicSound>> _music;
    Ref<ThemeAmbient> _ambient;
    MusicAndAmbientData _data;
    bool _paused = false;
};

} // namespace duzeva::game
