#pragma once

#include "core/context/IApplicationContext.h"
#include "core/context/ICommand.h"

namespace duzeva::core {

/// A command that may have to wait. It calls `dispatchComplete` exactly once: in `execute`, or later from a listener
/// or a timer, which keeps it alive until then.
///
/// A subclass with a `describe` of its own begins it with `c.base<AsyncCommand>()`, or it gets no context.
class AsyncCommand : public ICommand {
public:
    static void describe(ClassBuilder<AsyncCommand>& c);

    AsyncCommand();
    ~AsyncCommand() override;

    void execute() override {}

    /// Replaces any earlier callback. One that is bound to the command itself is dropped after its first call, as it
    /// would keep the command alive for ever.
    void registerCompleteCallback(const Callback<bool>& callback);

    /// Reports the end to the callback, unless the context is gone. Override it to act on the command's own end.
    virtual void dispatchComplete(bool success);

    Ref<IApplicationContext> context;

private:
    Callback<bool> _completeCallback;
};

} // namespace duzeva::core
