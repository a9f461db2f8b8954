#include "core/context/ParallelMacro.h"

namespace duzeva::core {

void ParallelMacro::describe(ClassBuilder<ParallelMacro>& c) {
    c.base<AsyncCommand>();
}

void ParallelMacro::execute() {
    prepare();
    // Set before the first one starts, as it may well report from inside its `execute`.
    _executionCount = static_cast<int>(_commands.size());
    if (_commands.empty()) {
        dispatchComplete(true);
        return;
    }
    for (const Class* commandClass : std::vector(_commands)) {
        context->executeAsyncCommandPayload(*commandClass, bound(this, &ParallelMacro::commandCompleteHandler));
    }
}

void ParallelMacro::add(const Class& commandClass) {
    _commands.push_back(&commandClass);
}

void ParallelMacro::commandCompleteHandler(bool success) {
    if (!success) {
        dispatchComplete(false);
    } else if (--_executionCount == 0) {
        dispatchComplete(true);
    }
}

} // namespace duzeva::core
