#pragma once

namespace duzeva::game {

/// The answers that the rate box reports to the server.
struct RateBoxActions {
    static constexpr const char* ACTION_CLOSE = "close";
    static constexpr const char* ACTION_YES_I_LIKE_IT = "yes_i_like_it";
    static constexpr const char* ACTION_COLLECT = "collect";
    static constexpr const char* ACTION_RATE = "rate";
    static constexpr const char* ACTION_DONT_ASK_AGAIN = "dont_ask_again";
};

} // namespace duzeva::game
