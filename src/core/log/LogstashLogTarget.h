#pragma once

#include "core/log/ILogTarget.h"

namespace duzeva::core {

/// Posts log entries to the remote collector, each as one JSON object. A post that fails is lost without a word.
class LogstashLogTarget final : public ILogTarget {
public:
    /// Null when `url` is empty: there is no collector then. The capabilities must be installed.
    static Ref<LogstashLogTarget> create(const std::string& url, const std::string& project,
                                         const std::string& clientVersion);

    LogstashLogTarget(const std::string& url, const std::string& project, std::string clientVersion);

    /// Ignores an absent text.
    void setDeviceInfo(const std::optional<std::string>& deviceInfo);
    void setPlayerId(const std::string& playerId);

    /// Leaves out debug entries, and repeats of one description after the twentieth in a row.
    void log(const LogEntry& entry) override;

private:
    static constexpr int MAX_REPEATS = 20;

    bool admit(const std::string& description);

    std::string _url;
    std::string _playerId = "NOT_LOGGED";
    std::string _clientVersion;
    std::string _flashVersion;
    std::string _deviceInfo;
    std::optional<std::string> _lastDescription;
    int _descriptionCount = 0;
};

} // namespace duzeva::core
