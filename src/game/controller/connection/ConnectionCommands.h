#pragma once

namespace duzeva::core {
class IApplicationContext;
}

namespace duzeva::game {

/// Maps the commands that stop the game when the connection fails, and watch a request that is sent again and again.
void registerConnection(core::IApplicationContext& context);

} // namespace duzeva::game
