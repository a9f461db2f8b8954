#pragma once

namespace duzeva::core {
class IApplicationContext;
}

namespace duzeva::game {

/// Maps the player's building work on a station: buying an item from the shop onto it, placing one from storage or
/// the gift box, moving, storing and selling what stands there, and cancelling a placement.
void registerBuildables(core::IApplicationContext& context);

} // namespace duzeva::game
