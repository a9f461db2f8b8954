#pragma once

#include "game/services/sound/BaseSound.h"

namespace duzeva::core {
class IdTimer;
}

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
    /// The rest between two runs of loops; one timer, made with the track and started again for each rest.
    Ref<core::IdTimer> _silence;
    double _soundLengthMs = 0;
};

} // namespace duzeva::game
