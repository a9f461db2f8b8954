#pragma once

#include "runtime/Value.h"

namespace duzeva::core {
class ApplicationContext;
}

namespace duzeva::play {

/// The player's level, materials, storage, trains with their states, and the current station's buildables, in an
/// order that stays the same from run to run.
Value gameState(const core::ApplicationContext& context);

/// Where the player's train that stands on a rail shows, in window pixels from the top left. Throws `PlayError`
/// when no train stands there or it is not drawn.
std::pair<double, double> trainOnRail(const core::ApplicationContext& context, int rail);

} // namespace duzeva::play
