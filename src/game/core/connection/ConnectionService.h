#pragma once

#include "core/time/IdTimer.h"
#include "game/core/connection/IConnectionService.h"
#include "game/core/connection/ITimeService.h"

namespace duzeva::core {
class IApplicationContext;
class TasksCollectionsBuffer;
} // namespace duzeva::core

namespace duzeva::game {

/// Owns the game connection: batches the player's tasks for it, and turns its signals into `ConnectionServiceEvent`s.
class ConnectionService final : public IConnectionService, public ITimeService {
public:
    static void describe(ClassBuilder<ConnectionService>& c);

    Ref<core::IMessageResponder> doConnect(const std::string& clientType, core::IConnection* connection,
                                           IConnectionServiceConfig* config) override;
    bool getHasConnection() const override { return _connection != nullptr; }
    Ref<RequestMessageResponder> sendRequestMessage(core::IRequestMessage* message) override;
    void addTask(core::ITask* task, bool force = false) override;
    void forceSendAllTasks() override;
    void sendAllTasksThen(const Callback<>& done) override;
    void setEnabled(bool value) override;
    double currentServerTime() const override;

    /// Closes the connection, but keeps it.
    void close();
    /// Closes the connection and lets go of it.
    void destroy();

private:
    void onInitMessageResponse(core::IMessageResponder* responder);
    void forgetInitResponder();
    void startForceCollectionTimer();
    void onConnectionResponse(core::IMessageResponder* responder);
    void onConnectionResend(core::IMessageResponder* responder);
    void onConnectionSend(core::IMessageResponder* responder);
    void onAllTasksAnswered(core::IMessageResponder* responder);
    /// Lets go of the request that `sendAllTasksThen` waits for, and returns its callback.
    Callback<> stopWaitingForTasks();

    Ref<core::IApplicationContext> _context;
    Ref<IConnectionServiceConfig> _configService;
    Ref<core::IConnection> _connection;
    Ref<core::IMessageResponder> _initResponder;
    /// Null until the opening request has been answered.
    Ref<core::TasksCollectionsBuffer> _tasksCollection;
    Ref<core::IdTimer> _forceCollectionTimer;
    /// What `sendAllTasksThen` waits for, and whom it tells.
    Ref<core::IMessageResponder> _lastRequest;
    Callback<> _whenTasksAnswered;
};

} // namespace duzeva::game
