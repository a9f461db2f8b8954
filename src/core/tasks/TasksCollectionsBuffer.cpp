/*
 * Queues tasks in collections, filling the one at the back and sending from the front, so that
 * tasks leave in the order they came. A new collection is opened only when a task arrives and the
 * last one is full or gone.
 */
#include "core/tasks/TasksCollectionsBuffer.h"

#include "core/net/AbstractError.h"
#include "core/net/ErrorObject.h"

namespace duzeva::core {

TasksCollectionsBuffer::TasksCollectionsBuffer(Ref<IConnection> connection, int maxTasks)
    : _connection(std::move(connection)), _maxTasksInCollection(maxTasks) {
    if (maxTasks < 1) {
        throw ThrownError(make<ErrorObject>("maxTasks can't " + std::to_string(maxTasks)));
    }
}

void TasksCollectionsBuffer::addTask(Ref<ITask> task) {
    getCurrentCollection().addTask(std::move(task), _connection->currentServerTime());
}

Ref<IMessageResponder> TasksCollectionsBuffer::forceSendAll() {
    // Sending raises a signal whose listeners may file further tasks, or flush. So the collections are counted first.
    Ref<IMessageResponder> last;
    for (std::size_t left = _collectionsBuffer.size(); left > 0; --left) {
        last = sendNextCollectionFromBuffer();
    }
    return last;
}

Ref<IMessageResponder> TasksCollectionsBuffer::sendNextCollectionFromBuffer() {
    if (_collectionsBuffer.empty()) {
        return nullptr;
    }
    // Leaves the queue before it is sent, so that a flush from within the sending can't send it
    // again and a task filed then goes into another collection.
    const Ref<TasksCollectionMessage> collection = _collectionsBuffer.front();
    _collectionsBuffer.pop_front();
    return _connection->sendRequestMessage(collection);
}

TasksCollectionMessage& TasksCollectionsBuffer::getCurrentCollection() {
    // With a limit of 2, the third task opens a second collection.
    if (_collectionsBuffer.empty() || _collectionsBuffer.back()->numTask() >= _maxTasksInCollection) {
        _collectionsBuffer.push_back(make<TasksCollectionMessage>());
    }
    return *_collectionsBuffer.back();
}

} // namespace duzeva::core
