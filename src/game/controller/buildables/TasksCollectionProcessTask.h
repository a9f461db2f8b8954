#pragma once

#include "core/tasks/ITask.h"

#include <vector>

namespace duzeva::game {

/// Several server tasks that belong to one action of the player, sent as one: buying or placing the copies of an item
/// side by side. The inner tasks are read when the batch is written, so a change made to one after it was queued is
/// what the server gets.
class TasksCollectionProcessTask final : public core::ITask {
public:
    explicit TasksCollectionProcessTask(std::vector<Ref<core::ITask>> tasks) : _tasks(std::move(tasks)) {}

    std::string module() const override { return "collection"; }
    std::string action() const override { return "process"; }
    /// One entry a task, in order: its module as "module_id", its action and its parameters.
    Value params() const override;

private:
    std::vector<Ref<core::ITask>> _tasks;
};

} // namespace duzeva::game
