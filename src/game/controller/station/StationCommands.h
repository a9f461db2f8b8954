#pragma once

namespace duzeva::core {
class IApplicationContext;
}

namespace duzeva::game {

/// Maps the station's own commands: switching the station on screen, aligning a buildline or taking it to storage,
/// telling the server of expired flags, and the
/// player's change of location.
void registerStation(core::IApplicationContext& context);

} // namespace duzeva::game
