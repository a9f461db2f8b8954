#pragma once

#include "game/services/sound/BaseSound.h"

namespace duzeva::game {

/// Plays the endless loop of a journey. After `dispose`, which fades it out, it can play another.
class TrainridePlayer final : public BaseSound {
public:
    TrainridePlayer(Ref<IContentResourceService> contentStorage, Ref<sound::SoundManager> manager);

    void playSound(const std::string& name);
    void dispose() override;

private:
    void play(const std::vector<Ref<sound::ISound>>& sounds) override;

    std::string _soundName;
    Ref<sound::SoundInstance> _soundInstance;
};

} // namespace duzeva::game
