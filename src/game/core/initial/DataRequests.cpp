/*
 * Sends one request for each URL and gathers the sections of their answers into one map. Each
 * finished attempt comes back through a single handler, which resends it, merges its answer or
 * ends the step. The list of unanswered requests drives completion: the step succeeds when the
 * list runs empty, while a failure empties it at once and closes what is left.
 */
#include "game/core/initial/DataRequests.h"

#include "core/log/Logger.h"
#include "core/net/AbstractError.h"
#include "core/util/ReflectUtil.h"

namespace duzeva::game::initial {

DataRequests::DataRequests(std::vector<std::string> urls, Ref<Message> message, std::string token)
    : _logger(core::Logger::getLogger("com.quillmark.game.core.service.initial.DataRequests")),
      _urls(std::move(urls)),
      _message(std::move(message)),
      _token(std::move(token)) {}

void DataRequests::callRequests() {
    for (const std::string& url : _urls) {
        const auto responder = make<Responder>(url, _message);
        _unanswered.push_back(responder);
        responder->onComplete.add(bound(this, &DataRequests::onResponderComplete));
        responder->send(_token);
    }
}

void DataRequests::cancel() {
    onComplete.removeAll();
    onRetry.removeAll();
    for (const Ref<Responder>& responder : std::exchange(_unanswered, {})) {
        responder->close();
    }
}

// Two levels of failure meet here: `success` says that an answer parsed, `isOk` that the server
// agreed. Only unreadable answers count towards the limit, so the first four are resent and the
// fifth ends the step, whereas connection errors are resent without limit.
void DataRequests::onResponderComplete(Responder* responder) {
    if (!responder->success()) {
        if (responder->unreadableAnswerCount() >= MAX_UNREADABLE_ANSWERS) {
            giveUp(responder);
        } else {
            retry(responder);
        }
    } else if (responder->response()->isOk) {
        accept(responder);
    } else {
        fail(responder);
    }
}

void DataRequests::retry(Responder* responder) {
    _logger->warn(
        "connection httpStatus:{0}, cfRay:{1}, url:{2} \n\trequest:{3}, \n\terror:{4}",
        {responder->httpStatus(), responder->cfRay(), responder->apiUrl(), responder->request(), responder->error()});
    // Listeners and the log must read the request before `send`, which clears its error and
    // status.
    onRetry.dispatch(responder);
    responder->send(_token);
}

void DataRequests::accept(Responder* responder) {
    responder->close();
    std::erase(_unanswered, responder);
    const Value& sections = responder->response()->data;
    for (const std::string& name : core::ReflectUtil::getFields(sections)) {
        _data.set(name, core::ReflectUtil::getField(sections, name));
    }
    // With three URLs, the first two answers only add their sections and the third reports
    // success.
    if (_unanswered.empty()) {
        _success = true;
        onComplete.dispatch(this);
    }
}

// The error may be null here, so listeners must tell failure by `success`, which stays false.
void DataRequests::fail(const Responder* responder) {
    _error = responder->response()->error;
    _logger->error("onResponderComplete response.success:false httpStatus:{0}, cfRay:{1}, error:{2}, request:{3}",
                   {responder->httpStatus(), responder->cfRay(), _error, responder->request()});
    end();
}

void DataRequests::giveUp(const Responder* responder) {
    const std::string message =
        fmt::format("No readable initial data from {} after {} answers: {}", responder->apiUrl(),
                    responder->unreadableAnswerCount(), core::AbstractError::message(responder->error()));
    // Wrapped as a server error, so that listeners receive it the same way as a refusal.
    _error = make<ResponseError>(message);
    _logger->error("{0}", {message});
    end();
}

void DataRequests::end() {
    // The game stops now, so nobody needs the other answers, and nothing must go on being resent.
    for (const Ref<Responder>& other : std::exchange(_unanswered, {})) {
        other->close();
    }
    onComplete.dispatch(this);
}

} // namespace duzeva::game::initial
