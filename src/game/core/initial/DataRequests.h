#pragma once

#include "game/core/initial/Responder.h"

#include <vector>

namespace duzeva::core {
class ILogger;
}

namespace duzeva::game::initial {

/// One step of the initial data: URLs that are asked all at once. A request that fails is sent again straight away,
/// and a refusal fails the step, as do answers that keep coming without their sections.
class DataRequests final : public virtual Object {
public:
    /// Accepted answers without their sections that one request may get before the step fails: a resend helps where
    /// something on the way spoilt an answer, and not where the server itself keeps sending such answers.
    static constexpr int MAX_UNREADABLE_ANSWERS = 5;

    /// There must be at least one URL.
    DataRequests(std::vector<std::string> urls, Ref<Message> message, std::string token);

    void callRequests();
    /// Stops the requests that are still out. No signal follows.
    void cancel();

    bool success() const { return _success; }
    /// The sections by name. Of two answers with the same section, the later to arrive wins.
    const Value& data() const { return _data; }
    /// The reason for a refusal, if the server gave one, or that the answers stayed unreadable.
    const Ref<ResponseError>& error() const { return _error; }

    /// Dispatched once, on success or failure.
    core::Signal1<DataRequests*> onComplete;
    /// Carries the request that failed and is about to be sent again.
    core::Signal1<Responder*> onRetry;

private:
    void onResponderComplete(Responder* responder);
    void retry(Responder* responder);
    void accept(Responder* responder);
    void fail(const Responder* responder);
    void giveUp(const Responder* responder);
    void end();

    Ref<core::ILogger> _logger;
    std::vector<std::string> _urls;
    Ref<Message> _message;
    std::string _token;
    std::vector<Ref<Responder>> _unanswered;
    Value _data = Value::map();
    bool _success = false;
    Ref<ResponseError> _error;
};

} // namespace duzeva::game::initial
