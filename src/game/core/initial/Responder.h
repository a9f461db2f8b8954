#pragma once

#include "core/signals/Signal.h"
#include "game/core/initial/Response.h"

namespace duzeva::core {
class ServerHttpRequest;
}

namespace duzeva::game::initial {

/// What every request for initial data says about the client.
class Message final : public virtual Object {
public:
    Message(std::string clientVersion, std::string clientType);

    Value variables() const;

private:
    std::string _clientVersion;
    std::string _clientType;
};

/// The request for one URL of the initial data.
class Responder final : public virtual Object {
public:
    static constexpr int NO_STATUS = -1;

    Responder(std::string apiUrl, Ref<Message> request);

    /// Makes one attempt, which ends in `onComplete`.
    void send(const std::string& token);
    /// Drops the listeners, and aborts the attempt under way.
    void close();

    const std::string& apiUrl() const { return _apiUrl; }
    const Ref<Message>& request() const { return _request; }
    /// Whether the last attempt brought an answer that parsed. There is a `response` then, and an `error` otherwise.
    bool success() const { return _response.has_value(); }
    const std::optional<Response>& response() const { return _response; }
    const Value& error() const { return _error; }
    int httpStatus() const { return _httpStatus; }
    /// How many accepted answers so far came without the sections that the game reads.
    int unreadableAnswerCount() const { return _unreadableAnswerCount; }
    const std::optional<std::string>& cfRay() const { return _cfRay; }

    core::Signal1<Responder*> onComplete;

private:
    void onStatus(int status);
    void onData(const std::string& body, const std::string& token);
    void onError(const std::string& message);

    std::string _apiUrl;
    Ref<Message> _request;
    Weak<core::ServerHttpRequest> _loaderHttp;
    std::optional<Response> _response;
    Value _error;
    int _httpStatus = NO_STATUS;
    int _unreadableAnswerCount = 0;
    std::optional<std::string> _cfRay;
};

} // namespace duzeva::game::initial
