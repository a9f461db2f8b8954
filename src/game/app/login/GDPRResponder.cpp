#include "game/app/login/GDPRResponder.h"

#include "core/log/Logger.h"
#include "core/net/ServerHttpRequest.h"
#include "core/net/URLRequestHeader.h"
#include "game/core/configuration/ConfigurationService.h"
#include "runtime/Json.h"

namespace duzeva::game {

using core::URLRequestHeader;

GDPRResponder::GDPRResponder(const std::string& answer, const std::string& pid, const std::string& token)
    : _logger(core::Logger::getLogger("duzeva.login.GDPRResponder")) {
    auto headers = URLRequestHeader::common();
    headers.insert(headers.begin() + 1, {{URLRequestHeader::X_AUTH_PID, pid}, {URLRequestHeader::X_AUTH_TOKEN, token}});

    const auto request = make<core::ServerHttpRequest>(ConfigurationService::instance().gatewaysData()->gdprUrl);
    for (const auto& [name, value] : headers) {
        request->addHeader(name, value);
    }
    request->addParameter("gdpr", answer);
    request->onData(bound(this, &GDPRResponder::onData));
    request->onError(bound(this, &GDPRResponder::onError));
    request->request(true);
}

void GDPRResponder::onData(const std::string& data) {
    try {
        const Value reply = parseJson(data);
        _success = reply["status"] == Value(1);
        if (!reply["message"].isNull()) {
            _message = reply["message"].toText();
        }
    } catch (const JsonException&) {
        _logger->error("data error {0}", {0});
    }
    onComplete.dispatch(this);
}

void GDPRResponder::onError(const std::string& message) {
    _logger->error("onError msg:{0}", {message});
    _httpErrorMessage = message;
    onComplete.dispatch(this);
}

} // namespace duzeva::game
