#pragma once

#include "core/log/ILogger.h"
#include "core/log/LogLevel.h"
#include "core/signals/Signal.h"

namespace duzeva::core {

class ILogTarget;

/// A named log channel: it drops the messages above its level, and hands the rest to every target. Channels and
/// targets last as long as the process.
class Logger final : public virtual Object {
public:
    static constexpr const char* DEFAULT_CHANNEL = "default";

    /// A new logger that puts `tag`, or the class's dotted path, in front of its messages.
    static Ref<ILogger> getLogger(std::string_view tag, std::string_view key = DEFAULT_CHANNEL);
    static Ref<ILogger> getLogger(const Class& clazz, std::string_view key = DEFAULT_CHANNEL);

    /// The channel of that name, which starts at the level `WARNING`.
    static Ref<Logger> getInstance(std::string_view key = DEFAULT_CHANNEL);

    static void addLogTarget(ILogTarget* target);

    /// Drops all targets and puts every channel back as it started. For tests.
    static void reset();

    static int levelValue(LogLevel level) { return static_cast<int>(level); }

    /// Fills "{0}", "{1}" and so on, in that order. A placeholder without a parameter stays as it is.
    static std::string parseMessage(std::string_view message, LogParams params);

    explicit Logger(std::string_view name);

    const std::string& name() const { return _name; }
    LogLevel logLevel() const { return _logLevel; }
    void setLogLevel(LogLevel level) { _logLevel = level; }

    LogEntryId log(LogLevel level, std::string_view message, LogParams params = {}, const Value& cause = {},
                   std::optional<std::string_view> tag = {}, ILogger::Position pos = ILogger::Position::current());

    /// Carries the text of every entry that passed the level.
    Signal1<std::string> onChange;

private:
    static constexpr LogLevel DEFAULT_LEVEL = LogLevel::WARNING;

    std::string _name;
    LogLevel _logLevel = DEFAULT_LEVEL;
};

} // namespace duzeva::core
