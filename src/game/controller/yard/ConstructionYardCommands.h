#pragma once

namespace duzeva::core {
class IApplicationContext;
}

namespace duzeva::game {

/// Maps opening the construction yard, and booking the parts that a train being built takes from storage.
void registerConstructionYard(core::IApplicationContext& context);

} // namespace duzeva::game
