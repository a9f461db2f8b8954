#pragma once

#include "runtime/Callback.h"
#include "runtime/Object.h"

namespace duzeva::core {
class IConnection;
class IMessageResponder;
class IRequestMessage;
class ITask;
} // namespace duzeva::core

namespace duzeva::game {

class IConnectionServiceConfig;
class RequestMessageResponder;

/// The game's one door to its server. What goes through it arrives in the order in which it was handed in.
class IConnectionService : public virtual Object {
public:
    /// Takes the connection over, and returns the responder of its opening request. Throws when it has one already.
    virtual Ref<core::IMessageResponder> doConnect(const std::string& clientType, core::IConnection* connection,
                                                   IConnectionServiceConfig* config) = 0;

    /// A connection that has been closed still counts.
    virtual bool getHasConnection() const = 0;

    /// Sends the waiting tasks, and the message behind them. Throws before `doConnect`.
    virtual Ref<RequestMessageResponder> sendRequestMessage(core::IRequestMessage* message) = 0;

    /// Queues a task for the next flush, which `force` brings about at once. Throws until the server has answered the
    /// opening request.
    virtual void addTask(core::ITask* task, bool force = false) = 0;

    virtual void forceSendAllTasks() = 0;

    /// Sends the waiting tasks, and calls `done` once the server has answered them and any request under way; at
    /// once when there is no connection, or none that the game has opened. A connection that closes meanwhile calls
    /// it as it closes, and one that ends without closing, as a game does, never does.
    virtual void sendAllTasksThen(const Callback<>& done) = 0;

    /// Pauses or resumes sending.
    virtual void setEnabled(bool value) = 0;
};

} // namespace duzeva::game
