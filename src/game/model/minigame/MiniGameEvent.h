#pragma once

#include "core/context/DispatcherEvent.h"

#include <string>

namespace duzeva::game {

/// Asks the server for the daily mini-game, or claims its prize.
class MiniGameEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* REQUEST_DATA = "MinigameEvent.SELL_REQUEST_DATA";
    static constexpr const char* CLAIM_REWARD = "MinigameEvent.CLAIM_REWARD";

    explicit MiniGameEvent(std::string_view type, bool resetForVideAd = false)
        : DispatcherEvent(type), resetForVideAd(resetForVideAd) {}

    /// The player watched a video to play once more.
    bool resetForVideAd;
};

} // namespace duzeva::game
