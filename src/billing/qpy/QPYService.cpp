/*
 * Wraps the payment service's answers and requests, and sorts each finished request into a signal.
 * The connection takes the player and store variables once, when the service is built, and
 * `dispose` cancels what is queued before it ends the signals.
 */
#include "billing/qpy/QPYService.h"

#include "runtime/Json.h"

namespace duzeva::billing {

Response::Response(const Value& data) : _data(data) {
    // A status that is missing or not a boolean counts as refused, so `error()` is then set even
    // if the answer holds no error.
    _status = data["status"].isBool() && data["status"].asBool();
    if (_status) {
        return;
    }
    const Value& error = data["error"];
    _error = ResponseError{error["message"].isText() ? error["message"].asText() : "",
                           error["code"].isNull() ? "0" : error["code"].toText()};
}

std::string Response::toString() const {
    return "[Response " + toJson(_data) + "]";
}

std::string MessageResponder::toString() const {
    return "[MessageResponder " + apiUrl + " success:" + (success ? "true" : "false") + " error:" + error + "]";
}

QPYConnectionConfig::QPYConnectionConfig(std::string url, const QPYPaymentSystem* paymentSystem, std::string playerId)
    : _url(std::move(url)), _paymentSystem(paymentSystem), _playerId(std::move(playerId)) {}

// `Connection` calls this in its constructor and keeps the result, so later changes do not reach
// its variables. Without a payment system the name is empty.
Value QPYConnectionConfig::getVariables() const {
    return Value::map({{"player_id", _playerId}, {"payment_system", _paymentSystem ? _paymentSystem->getName() : ""}});
}

// Cancelling only sets the responder's flag; whoever still holds one must look at `canceled`.
void Connection::clear() {
    if (_current) {
        _current->cancel();
        _current = nullptr;
    }
    for (const Ref<MessageResponder>& responder : _queue) {
        responder->cancel();
    }
    _queue.clear();
}

QPYService::QPYService(std::string url, const QPYPaymentSystem* paymentSystem, std::string playerId)
    : _connection(make<Connection>(make<QPYConnectionConfig>(std::move(url), paymentSystem, std::move(playerId)))) {}

void QPYService::onConnectionAnswer(MessageResponder* responder) {
    // The transfer is judged first, because a failed one need not have a response. An accepted
    // answer, or a successful transfer without a response, dispatches nothing here.
    if (!responder->success) {
        onQPYConnectionError.dispatch(responder);
        return;
    }
    if (responder->response && !responder->response->status()) {
        onQPYErrorResponse.dispatch(responder->response);
    }
}

void QPYService::dispose() {
    _connection->clear();
    onQPYErrorResponse.destroy();
    onQPYConnectionError.destroy();
    onQPYPurchaseVerified.destroy();
}

} // namespace duzeva::billing
