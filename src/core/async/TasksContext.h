#pragma once

#include "core/async/ITask.h"
#include "core/signals/Signal.h"

#include <deque>

namespace duzeva::core {
class IApplicationContext;
}

namespace duzeva::core::async {

/// Runs a queue of steps one after another, so that long work is spread over frames. It stops at the first step that
/// fails, and silently once its application context is destroyed. A runner is used once.
class TasksContext final : public virtual Object {
public:
    /// `delayMs` is the pause before each step. With a negative one, each step starts inside the last one's report.
    explicit TasksContext(Ref<IApplicationContext> applicationContext, int delayMs = 0);

    /// A runner without delay that reports to `onDone`.
    static Ref<TasksContext> create(Ref<IApplicationContext> applicationContext, const DoneCallback& onDone);

    TasksContext& addFunction(const Callback<>& function);
    TasksContext& addTask(Ref<ITask> task);

    /// The first step runs from a timer, never inside this call.
    void execute();

    /// Stops the runner, and drops its steps and listeners.
    void destroy();

    /// Success, or the message of the step that failed.
    Signal2<bool, std::optional<std::string>> onDone;

private:
    static constexpr int NO_TIMER = -1;

    void scheduleCurrent();
    void executeCurrent();
    void onTaskDone(bool success, const std::optional<std::string>& message);

    Ref<IApplicationContext> _applicationContext;
    int _delay;
    std::deque<Ref<ITask>> _tasks;
    int _timerId = NO_TIMER;
};

} // namespace duzeva::core::async
