#pragma once

#include "sound/ISoundInstances.h"
#include "sound/SoundInstance.h"

namespace duzeva::sound {

/// Sounds that play one after another, from the next frame on. Each setting applies to the sound appended last.
class SoundLine final : public virtual Object {
public:
    /// How many sounds a spare line has room for.
    static constexpr std::size_t SPARE_ROOM = 4;

    SoundLine(SoundInstance* first, ISoundInstances* manager);
    /// A spare, with room for a few sounds: it plays nothing until its manager hands it out.
    explicit SoundLine(ISoundInstances* manager);

    SoundLine& append(const std::string& key);
    SoundLine& loops(int count = SoundInstance::ENDLESS);
    SoundLine& volume(double value);
    SoundLine& startTime(double timeMs);
    /// Moves on to the next sound after a time that counts from now. Without `turnoff`, this one plays on beneath it.
    SoundLine& nextAfter(double timeMs, bool turnoff = false);
    SoundLine& volumeFade(double toValue, double duration = SoundInstance::DEFAULT_FADE_MS, double start = 0,
                          bool dispatchComplete = false, bool turnoff = false);
    SoundLine& volumeFadeOut(double duration = SoundInstance::DEFAULT_FADE_MS, double start = 0);

    const Ref<SoundInstance>& lastInstance() const { return _instances.back(); }
    const Ref<SoundInstance>& currentInstance() const { return _instances[_currentIndex]; }

private:
    friend class SoundManager;

    /// Makes a line that has nothing left to do into a new one that starts with `first`, keeping its storage.
    void renew(SoundInstance* first, ISoundInstances* manager);
    void playLine();
    void onCurrentComplete();

    std::vector<Ref<SoundInstance>> _instances;
    /// Its instances keep the manager while they play; a manager keeps its lines, for reuse.
    Weak<ISoundInstances> _manager;
    std::size_t _currentIndex = 0;
};

} // namespace duzeva::sound
