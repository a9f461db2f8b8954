#pragma once

#include "core/platform/IFile.h"
#include "core/signals/Signal.h"
#include "runtime/Value.h"

#include <optional>

namespace duzeva::sound {

/// One playing sound.
class ISoundChannel : public virtual Object {
public:
    /// Fires once: on `stop`, or at the end of the last play.
    virtual core::Signal0& onSoundCompleteSignal() = 0;
    /// From 0, silent, to 1.
    virtual void setVolume(double volume) = 0;
    /// From -1, left, to 1, right.
    virtual void setPan(double pan) = 0;
    /// A stopped channel cannot be started again.
    virtual void stop() = 0;
};

/// One sound file, as the platform plays it.
class ISound : public virtual Object {
public:
    /// Hears whether the sound loaded, and the error if it did not.
    using LoadCallback = Callback<bool, Value>;

    /// The local file to load from.
    virtual void setNativeReference(core::IFile* nativeReference) = 0;
    virtual void loadFromResource(const Value& source, const LoadCallback& onLoad) = 0;
    /// In milliseconds.
    virtual double getLength() const = 0;
    /// A new channel, already playing. Only the first play starts at `startTimeMs`; 0 loops and 1 both mean one play.
    virtual Ref<ISoundChannel> play(std::optional<double> startTimeMs = {}, std::optional<int> loops = {}) = 0;
};

} // namespace duzeva::sound
