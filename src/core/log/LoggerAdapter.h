#pragma once

#include "core/log/ILogger.h"

namespace duzeva::core {

class Logger;

/// The `ILogger` of one class: a tag and a channel.
class LoggerAdapter final : public ILogger {
public:
    /// Of a tag that contains "::", only what follows the first one is kept.
    LoggerAdapter(std::string_view tag, Logger* logger);

    void debug(std::string_view message, LogParams params, const Value& cause, Position pos) override {}
    LogEntryId info(std::string_view message, LogParams params, const Value& cause, Position pos) override;
    LogEntryId warn(std::string_view message, LogParams params, const Value& cause, Position pos) override;
    LogEntryId error(std::string_view message, LogParams params, const Value& cause, Position pos) override;
    LogEntryId fatal(std::string_view message, LogParams params, const Value& cause, Position pos) override;

private:
    std::string _tag;
    Ref<Logger> _logger;
};

} // namespace duzeva::core
