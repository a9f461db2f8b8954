#pragma once

#include "core/net/IConnectionConfig.h"
#include "core/net/IConnectionLogger.h"
#include "core/net/IMessageResponder.h"
#include "core/net/RequestVariables.h"
#include "core/net/URLRequestHeader.h"

namespace duzeva::core {

class ServerHttpRequest;

/// Carries one request over HTTP, as often as its connection asks, and parses the answers.
class HttpResponder final : public IResponder {
public:
    /// An accepted answer counts only once `checkAnswer`, when given, and the request's own check have passed it, and,
    /// for a request with a message id, when its data names no other request.
    HttpResponder(RequestVariables requestVariables, Ref<IRequestMessage> message, const std::string& apiUrl,
                  bool requestPost, const std::vector<URLRequestHeader>& headers, Ref<IConnectionLogger> logger,
                  AnswerCheck checkAnswer = {});

    bool success() const override { return _response != nullptr; }
    Ref<IResponseMessage> response() const override { return _response; }
    const Value& error() const override { return _error; }
    int httpStatus() const override { return _httpStatus; }
    const std::optional<std::string>& cfRay() const override { return _cfRay; }
    Ref<IRequestMessage> request() const override { return _requestMessage; }
    int resendCount() const override { return _resendCount; }
    const std::optional<std::string>& getRawResponseData() const override { return _responseRawData; }
    ResponderSignal& onResponse() override { return _onResponse; }
    ResponderSignal& onResponderError() override { return _onResponderError; }

    const RequestVariables& requestVariables() const override { return _requestVariables; }
    void setCurrentServerTime(double time) override { _currentServerTime = time; }
    void send() override;
    void setMessageId(int id, const std::optional<std::string>& clientVersion,
                      const std::optional<std::string>& signature) override;
    void close() override;

private:
    void onStatus(int status);
    void onData(const std::string& body);
    void onError(const std::string& message);
    void dropListenersIfOver();

    RequestVariables _requestVariables;
    Ref<IRequestMessage> _requestMessage;
    bool _requestPost;
    Ref<IConnectionLogger> _logger;
    AnswerCheck _checkAnswer;
    /// Null once the request is over.
    Ref<ServerHttpRequest> _loaderHttp;
    double _currentServerTime = 0;
    std::optional<int> _messageId;
    int _resendCount = 0;

    std::optional<std::string> _responseRawData;
    Ref<IResponseMessage> _response;
    Value _error;
    int _httpStatus = 0;
    std::optional<std::string> _cfRay;

    ResponderSignal _onResponse;
    ResponderSignal _onResponderError;
};

} // namespace duzeva::core
