/*
 * Delivers queued requests one at a time and repeats each until an answer parses.
 * `sendCurrentMessage` gives the front request its turn and signs it, and `sendResponder` puts an
 * attempt on the wire. A parsed answer ends the turn and starts the next request, while a failure
 * sets a timer that sends the same responder again. `_currentResponder` lasts for the whole turn,
 * `_currentPendingResponder` only for one attempt.
 */
#include "core/net/QuillConnection.h"

#include "core/net/AbstractError.h"
#include "core/net/HttpResponder.h"
#include "core/net/Secrets.h"
#include "core/time/AppTimer.h"
#include "core/time/TimeUtils.h"
#include "runtime/Number.h"

#include <algorithm>

namespace duzeva::core {

namespace {

/// What each failed attempt adds to the wait before the next.
constexpr double RESEND_DELAY_STEP_MS = 1000;

std::string textForLog(const IRequestMessage& message) {
    return Secrets::hideSecretsOf(message.toString(), message.variables());
}

} // namespace

QuillConnection::QuillConnection(Ref<IConnectionConfig> config)
    : _config(std::move(config)), _logger(DummyLogger::unless(_config->logger())) {
    if (_config->useAuthentication()) {
        // `value()` throws when the config asks for authentication but has no token. From here on,
        // the presence of the generator decides whether requests are signed.
        _signatureGenerator.emplace(_config->token().value());
    }
}

double QuillConnection::currentServerTime() const {
    return static_cast<double>(AppTimer::getTimer()) + _timeDifference;
}

Ref<IMessageResponder> QuillConnection::sendRequestMessage(IRequestMessage* message) {
    if (_closed) {
        _logger->warn("sendRequestMessage was called on closed connection message: {0}, stack: {1}",
                      {textForLog(*message), AbstractError::getStackTrace(AbstractError::m(""))});
        return nullptr;
    }
    const Ref<IResponder> responder = createResponder(message);
    _respondersBuffer.push_back(responder);
    sendCurrentMessage();
    return responder;
}

void QuillConnection::setEnabled(bool value) {
    if (value == !_disabled) {
        return;
    }
    _disabled = !value;
    if (_disabled) {
        // This stops only the waiting resend. An attempt on the wire goes on, and its answer is
        // still handled.
        cancelResend();
    } else if (_currentResponder) {
        // If an attempt from before the disabling is still on the wire, `sendResponder` returns
        // without sending a second one.
        sendResponder(_currentResponder);
    } else {
        sendCurrentMessage();
    }
}

void QuillConnection::close() {
    clearAndReset();
    _closed = true;
    setEnabled(false);
}

void QuillConnection::clearAndReset() {
    cancelResend();
    // The field is emptied before `close`, so that `onResponseError` recognises the abort as that
    // of a dropped request and schedules no resend.
    if (const Ref<IResponder> current = std::exchange(_currentResponder, nullptr)) {
        current->close();
    }
    for (const Ref<IResponder>& waiting : std::exchange(_respondersBuffer, {})) {
        waiting->close();
    }
    _lastMessageId = 0;
}

Ref<IResponder> QuillConnection::createResponder(IRequestMessage* message) const {
    std::vector<URLRequestHeader> headers = URLRequestHeader::common();
    if (_config->useAuthentication()) {
        headers.insert(headers.begin(), {{URLRequestHeader::X_AUTH_TOKEN, _config->token().value()},
                                         {URLRequestHeader::X_AUTH_PID, _config->playerId().value()}});
    }
    // The lambda holds the config itself and not this connection, so the check stays usable for as
    // long as the responder lives.
    return make<HttpResponder>(RequestVariables(*message), message, _config->apiUrl(), _config->requestPost(), headers,
                               _logger, [config = _config](const Value& data) { config->checkAnswerData(data); });
}

void QuillConnection::sendCurrentMessage() {
    if (_disabled || _currentResponder || _respondersBuffer.empty()) {
        return;
    }
    _currentResponder = _respondersBuffer.front();
    _respondersBuffer.pop_front();
    // Signing belongs here and not in `sendResponder`, which also runs for resends: a repeat must
    // keep its id and signature.
    if (_signatureGenerator) {
        sign(_currentResponder);
    }
    _currentResponder->onResponse().add(bound(this, &QuillConnection::onResponse));
    _currentResponder->onResponderError().add(bound(this, &QuillConnection::onResponseError));
    sendResponder(_currentResponder);
}

// The signature covers the tasks variable, or the local timer's text when there is none, together
// with the id. The first request gets id 0, the next 1.
void QuillConnection::sign(IResponder* responder) {
    const std::string data =
        responder->requestVariables().getData(RequestVariables::TASKS).value_or(std::to_string(AppTimer::getTimer()));
    const int id = _lastMessageId++;
    responder->setMessageId(id, _config->clientVersion(), _signatureGenerator->generateSignature(data, id));
}

void QuillConnection::sendResponder(IResponder* responder) {
    if (_currentPendingResponder) {
        return;
    }
    // Marked before `send`, so that a failure reported from within it clears the mark and is not
    // overwritten afterwards. The time is set anew for each attempt.
    _currentPendingResponder = responder;
    responder->setCurrentServerTime(currentServerTime());
    responder->send();
    _onConnectionSend.dispatch(responder);
}

void QuillConnection::onResponse(IMessageResponder* responder) {
    _currentPendingResponder = nullptr;
    if (!responder->success()) {
        // A broken answer to a login may still hold its tokens, so only its length is logged.
        _logger->error("onResponse not valid JSON error:{0}, request:{1}, response:{2}",
                       {responder->error(), textForLog(*responder->request()),
                        fmt::format("{} bytes", responder->getRawResponseData().value_or("").size())});
        onResponseError(responder);
        return;
    }
    // The turn ends before the listeners run. One that calls `sendRequestMessage` may thus start
    // the front of the queue itself, and `sendCurrentMessage` below then finds the turn taken and
    // does nothing.
    _currentResponder = nullptr;
    responder->onResponse().remove(bound(this, &QuillConnection::onResponse));
    responder->onResponderError().remove(bound(this, &QuillConnection::onResponseError));
    // Comes before the dispatch, so that listeners to the first answer already read the server's
    // time.
    updateServerTime(*responder->response());
    _onConnectionResponse.dispatch(responder);
    sendCurrentMessage();
    if (responder->resendCount() > 1 && isWorthLogging(responder)) {
        _logger->warn("onResponse connection restored after resendCount:{0}", {responder->resendCount()});
    }
}

void QuillConnection::onResponseError(IMessageResponder* responder) {
    _currentPendingResponder = nullptr;
    // A request that this connection dropped (by closing, as the end of a game does) reports its abort late. That is
    // neither the server's fault nor the network's, and there is nothing left to send again.
    if (responder != _currentResponder.get()) {
        _logger->info("onResponseError of a dropped request, status:{0} resendCount:{1}",
                      {responder->httpStatus(), responder->resendCount()});
        return;
    }
    if (isWorthLogging(responder)) {
        _logger->error("onResponseError status:{0}, cfRay:{1} resendCount:{2}, error:{3}",
                       {responder->httpStatus(), responder->cfRay(), responder->resendCount(),
                        AbstractError::toString(responder->error())},
                       responder->error());
    }
    // With delays of 5000 and 10000, the wait is 6000 ms after the first attempt and 10000 after
    // the fifth. The sixth would give 11000 and is capped at 10000.
    const double delay = _config->resendMessageDelay() + RESEND_DELAY_STEP_MS * responder->resendCount();
    resendAfter(std::min(floorToInt(delay), _config->resendMessageMaxDelay()));
    _onConnectionResend.dispatch(responder);
}

bool QuillConnection::isWorthLogging(const IMessageResponder* responder) const {
    const int threshold = _config->logErrorAfterResendCountReachValue();
    // The test for `NEVER_LOG_RESENDS` is needed because any count is at least -1. A threshold of
    // 3 logs from the third attempt on.
    return threshold != IConnectionConfig::NEVER_LOG_RESENDS && responder->resendCount() >= threshold;
}

void QuillConnection::resendAfter(int delayMs) {
    // Clearing the old timer first keeps at most one resend scheduled.
    cancelResend();
    _resendTimerId = TimeUtils::setTimeout(bound(this, &QuillConnection::resendResponderWeak), delayMs);
}

void QuillConnection::cancelResend() {
    TimeUtils::clearTimeout(std::exchange(_resendTimerId, NO_TIMER));
}

void QuillConnection::resendResponderWeak() {
    if (_currentResponder) {
        sendResponder(_currentResponder);
    }
}

// The first answer decides, once, so that the game's time never jumps: one without a time leaves the local clock.
void QuillConnection::updateServerTime(const IResponseMessage& response) {
    // The flag is set whether or not this answer has a usable time, so a later answer cannot
    // change the difference.
    if (std::exchange(_differenceSet, true)) {
        return;
    }
    // Both -1 and NaN fail this comparison and leave the difference at 0. A server time of 50000
    // at timer 2000 gives 48000, so at timer 3500 `currentServerTime` returns 51500.
    if (response.time() > 0) {
        _timeDifference = response.time() - static_cast<double>(AppTimer::getTimer());
    }
}

} // namespace duzeva::core
