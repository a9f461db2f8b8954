#pragma once

#include "game/services/sound/BaseSound.h"

namespace duzeva::game {

class AmbientSound;
class SoundConfigFxData;

/// A theme's ambient sounds, one at a time in a random order. Each has a number of plays and a pause between them;
/// when none may play, all start afresh.
class ThemeAmbient final : public virtual Object {
public:
    /// `ambients` is not empty.
    ThemeAmbient(const Ref<IContentResourceService>& contentStorage,
                 const std::vector<Ref<SoundConfigFxData>>& ambients, const Ref<sound::SoundManager>& manager);

    void playNextAmbient();
    void dispose();

private:
    Ref<AmbientSound> getNextPossibleAmbientSound();

    std::vector<Ref<AmbientSound>> _sounds;
};

} // namespace duzeva::game
