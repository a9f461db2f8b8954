/*
 * Flattens a batch into one parameter list, keeping the order of the tasks; an empty batch gives
 * an empty list.
 */
#include "game/controller/buildables/TasksCollectionProcessTask.h"

namespace duzeva::game {

Value TasksCollectionProcessTask::params() const {
    Value list = Value::list();
    for (const auto& task : _tasks) {
        list.push(Value::map({{"module_id", task->module()}, {"action", task->action()}, {"params", task->params()}}));
    }
    return list;
}

} // namespace duzeva::game
