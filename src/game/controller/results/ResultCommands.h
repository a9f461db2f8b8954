#pragma once

namespace duzeva::core {
class IApplicationContext;
}

namespace duzeva::game {

/// Routes the server's results to their handlers: shares the table of routes, which every feature fills in turn,
/// and maps the answer of each request to the command that walks it.
void registerResults(core::IApplicationContext& context);

} // namespace duzeva::game
