#pragma once

#include "billing/IInAppPurchaseService.h"
#include "core/signals/Signal.h"

#include <deque>
#include <string>

namespace duzeva::billing {

/// The error of a refused answer from the payment service.
struct ResponseError {
    std::string message;
    /// "0" when the answer gave none.
    std::string errorID;

    std::string toString() const { return "[ResponseError " + errorID + " " + message + "]"; }
};

/// One answer of the payment service: {"status": true or false, "error": {"code", "message"}}.
class Response final : public Object {
public:
    explicit Response(const Value& data);

    /// False when missing.
    bool status() const { return _status; }
    /// Only for a refused answer.
    const std::optional<ResponseError>& error() const { return _error; }
    const Value& data() const { return _data; }

    std::string toString() const override;

private:
    Value _data;
    bool _status = false;
    std::optional<ResponseError> _error;
};

/// One request of the payment service, and how it went.
class MessageResponder final : public Object {
public:
    explicit MessageResponder(std::string apiUrl, Value message = {})
        : apiUrl(std::move(apiUrl)), message(std::move(message)) {}

    std::string toString() const override;
    void cancel() { canceled = true; }

    std::string apiUrl;
    Value message;
    Ref<Response> response;
    bool success = false;
    std::string error;
    int httpStatus = -1;
    int responseStatus = -1;
    bool canceled = false;
};

/// What every request of the payment service carries: the player and the store.
class QPYConnectionConfig final : public Object {
public:
    QPYConnectionConfig(std::string url, const QPYPaymentSystem* paymentSystem, std::string playerId);

    const std::string& url() const { return _url; }
    /// "player_id" and "payment_system".
    Value getVariables() const;

private:
    std::string _url;
    const QPYPaymentSystem* _paymentSystem;
    std::string _playerId;
};

/// The queue of the payment service's requests.
class Connection final : public Object {
public:
    explicit Connection(Ref<QPYConnectionConfig> config) : _variables(config->getVariables()) {}

    const Value& variables() const { return _variables; }
    void enqueue(Ref<MessageResponder> responder) { _queue.push_back(std::move(responder)); }
    /// Cancels the current request and every queued one, front to back.
    void clear();

private:
    Value _variables;
    Ref<MessageResponder> _current;
    std::deque<Ref<MessageResponder>> _queue;
};

/// The older route to the payments backend. Nothing in the purchase flow attaches one: it is kept so that the
/// purchase layer's hookup for it is complete.
class QPYService final : public Object {
public:
    QPYService(std::string url, const QPYPaymentSystem* paymentSystem, std::string playerId);

    /// Re-dispatches an answer of the connection: a request that went through but was refused goes out on
    /// `onQPYErrorResponse`, a failed transfer on `onQPYConnectionError`.
    void onConnectionAnswer(MessageResponder* responder);
    void dispose();

    core::Signal1<Response*> onQPYErrorResponse;
    core::Signal1<MessageResponder*> onQPYConnectionError;
    core::Signal2<Object*, Object*> onQPYPurchaseVerified;

private:
    Ref<Connection> _connection;
};

} // namespace duzeva::billing
