#pragma once

#include "runtime/Callback.h"

namespace duzeva::core::async {

/// Told whether some work succeeded, perhaps with a message.
using DoneCallback = Callback<bool, std::optional<std::string>>;

/// One step of a `TasksContext`.
class ITask : public virtual Object {
public:
    /// Does the step and calls `onDone` exactly once, at once or later.
    virtual void run(const DoneCallback& onDone) = 0;
};

/// A step that calls a function and succeeds.
class FunctionTask final : public ITask {
public:
    explicit FunctionTask(const Callback<>& function) : _function(function) {}

    void run(const DoneCallback& onDone) override {
        _function();
        onDone(true, std::nullopt);
    }

private:
    Callback<> _function;
};

} // namespace duzeva::core::async
