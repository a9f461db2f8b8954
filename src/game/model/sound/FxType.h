/*
 * Names the sound effects, so that callers need not spell the content names themselves. Some
 * differ from their constant, such as "lvlup5" for `FANFARE2`; the text is what reaches the sound
 * service.
 */
#pragma once

namespace duzeva::game {

/// The content names of the sound effects.
struct FxType {
    static constexpr const char* CLICK = "click";
    static constexpr const char* ENVELOPE_CLICK = "posta";
    static constexpr const char* ELECTRIC_SPARK = "electric_spark";
    static constexpr const char* FANFARE2 = "lvlup5";
    static constexpr const char* HAMMERING = "hammering";
    static constexpr const char* SELL = "sell";
    static constexpr const char* LOCOMOTIVE_HORN = "locoHorn";
    static constexpr const char* S_TRAINRIDE_SUCCESS = "s_trainride_success";
    static constexpr const char* S_TRAINRIDE_FAIL = "s_trainride_fail";
};

} // namespace duzeva::game
