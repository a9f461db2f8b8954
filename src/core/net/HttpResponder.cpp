#include "core/net/HttpResponder.h"

#include "core/net/AbstractError.h"
#include "core/net/ResponseMessage.h"
#include "core/net/ServerHttpRequest.h"
#include "core/platform/Capabilities.h"
#include "runtime/Exception.h"
#include "runtime/Number.h"

#include <fmt/format.h>

namespace duzeva::core {

namespace {

/// The game data of an answer names the request that it answers. One that names another (the answer before given
/// again, or one of another kind) was never meant for this request, and is as unreadable as a garbled answer. Data
/// that names none is taken, as a server need not name it.
void requireOwnAnswer(const Value& data, int messageId) {
    if (!data.isMap() || data["id"].isNull()) {
        return;
    }
    if (const std::string named = data["id"].toText(); named != std::to_string(messageId)) {
        throw Exception(fmt::format("The answer is for the request {}, not for this one, {}", named, messageId));
    }
}

} // namespace

HttpResponder::HttpResponder(RequestVariables requestVariables, Ref<IRequestMessage> message, const std::string& apiUrl,
                             bool requestPost, const std::vector<URLRequestHeader>& headers,
                             Ref<IConnectionLogger> logger, AnswerCheck checkAnswer)
    : _requestVariables(std::move(requestVariables)),
      _requestMessage(std::move(message)),
      _requestPost(requestPost),
      _logger(DummyLogger::unless(std::move(logger))),
      _checkAnswer(std::move(checkAnswer)),
      _loaderHttp(make<ServerHttpRequest>(apiUrl)) {
    _loaderHttp->onData(bound(this, &HttpResponder::onData));
    _loaderHttp->onStatus(bound(this, &HttpResponder::onStatus));
    _loaderHttp->onError(bound(this, &HttpResponder::onError));
    for (const URLRequestHeader& header : headers) {
        _loaderHttp->addHeader(header.name, header.value);
    }
    for (const auto& [name, value] : _requestVariables.data()) {
        _loaderHttp->addParameter(name, value);
    }
}

void HttpResponder::setMessageId(int id, const std::optional<std::string>& clientVersion,
                                 const std::optional<std::string>& signature) {
    _messageId = id;
    _loaderHttp->addParameter("client_version", clientVersion);
    _loaderHttp->addParameter("id", std::to_string(id));
    if (signature) {
        _loaderHttp->addParameter("signature", signature);
    }
}

void HttpResponder::send() {
    ++_resendCount;
    _httpStatus = 0;
    _cfRay.reset();
    _loaderHttp->setParameter("time", numberToPlainText(_currentServerTime));
    _loaderHttp->request(_requestPost);
}

void HttpResponder::close() {
    const Ref<ServerHttpRequest> loader = std::exchange(_loaderHttp, nullptr);
    if (loader && loader->isUnderWay()) {
        loader->cancel();
    } else {
        dropListenersIfOver();
    }
}

void HttpResponder::onStatus(int status) {
    _httpStatus = status;
    if (_loaderHttp) {
        _cfRay = _loaderHttp->getResponseHeader("cf-ray");
    }
}

void HttpResponder::onData(const std::string& body) {
    _responseRawData = body;
    try {
        const Ref<ResponseMessage> response = make<ResponseMessage>(body, _requestMessage);
        // A refusal carries no data; an accepted answer that lacks what the request needs may come from anything on
        // the way, and is sent again like a garbled one.
        if (response->isOk()) {
            if (_messageId) {
                requireOwnAnswer(response->data(), *_messageId);
            }
            if (_checkAnswer) {
                _checkAnswer(response->data());
            }
            _requestMessage->checkAnswerData(response->data());
        }
        _response = response;
        _loaderHttp = nullptr;
    } catch (const std::exception& failure) {
        _error = AbstractError::fromException(failure);
    }
    _onResponse.dispatch(this);
    dropListenersIfOver();
}

void HttpResponder::onError(const std::string& message) {
    // A request that `close` cut off fails as well, but that is no fault of the line. The connection logs each failed
    // attempt worth logging as an error, with this error text, the status and the ray id, and so on one line; the
    // network status is the one thing it adds, and waits below, for a reader who raises the log's level.
    if (_loaderHttp) {
        _logger->info("onError error:{0}, httpStatus:{1}, cfRay:{2} networkStatus:{3}",
                      {message, _httpStatus, _cfRay, Capabilities::instance()->networkStatus()});
    }
    _error = AbstractError::create(std::to_string(_httpStatus), message);
    _onResponderError.dispatch(this);
    dropListenersIfOver();
}

// Listeners often hold their responder, and would keep each other alive.
void HttpResponder::dropListenersIfOver() {
    if (!_loaderHttp) {
        _onResponse.removeAll();
        _onResponderError.removeAll();
    }
}

} // namespace duzeva::core
