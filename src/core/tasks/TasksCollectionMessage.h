#pragma once

#include "core/net/IRequestMessage.h"
#include "core/tasks/ITask.h"

#include <vector>

namespace duzeva::core {

/// Tasks that go to the server in one request.
class TasksCollectionMessage final : public IRequestMessage {
public:
    static constexpr const char* ACTION = "api/do";

    /// `time` is when the player acted, in milliseconds of server time.
    void addTask(Ref<ITask> task, double time);
    int numTask() const { return static_cast<int>(_tasks.size()); }

    Value variables() const override;
    std::string action() const override { return ACTION; }
    std::string toString() const override;

private:
    struct PrivateTaskWrapper {
        Ref<ITask> task;
        double time;

        Value toObject() const;
    };

    std::vector<PrivateTaskWrapper> _tasks;
};

} // namespace duzeva::core
