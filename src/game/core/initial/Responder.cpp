/*
 * Makes attempts at one URL and reports the end of each through `onComplete`. An attempt starts by
 * clearing the previous result, then fills in either a parsed response or an error before it
 * signals. The same object can be sent again, and its count of unreadable answers carries over
 * from one attempt to the next.
 */
#include "game/core/initial/Responder.h"

#include "core/net/AbstractError.h"
#include "core/net/Secrets.h"
#include "core/net/ServerHttpRequest.h"
#include "core/net/URLRequestHeader.h"

namespace duzeva::game::initial {

namespace AbstractError = core::AbstractError;

Message::Message(std::string clientVersion, std::string clientType)
    : _clientVersion(std::move(clientVersion)), _clientType(std::move(clientType)) {}

Value Message::variables() const {
    return Value::map({{"client_version", _clientVersion}, {"client_type", _clientType}});
}

Responder::Responder(std::string apiUrl, Ref<Message> request)
    : _apiUrl(std::move(apiUrl)), _request(std::move(request)) {}

void Responder::send(const std::string& token) {
    _response.reset();
    _error = nullptr;
    _httpStatus = NO_STATUS;
    _cfRay.reset();

    const auto loader = make<core::ServerHttpRequest>(_apiUrl);
    _loaderHttp = loader;
    loader->onStatus(bound(this, &Responder::onStatus));
    // The token travels with the handler so that it can be removed from an error text.
    loader->onData(bound(this, [this, token](const std::string& body) { onData(body, token); }));
    loader->onError(bound(this, &Responder::onError));
    loader->addHeader(core::URLRequestHeader::X_AUTH_TOKEN, token);
    for (const auto& [name, value] : core::URLRequestHeader::common()) {
        loader->addHeader(name, value);
    }
    // Named so that it outlives the loop: before C++23, a temporary inside the range expression
    // would be destroyed before the first pass.
    const Value variables = _request->variables();
    for (const auto& [name, value] : variables.entries()) {
        loader->addParameter(name, value.toText());
    }
    loader->request(true);
}

void Responder::close() {
    onComplete.removeAll();
    if (_loaderHttp) {
        _loaderHttp->cancel();
    }
}

void Responder::onStatus(int status) {
    _httpStatus = status;
    _cfRay = _loaderHttp->getResponseHeader("cf-ray");
}

void Responder::onData(const std::string& body, const std::string& token) {
    try {
        // When parsing throws, the optional is left empty, which is what makes `success` false. A
        // refusal that parses still counts as success here.
        _response.emplace(body);
    } catch (const std::exception& failure) {
        // Other parse failures are not counted, so they do not bring the caller nearer to giving
        // up.
        if (dynamic_cast<const UnreadableSections*>(&failure)) {
            ++_unreadableAnswerCount;
        }
        const std::string message = fmt::format("Malformed message from server:{} : {}", body,
                                                AbstractError::toString(AbstractError::fromException(failure)));
        // The error is logged, and an error page may well echo the request's headers.
        _error = AbstractError::create(std::nullopt, core::Secrets::hide(message, token));
    }
    // Outside the `try`, so an exception from a listener is not mistaken for a malformed answer.
    onComplete.dispatch(this);
}

void Responder::onError(const std::string& message) {
    _error = AbstractError::create(std::nullopt, message);
    onComplete.dispatch(this);
}

} // namespace duzeva::game::initial
