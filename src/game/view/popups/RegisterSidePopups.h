#pragma once

namespace duzeva::game {

struct ControllerTables;

/// Maps the side features' views: the daily and timed rewards, what's new, the cross promotion, the rate box, the
/// new friend's reward, Mr Zize's bonus and the mini-game's result.
void registerSidePopups(ControllerTables& tables);

} // namespace duzeva::game
