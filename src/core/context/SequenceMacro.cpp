/*
 * Runs queued steps through the context, one at a time. Each step's completion handler starts the
 * next. A failure is reported at once and leaves the remaining steps in the queue.
 */
#include "core/context/SequenceMacro.h"

namespace duzeva::core {

CommandMap& CommandMap::withPayloads(const Payload& objects) {
    payload = objects;
    return *this;
}

void SequenceMacro::describe(ClassBuilder<SequenceMacro>& c) {
    c.base<AsyncCommand>();
}

SequenceMacro::SequenceMacro() = default;
SequenceMacro::~SequenceMacro() = default;

void SequenceMacro::execute() {
    prepare();
    executeNext();
}

CommandMap& SequenceMacro::add(const Class& commandClass) {
    // Appending to a deque leaves references to its elements valid, so the caller can still set
    // the payload of an earlier step.
    _steps.push_back({.commandClass = &commandClass});
    return _steps.back();
}

void SequenceMacro::executeNext() {
    if (_steps.empty()) {
        dispatchComplete(true);
        return;
    }
    // Copied and removed first, as the step may complete inside its own `execute` and enter this
    // method again.
    const CommandMap step = _steps.front();
    _steps.pop_front();
    context->executeAsyncCommandPayload(*step.commandClass, bound(this, &SequenceMacro::commandCompleteHandler),
                                        step.payload);
}

void SequenceMacro::commandCompleteHandler(bool success) {
    if (success) {
        executeNext();
    } else {
        dispatchComplete(false);
    }
}

} // namespace duzeva::core
