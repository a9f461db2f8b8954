#pragma once

namespace duzeva::core {
class IApplicationContext;
}

namespace duzeva::game {

/// Maps the collect of a finished to-do task.
void registerTodo(core::IApplicationContext& context);

} // namespace duzeva::game
