#pragma once

#include "sound/ISound.h"

namespace duzeva::sound {

/// Where a registered sound comes from. It may still be loading when it is first played.
class ISoundSource : public virtual Object {
public:
    /// Null until it is loaded.
    virtual Ref<ISound> sound() const = 0;
    bool hasSoundData() const { return sound() != nullptr; }
    /// Has the callback told, once, whether the sound could be loaded.
    virtual void load(const Callback<bool>& callBack) = 0;
};

/// The source of a sound that is loaded already.
class SoundSource : public ISoundSource {
public:
    explicit SoundSource(Ref<ISound> sound) : _sound(std::move(sound)) {}

    Ref<ISound> sound() const override { return _sound; }
    void load(const Callback<bool>&) override { throw Exception("Override this!"); }

private:
    Ref<ISound> _sound;
};

/// One registered sound.
struct SoundData {
    std::string groupId;
    std::string key;
    Ref<ISoundSource> source;
};

} // namespace duzeva::sound
