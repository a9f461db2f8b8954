/*
 * Turns each admitted entry into a JSON object and posts it, in a request of its own, to an
 * address fixed at construction. The entry's fields are joined by the client's details, of which
 * the setters replace the player and the device for later posts. `admit` keeps a long run of equal
 * descriptions from being posted in full.
 */
#include "core/log/LogstashLogTarget.h"

#include "core/net/ServerHttpRequest.h"
#include "core/platform/Capabilities.h"
#include "runtime/Json.h"

namespace duzeva::core {

Ref<LogstashLogTarget> LogstashLogTarget::create(const std::string& url, const std::string& project,
                                                 const std::string& clientVersion) {
    if (url.empty()) {
        return nullptr;
    }
    return make<LogstashLogTarget>(url, project, clientVersion);
}

// The operating system serves as the device info until `setDeviceInfo` brings a text.
LogstashLogTarget::LogstashLogTarget(const std::string& url, const std::string& project, std::string clientVersion)
    : _url(url + "?PROJECT=" + project + "&TYPE=client_error"),
      _clientVersion(std::move(clientVersion)),
      _flashVersion(Capabilities::instance()->version()),
      _deviceInfo(Capabilities::instance()->os()) {}

void LogstashLogTarget::setDeviceInfo(const std::optional<std::string>& deviceInfo) {
    if (deviceInfo) {
        _deviceInfo = *deviceInfo;
    }
}

void LogstashLogTarget::setPlayerId(const std::string& playerId) {
    _playerId = "PID_" + playerId;
}

void LogstashLogTarget::log(const LogEntry& entry) {
    if (entry.logLevel == LogLevel::DEBUG) {
        return;
    }
    const std::optional<std::string> position = PosInfosUtil::nice(entry.pos);
    // The position is part of the description, so `admit` counts the same message from two places
    // as two descriptions.
    const std::string description = position ? entry.message + "\n" + *position : entry.message;
    if (!admit(description)) {
        return;
    }
    const auto request = make<ServerHttpRequest>(_url);
    request->setPostData(toJson(Value::map({
        {"playerId", _playerId},
        {"clientVersion", _clientVersion},
        {"flashVersion", _flashVersion},
        {"deviceInfo", _deviceInfo},
        {"deviceId", nullptr},
        {"code", entry.code},
        {"description", description},
        {"stack", entry.stack},
        {"loggedFrom", "mobile"},
        {"logLevelString", tagOf(entry.logLevel)},
        {"uuid", entry.uuid},
        {"logType", entry.logType},
    })));
    request->request(true);
}

bool LogstashLogTarget::admit(const std::string& description) {
    if (description != _lastDescription) {
        _lastDescription = description;
        _descriptionCount = 0;
    }
    // The count rises only on admission, so 20 equal descriptions in a row pass and the 21st is
    // held back. Two that alternate start a new run each time and are never held back.
    if (_descriptionCount >= MAX_REPEATS) {
        return false;
    }
    ++_descriptionCount;
    return true;
}

} // namespace duzeva::core
