/*
 * Passes a command's result to one stored callback, provided that the context was injected and is
 * not destroyed.
 */
#include "core/context/AsyncCommand.h"

namespace duzeva::core {

void AsyncCommand::describe(ClassBuilder<AsyncCommand>& c) {
    c.inject(&AsyncCommand::context);
}

AsyncCommand::AsyncCommand() = default;
AsyncCommand::~AsyncCommand() = default;

void AsyncCommand::registerCompleteCallback(const Callback<bool>& callback) {
    _completeCallback = callback;
}

void AsyncCommand::dispatchComplete(bool success) {
    // The copy is what gets called, as the member may be cleared before the call.
    const Callback<bool> callback = _completeCallback;
    if (sameObject(callback.owner(), this)) {
        _completeCallback = nullptr;
    }
    if (callback && context && !context->isDestroyed()) {
        callback(success);
    }
}

} // namespace duzeva::core
