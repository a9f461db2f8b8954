/*
 * Takes steps from the front of a queue, and lets each step's report start the next, through a
 * timer or directly. The application context is checked before every step, since it may be
 * destroyed while a timer waits. An empty queue means success, also when no step was ever added.
 */
#include "core/async/TasksContext.h"

#include "core/context/IApplicationContext.h"
#include "core/time/TimeUtils.h"

#include <algorithm>

namespace duzeva::core::async {

TasksContext::TasksContext(Ref<IApplicationContext> applicationContext, int delayMs)
    : _applicationContext(std::move(applicationContext)), _delay(delayMs) {}

Ref<TasksContext> TasksContext::create(Ref<IApplicationContext> applicationContext, const DoneCallback& onDone) {
    auto runner = make<TasksContext>(std::move(applicationContext));
    runner->onDone.add(onDone);
    return runner;
}

TasksContext& TasksContext::addFunction(const Callback<>& function) {
    return addTask(make<FunctionTask>(function));
}

TasksContext& TasksContext::addTask(Ref<ITask> task) {
    _tasks.push_back(std::move(task));
    return *this;
}

void TasksContext::execute() {
    if (_applicationContext->isDestroyed()) {
        destroy();
        return;
    }
    scheduleCurrent();
}

void TasksContext::destroy() {
    onDone.destroy();
    TimeUtils::clearTimeout(std::exchange(_timerId, NO_TIMER));
    _tasks.clear();
    unbindAll();
}

void TasksContext::scheduleCurrent() {
    // A negative delay becomes 0, so even then the first step starts from a timer.
    _timerId = TimeUtils::setTimeout(bound(this, &TasksContext::executeCurrent), std::max(_delay, 0));
}

void TasksContext::executeCurrent() {
    if (_applicationContext->isDestroyed()) {
        destroy();
        return;
    }
    if (_tasks.empty()) {
        onDone.dispatch(true, std::nullopt);
        return;
    }
    const Ref<ITask> task = _tasks.front();
    // The step leaves the queue before it runs, because it may report inside `run` and so start
    // the next one from there. The local reference keeps it alive meanwhile.
    _tasks.pop_front();
    task->run(bound(this, &TasksContext::onTaskDone));
}

void TasksContext::onTaskDone(bool success, const std::optional<std::string>& message) {
    if (!success) {
        // No timer is set, so the remaining steps stay queued and do not run.
        onDone.dispatch(false, message);
    } else if (_delay < 0) {
        // Steps that report at once nest here, one inside the other, so the call stack grows with
        // their number.
        executeCurrent();
    } else {
        scheduleCurrent();
    }
}

} // namespace duzeva::core::async
