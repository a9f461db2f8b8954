#pragma once

namespace duzeva::game {

/// Makes the station's own drawable classes known to the engine's prototypes by their names: the trains, their skin
/// in screens, the skeletal-animation component, and the smoke, rain and snow modules.
void registerStationPrototypes();

} // namespace duzeva::game
