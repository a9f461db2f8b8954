#pragma once

namespace duzeva::game {

struct DuzevaGUITheme {
    /// The atlas of the game's UI package from which the shop, the filters, the leaderboard and the achievements take
    /// their icons.
    static constexpr const char* ATLAS_NAME_UI = "ui";
};

} // namespace duzeva::game
