#pragma once

namespace duzeva::core {
class IApplicationContext;
}

namespace duzeva::game {

/// Maps the commands that sell and compensate materials, warn of their cap and keep the passengers in step.
void registerMaterials(core::IApplicationContext& context);

} // namespace duzeva::game
