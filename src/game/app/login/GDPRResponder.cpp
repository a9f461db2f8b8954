#include "game/app/login/GDPRResponder.h"

#include "core/log/Logger.h"
#include "core/net/ServerHttpRequest.h"
#include "core/net/URLRequestHeader.h"
#include "core/time/TimeUtils.h"
#include "game/core/configuration/ConfigurationService.h"
#include "runtime/Json.h"

#include <algorithm>

namespace duzeva::game {

using core::URLRequestHeader;

GDPRResponder::GDPRResponder(const std::string& answer, const std::string& pid, const std::string& token)
    : _logger(core::Logger::getLogger("duzeva.login.GDPRResponder")) {
    auto headers = URLRequestHeader::common();
    headers.insert(headers.begin() + 1, {{URLRequestHeader::X_AUTH_PID, pid}, {URLRequestHeader::X_AUTH_TOKEN, token}});

    _request = make<core::ServerHttpRequest>(ConfigurationService::instance().gatewaysData()->gdprUrl);
    for (const auto& [name, value] : headers) {
        _request->addHeader(name, value);
    }
    _request->addParameter("gdpr", answer);
    _request->onData(bound(this, &GDPRResponder::onData));
    _request->onError(bound(this, &GDPRResponder::onError));
    resend();
}

void GDPRResponder::close() {
    core::TimeUtils::clearTimeout(std::exchange(_resendTimer, 0));
    if (const Ref<core::ServerHttpRequest> request = std::exchange(_request, nullptr)) {
        request->cancel();
    }
    onComplete.removeAll();
}

void GDPRResponder::resend() {
    _resendTimer = 0;
    if (_request) {
        ++_attempts;
        _request->request(true);
    }
}

// The server may have stored the answer before its reply was lost, and answers a resend as it did the first.
void GDPRResponder::onError(const std::string& message) {
    if (!_request) {
        return;
    }
    _logger->error("onError msg:{0}", {message});
    _httpErrorMessage = message;
    const int delayMs = std::min(RESEND_DELAY_MS + RESEND_DELAY_STEP_MS * _attempts, RESEND_MAX_DELAY_MS);
    _resendTimer = core::TimeUtils::setTimeout(bound(this, &GDPRResponder::resend), delayMs);
}

void GDPRResponder::onData(const std::string& data) {
    Value reply;
    try {
        reply = parseJson(data);
    } catch (const JsonException&) {
    }
    // A reply without its status may come from anything on the way, as an empty or cut one does.
    if (!reply.isMap() || !reply["status"].isNumber()) {
        _logger->error("data error {0}", {0});
        if (++_unreadableReplies < MAX_UNREADABLE_REPLIES) {
            onError("The reply is unreadable");
            return;
        }
        // Something keeps answering for the server, or the server itself is at fault: asking again will not help.
        _httpErrorMessage = "The reply is unreadable";
        _request = nullptr;
        onComplete.dispatch(this);
        return;
    }
    _success = reply["status"] == Value(1);
    if (!reply["message"].isNull()) {
        _message = reply["message"].toText();
    }
    _request = nullptr;
    onComplete.dispatch(this);
}

} // namespace duzeva::game
