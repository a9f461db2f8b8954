/*
 * Carries tasks and requests to the server over one connection, and turns that connection's
 * signals into events for the application. `doConnect` comes first and sends the opening request;
 * its answer creates the task buffer, and from then on tasks can be added. They leave when a flush
 * is forced, when a request goes out or when the timer fires. A refusal closes the connection,
 * while `destroy` also detaches the handlers and stops the timer.
 */
#include "game/core/connection/ConnectionService.h"

#include "core/context/IApplicationContext.h"
#include "core/net/AbstractError.h"
#include "core/tasks/TasksCollectionsBuffer.h"
#include "core/time/TimeUtils.h"
#include "game/core/connection/ConnectionServiceError.h"
#include "game/core/connection/ConnectionServiceEvent.h"
#include "game/core/connection/IConnectionServiceConfig.h"
#include "game/core/connection/RequestMessageResponder.h"
#include "game/core/connection/RequestMessages.h"
#include "runtime/Number.h"

namespace duzeva::game {

using core::IMessageResponder;

void ConnectionService::describe(ClassBuilder<ConnectionService>& c) {
    c.inject(&ConnectionService::_context).preDestroy(&ConnectionService::destroy);
}

Ref<IMessageResponder> ConnectionService::doConnect(const std::string& clientType, core::IConnection* connection,
                                                    IConnectionServiceConfig* config) {
    _configService = config;
    if (_connection) {
        throw core::ThrownError(make<ConnectionServiceError>("Connection already exist!",
                                                             ConnectionServiceErrorCodes::CONNECTION_ALREADY_EXIST));
    }
    _connection = connection;
    // The handlers are attached before the opening request is sent, so that its own sending and
    // answer are turned into events too.
    _connection->onConnectionResponse().add(bound(this, &ConnectionService::onConnectionResponse));
    _connection->onConnectionResend().add(bound(this, &ConnectionService::onConnectionResend));
    _connection->onConnectionSend().add(bound(this, &ConnectionService::onConnectionSend));
    _initResponder = _connection->sendRequestMessage(make<InitialDataMessage>(clientType));
    _initResponder->onResponse().add(bound(this, &ConnectionService::onInitMessageResponse));
    return _initResponder;
}

Ref<RequestMessageResponder> ConnectionService::sendRequestMessage(core::IRequestMessage* message) {
    if (!_connection) {
        throw Exception(fmt::format("The request \"{}\" was made without a connection.", message->action()));
    }
    // Flushing first keeps the order: with two tasks waiting, both are handed over before this
    // message. Until the opening request is answered there is no buffer, and this does nothing.
    forceSendAllTasks();
    return make<RequestMessageResponder>(_connection->sendRequestMessage(message));
}

void ConnectionService::addTask(core::ITask* task, bool force) {
    if (!_tasksCollection) {
        throw Exception(fmt::format("The task \"{}\" was added before the game had connected.", task->action()));
    }
    _tasksCollection->addTask(task);
    // When the configuration forces sending, the `force` argument makes no difference.
    if (force || _configService->forceSendTask()) {
        forceSendAllTasks();
    }
}

void ConnectionService::forceSendAllTasks() {
    if (_tasksCollection) {
        _tasksCollection->forceSendAll();
    }
}

void ConnectionService::sendAllTasksThen(const Callback<>& done) {
    // There is room for one callback only, and a second would replace the first, which would then
    // never be called.
    if (_whenTasksAnswered) {
        throw Exception("The game already waits for its tasks to be answered.");
    }
    // Without a buffer no task can be waiting, since `addTask` throws until there is one.
    if (!_connection || !_tasksCollection) {
        done();
        return;
    }
    // As on an exit: a connection paused in the background sends again. A ping goes behind every task, and behind
    // the request under way, so its answer tells that the server has them all. A closed connection takes none.
    _connection->setEnabled(true);
    forceSendAllTasks();
    _lastRequest = _connection->sendRequestMessage(make<PingMessage>());
    if (!_lastRequest) {
        done();
        return;
    }
    _whenTasksAnswered = done;
    _lastRequest->onResponse().add(bound(this, &ConnectionService::onAllTasksAnswered));
}

void ConnectionService::onAllTasksAnswered(IMessageResponder* responder) {
    // A failed attempt keeps the handler and the callback, so a later answer to the same ping
    // still ends the wait.
    if (responder->success()) {
        if (const Callback<> done = stopWaitingForTasks()) {
            done();
        }
    }
}

// Both members are emptied before the caller runs the callback, so it may itself call
// `sendAllTasksThen`. With nobody waiting, the result is an empty callback.
Callback<> ConnectionService::stopWaitingForTasks() {
    if (const Ref<IMessageResponder> request = std::exchange(_lastRequest, nullptr)) {
        request->onResponse().remove(bound(this, &ConnectionService::onAllTasksAnswered));
    }
    return std::exchange(_whenTasksAnswered, {});
}

void ConnectionService::setEnabled(bool value) {
    if (_connection) {
        _connection->setEnabled(value);
    }
}

double ConnectionService::currentServerTime() const {
    return _connection ? _connection->currentServerTime() : NOT_A_NUMBER;
}

// The member stays set, so `getHasConnection` remains true and another `doConnect` still throws.
void ConnectionService::close() {
    if (_connection) {
        _connection->close();
    }
    // Nothing more will be answered.
    if (const Callback<> done = stopWaitingForTasks()) {
        done();
    }
}

void ConnectionService::destroy() {
    // The game that waited has ended.
    stopWaitingForTasks();
    close();
    // The member is cleared first and the handlers are removed through the local reference, so a
    // second call finds nothing left to detach.
    if (const Ref<core::IConnection> connection = std::exchange(_connection, nullptr)) {
        connection->onConnectionResponse().remove(bound(this, &ConnectionService::onConnectionResponse));
        connection->onConnectionResend().remove(bound(this, &ConnectionService::onConnectionResend));
        connection->onConnectionSend().remove(bound(this, &ConnectionService::onConnectionSend));
    }
    forgetInitResponder();
    if (const Ref<core::IdTimer> timer = std::exchange(_forceCollectionTimer, nullptr)) {
        timer->kill();
    }
}

// Until an attempt succeeds the handler stays attached. After that it is removed, so the buffer
// and the timer are set up once.
void ConnectionService::onInitMessageResponse(IMessageResponder* responder) {
    if (!responder->success()) {
        return;
    }
    forgetInitResponder();
    _tasksCollection = make<core::TasksCollectionsBuffer>(_connection, _configService->maxTasksInCollection());
    if (_configService->sendingCollectionInterval() != IConnectionServiceConfig::NO_PERIODIC_SENDING) {
        startForceCollectionTimer();
    }
}

void ConnectionService::forgetInitResponder() {
    if (const Ref<IMessageResponder> responder = std::exchange(_initResponder, nullptr)) {
        responder->onResponse().remove(bound(this, &ConnectionService::onInitMessageResponse));
    }
}

// The first call flushes at once, and each later one when the timer fires: with an interval of
// 5000, at about 0, 5, 10 seconds and so on. The timer is set before the flush, so the next round
// is already scheduled while the tasks go out.
void ConnectionService::startForceCollectionTimer() {
    // Each round starts the next, so one timer, started again, serves them all.
    const Callback<> next = bound(this, &ConnectionService::startForceCollectionTimer);
    const int delay = _configService->sendingCollectionInterval();
    if (_forceCollectionTimer) {
        _forceCollectionTimer->restartAsTimeout(next, delay);
    } else {
        _forceCollectionTimer = make<core::IdTimer>(next, delay, false);
    }
    forceSendAllTasks();
}

// Results are built only from an accepted answer. On a refusal the connection is closed before the
// event goes out, so listeners find it closed, and a callback waiting in `sendAllTasksThen` runs
// ahead of them.
void ConnectionService::onConnectionResponse(IMessageResponder* responder) {
    if (!responder->success()) {
        _context->dispatch(make<ConnectionServiceEvent>(ConnectionServiceEvent::ERROR, responder));
    } else if (responder->response()->isOk()) {
        const auto results = make<ResponseResults>(*responder->response());
        _context->dispatch(make<ConnectionServiceEvent>(ConnectionServiceEvent::RESPONSE, responder, results));
    } else {
        close();
        _context->dispatch(make<ConnectionServiceEvent>(ConnectionServiceEvent::RESPONSE_ERROR, responder));
    }
}

void ConnectionService::onConnectionResend(IMessageResponder* responder) {
    _context->dispatch(make<ConnectionServiceEvent>(ConnectionServiceEvent::RESEND, responder));
}

void ConnectionService::onConnectionSend(IMessageResponder* responder) {
    _context->dispatch(make<ConnectionServiceEvent>(ConnectionServiceEvent::SEND, responder));
}

} // namespace duzeva::game
