#pragma once

#include "game/services/sound/BaseSound.h"

namespace duzeva::game {

class SoundConfigMusicData;

/// One track of music. It loops a few times between a fade-in and a fade-out, rests, and starts again.
class MusicSound final : public BaseSound {
public:
    MusicSound(Ref<IContentResourceService> contentStorage, Ref<SoundConfigMusicData> data,
               Ref<sound::SoundManager> manager);

    void dispose() override;

protected:
    void onConstructed() override;

private:
    void play(const std::vector<Ref<sound::ISound>>& sounds) override;
    void playLoop();
    void onLoopComplete();

    Ref<SoundConfigMusicData> _data;
    Ref<sound::SoundInstance> _soundInstance;
    int _silentTimeoutId = -1;
    double _soundLengthMs = 0;
};

} // namespace duzeva::game
