/*
 * Gathers tasks, each with the time it was filed at, into the body of one request. A task is asked
 * for its module, action and params anew whenever the variables are built, so a later change to it
 * still shows, while its time stays fixed.
 */
#include "core/tasks/TasksCollectionMessage.h"

#include "core/net/RequestVariables.h"
#include "core/net/Secrets.h"
#include "runtime/Json.h"
#include "runtime/Text.h"

namespace duzeva::core {

Value TasksCollectionMessage::PrivateTaskWrapper::toObject() const {
    return Value::map(
        {{"module_id", task->module()}, {"action", task->action()}, {"params", task->params()}, {"time", time}});
}

void TasksCollectionMessage::addTask(Ref<ITask> task, double time) {
    _tasks.push_back({std::move(task), time});
}

Value TasksCollectionMessage::variables() const {
    const Value tasks = Value::list();
    for (const PrivateTaskWrapper& wrapper : _tasks) {
        tasks.push(wrapper.toObject());
    }
    return Value::map({{RequestVariables::TASKS, Value::map({{"tasks", tasks}})}});
}

std::string TasksCollectionMessage::toString() const {
    // Tells only how many tasks there are: two give the same class name twice, joined by a comma.
    const std::vector<std::string> wrappers(_tasks.size(), "com.quillmark.client.core.tasks.PrivateTaskWrapper");
    const Value all = variables();
    return fmt::format("[TasksCollectionMessage tasks:'{}' variables:'{}']", text::join(wrappers, ","),
                       Secrets::hideSecretsOf(toJson(all), all));
}

} // namespace duzeva::core
