#pragma once

#include "core/net/IConnection.h"
#include "core/tasks/TasksCollectionMessage.h"

#include <deque>

namespace duzeva::core {

/// Holds the player's tasks, in collections of a limited size, until they are flushed to the connection.
class TasksCollectionsBuffer final : public virtual Object {
public:
    static constexpr int DEFAULT_MAX_TASKS = 2;

    /// Throws a `ThrownError` when `maxTasks` is below 1.
    explicit TasksCollectionsBuffer(Ref<IConnection> connection, int maxTasks = DEFAULT_MAX_TASKS);

    /// Stamps the task with the server's time. A full collection waits for the flush like any other.
    void addTask(Ref<ITask> task);

    /// Sends the waiting collections, oldest first, and returns the last one's responder; null when there was none.
    Ref<IMessageResponder> forceSendAll();

private:
    Ref<IMessageResponder> sendNextCollectionFromBuffer();
    TasksCollectionMessage& getCurrentCollection();

    Ref<IConnection> _connection;
    int _maxTasksInCollection;
    std::deque<Ref<TasksCollectionMessage>> _collectionsBuffer;
};

} // namespace duzeva::core
