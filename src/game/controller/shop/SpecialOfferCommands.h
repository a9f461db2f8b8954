#pragma once

namespace duzeva::core {
class IApplicationContext;
}

namespace duzeva::game {

/// Maps the command that asks the server for the current special offer of an id and applies its answer.
void registerSpecialOffers(core::IApplicationContext& context);

} // namespace duzeva::game
