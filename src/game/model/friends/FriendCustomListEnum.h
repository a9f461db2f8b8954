#pragma once

namespace duzeva::game {

/// The player's own groups of friends, as bits of a friend's custom list mask.
enum class FriendCustomListEnum { LIST_1 = 1, LIST_2 = 2, LIST_3 = 4 };

} // namespace duzeva::game
