#pragma once

namespace duzeva::game {

/// The content names of the sound effects.
struct FxType {
    static constexpr const char* FX = "fx_sound";
    static constexpr const char* MUSIC = "music_sound";
    static constexpr const char* TRAIN = "train_sound";
    static constexpr const char* CLICK = "click";
    static constexpr const char* ENVELOPE_CLICK = "posta";
    static constexpr const char* ELECTRIC_SPARK = "electric_spark";
    static constexpr const char* FANFARE2 = "lvlup5";
    static constexpr const char* HAMMERING = "hammering";
    static constexpr const char* SELL = "sell";
};

} // namespace duzeva::game
