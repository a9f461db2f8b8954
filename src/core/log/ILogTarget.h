#pragma once

#include "core/log/LogLevel.h"
#include "core/log/PosInfos.h"
#include "runtime/Object.h"

namespace duzeva::core {

/// A message that passed its channel's level.
struct LogEntry {
    /// The cause's error code.
    int code = 0;
    /// The channel.
    std::string name;
    /// Milliseconds since 1970-01-01 00:00 UTC.
    double timeStamp = 0;
    LogLevel logLevel = LogLevel::NONE;
    /// With its tag, and its placeholders filled.
    std::string message;
    /// The cause's stack text. Empty without a cause, and none when the cause has no stack.
    std::optional<std::string> stack = "";
    std::string uuid;
    /// What kind of cause there was, if any.
    std::optional<std::string> logType;
    std::optional<PosInfos> pos;
};

/// An output for the entries of all channels.
class ILogTarget : public virtual Object {
public:
    virtual void log(const LogEntry& entry) = 0;
};

} // namespace duzeva::core
