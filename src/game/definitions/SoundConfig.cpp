/*
 * Builds the sound settings from JSON: one music entry, a list of effects in their given order,
 * and the name of the construction sound. Music numbers are rounded from fractions or texts, while
 * effects read theirs as integer fields.
 */
#include "game/definitions/SoundConfig.h"

#include "core/util/ReflectUtil.h"
#include "runtime/Number.h"

#include <cmath>

namespace duzeva::game {

namespace ReflectUtil = core::ReflectUtil;

namespace {

/// Halves go to the even neighbour. What is no number reads as 0.
int nearestInt(const Value& value) {
    // A value that is not a JSON number is read through its text, so "2.6" in quotes gives 3. A
    // plain 2.5 gives 2 and 3.5 gives 4.
    const double number = value.isNumber() ? value.asDouble() : parseDouble(value.toText()).value_or(0);
    return toInt(std::nearbyint(number));
}

} // namespace

SoundConfigMusicData::SoundConfigMusicData(const Value& json) {
    _contentName = ReflectUtil::getStringField(json, "content_name", false);
    // Each number is rounded on its own, so a silence from 1.4 to 1.6 becomes 1 to 2.
    _fadeInTimeSc = nearestInt(json["fade_in_time"]);
    _fadeOutTimeSc = nearestInt(json["fade_out_time"]);
    _loopsMinCount = nearestInt(json["repeat_min"]);
    _loopsMaxCount = nearestInt(json["repeat_max"]);
    _silenceMinTimeSc = nearestInt(json["silence_min"]);
    _silenceMaxTimeSc = nearestInt(json["silence_max"]);
}

SoundConfigFxData::SoundConfigFxData(const Value& json) {
    _contentName = ReflectUtil::getTextField(json, "content_name");
    _repeatCount = ReflectUtil::getIntField(json, "repeat_count");
    // Whole seconds become milliseconds: 3 gives 3000. Multiplying by 1000.0 works in double, as a
    // large delay could overflow an int before toInt sees it.
    _delayMs = toInt(ReflectUtil::getIntField(json, "delay") * 1000.0);
}

SoundConfig::SoundConfig(const Value& json) {
    _musicData = make<SoundConfigMusicData>(ReflectUtil::getObjectField(json, "music"));
    const Value effects = ReflectUtil::getArrayField(json, "fx");
    for (const Value& effect : effects.items()) {
        _soundEffects.push_back(make<SoundConfigFxData>(effect));
    }
    _soundEffectConstruct =
        ReflectUtil::getTextField(ReflectUtil::getObjectField(json, "fx_construct", false), "content_name", false);
}

} // namespace duzeva::game
