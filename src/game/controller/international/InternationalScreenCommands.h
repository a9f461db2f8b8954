#pragma once

namespace duzeva::core {
class IApplicationContext;
}

namespace duzeva::game {

/// Maps opening the history of the international trains received, and opening a train for an international trip.
void registerInternationalScreens(core::IApplicationContext& context);

} // namespace duzeva::game
