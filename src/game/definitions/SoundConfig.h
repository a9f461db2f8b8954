#pragma once

#include "runtime/Object.h"

#include <optional>
#include <string>
#include <vector>

namespace duzeva::game {

/// Background music: each play loops it a few times, and a silence follows. Times are in seconds.
class SoundConfigMusicData final : public virtual Object {
public:
    explicit SoundConfigMusicData(const Value& json);

    /// Nothing when there is no music.
    const std::optional<std::string>& contentName() const { return _contentName; }
    int fadeInTimeSc() const { return _fadeInTimeSc; }
    int fadeOutTimeSc() const { return _fadeOutTimeSc; }
    int loopsMinCount() const { return _loopsMinCount; }
    int loopsMaxCount() const { return _loopsMaxCount; }
    int silenceMinTimeSc() const { return _silenceMinTimeSc; }
    int silenceMaxTimeSc() const { return _silenceMaxTimeSc; }

private:
    std::optional<std::string> _contentName;
    int _fadeInTimeSc = 0;
    int _fadeOutTimeSc = 0;
    int _loopsMinCount = 0;
    int _loopsMaxCount = 0;
    int _silenceMinTimeSc = 0;
    int _silenceMaxTimeSc = 0;
};

/// An ambient sound.
class SoundConfigFxData final : public virtual Object {
public:
    explicit SoundConfigFxData(const Value& json);

    const std::string& contentName() const { return _contentName; }
    /// How many times it may play.
    int repeatCount() const { return _repeatCount; }
    /// The least time between two plays.
    int delayMs() const { return _delayMs; }

private:
    std::string _contentName;
    int _repeatCount = 0;
    int _delayMs = 0;
};

/// The music and ambient sounds of a theme, a weather or a day part. Null JSON gives silence.
class SoundConfig final : public virtual Object {
public:
    explicit SoundConfig(const Value& json);

    /// Played when something is built; empty for none.
    const std::string& soundEffectConstruct() const { return _soundEffectConstruct; }

    /// Never null.
    const Ref<SoundConfigMusicData>& musicData() const { return _musicData; }
    const std::vector<Ref<SoundConfigFxData>>& soundEffects() const { return _soundEffects; }

private:
    std::string _soundEffectConstruct;
    Ref<SoundConfigMusicData> _musicData;
    std::vector<Ref<SoundConfigFxData>> _soundEffects;
};

} // namespace duzeva::game
