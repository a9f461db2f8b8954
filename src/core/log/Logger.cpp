/*
 * Takes a message from a class's logger to a named channel, which drops it or builds one
 * `LogEntry`, hands that to the targets in turn and then signals its text through `onChange`.
 * Channels and targets live in two process-wide collections, so a target added once serves all
 * channels, while each channel has a level of its own. Loggers made with the same key share one
 * channel, so a change of its level takes effect for all of them at once.
 */
#include "core/log/Logger.h"

#include "core/log/ILogTarget.h"
#include "core/net/AbstractError.h"
#include "core/net/ErrorObject.h"
#include "core/time/TimeUtils.h"
#include "core/util/RandomUtil.h"
#include "runtime/Text.h"

#include <map>
#include <vector>

#include <fmt/core.h>

namespace duzeva::core {
namespace {

// The collector sorts entries by these.
constexpr const char* SERVER_LOG_TYPE = "server";
constexpr const char* CLIENT_LOG_TYPE = "flash";

// Built on first use, so that a logger can be requested while the static objects of other files
// are still being initialised.
std::map<std::string, Ref<Logger>>& loggers() {
    static std::map<std::string, Ref<Logger>> channels;
    return channels;
}

std::vector<Ref<ILogTarget>>& logTargets() {
    static std::vector<Ref<ILogTarget>> targets;
    return targets;
}

/// Logging must not fail, even for a value that has no text, such as a map that holds itself.
std::string textOf(const Value& param) {
    try {
        return param.toText();
    } catch (const std::exception& failure) {
        return fmt::format("<{}>", failure.what());
    }
}

// The code is stored before the stack is read, so a cause whose stack cannot be read keeps its
// type and code, and only the stack becomes none.
void addCause(LogEntry& entry, const Value& cause) {
    entry.logType = as<ServerError>(cause) ? SERVER_LOG_TYPE : CLIENT_LOG_TYPE;
    try {
        entry.code = AbstractError::code(cause);
        entry.stack = AbstractError::getStackTrace(cause);
    } catch (const std::exception&) {
        entry.stack = std::nullopt;
    }
}

} // namespace

/// The `ILogger` of one class: a tag and a channel. Only `Logger::getLogger` makes one.
class LoggerAdapter final : public ILogger {
public:
    /// Of a tag that contains "::", only what follows the first one is kept.
    LoggerAdapter(std::string_view tag, Logger* logger) : _tag(shortTag(tag)), _logger(logger) {}

    void debug(std::string_view message, LogParams params, const Value& cause, Position pos) override {}

    LogEntryId info(std::string_view message, LogParams params, const Value& cause, Position pos) override {
        return _logger->log(LogLevel::INFO, message, params, cause, _tag, pos);
    }

    LogEntryId warn(std::string_view message, LogParams params, const Value& cause, Position pos) override {
        return _logger->log(LogLevel::WARNING, message, params, cause, _tag, pos);
    }

    LogEntryId error(std::string_view message, LogParams params, const Value& cause, Position pos) override {
        return _logger->log(LogLevel::ERROR, message, params, cause, _tag, pos);
    }

    LogEntryId fatal(std::string_view message, LogParams params, const Value& cause, Position pos) override {
        return _logger->log(LogLevel::FATAL, message, params, cause, _tag, pos);
    }

private:
    static std::string_view shortTag(std::string_view tag) {
        constexpr std::string_view SEPARATOR = "::";
        const std::size_t found = tag.find(SEPARATOR);
        return found == std::string_view::npos ? tag : tag.substr(found + SEPARATOR.size());
    }

    std::string _tag;
    Ref<Logger> _logger;
};

Ref<ILogger> Logger::getLogger(std::string_view tag, std::string_view key) {
    return make<LoggerAdapter>(tag, getInstance(key));
}

Ref<ILogger> Logger::getLogger(const Class& clazz, std::string_view key) {
    return getLogger(clazz.path(), key);
}

Ref<Logger> Logger::getInstance(std::string_view key) {
    // For a new key, the lookup itself inserts a null reference, which the lines below fill
    // through `channel`.
    Ref<Logger>& channel = loggers()[std::string(key)];
    if (!channel) {
        channel = make<Logger>(key);
    }
    return channel;
}

void Logger::addLogTarget(ILogTarget* target) {
    logTargets().emplace_back(target);
}

// Channels are reset in place and stay in the map, because loggers hold references to them and
// would otherwise write to channels that `getInstance` no longer returns.
void Logger::reset() {
    logTargets().clear();
    for (const auto& [name, channel] : loggers()) {
        channel->setLogLevel(DEFAULT_LEVEL);
        channel->onChange.removeAll();
    }
}

std::string Logger::parseMessage(std::string_view message, LogParams params) {
    std::string result(message);
    int index = 0;
    for (const Value& param : params) {
        // The doubled braces are fmt's escapes, so index 0 searches for "{0}". Each pass runs over
        // the text filled so far: a first parameter whose text is "{1}" is itself replaced by the
        // second.
        result = text::replaceAll(result, fmt::format("{{{}}}", index++), textOf(param));
    }
    return result;
}

Logger::Logger(std::string_view name) : _name(name) {}

LogEntryId Logger::log(LogLevel level, std::string_view message, LogParams params, const Value& cause,
                       std::optional<std::string_view> tag, ILogger::Position pos) {
    // A higher number is more talkative: at WARNING (3), INFO (4) is dropped and ERROR (2) passes.
    if (levelValue(level) > levelValue(_logLevel)) {
        return std::nullopt;
    }
    const std::string text = parseMessage(message, params);
    LogEntry entry{.name = _name,
                   .timeStamp = TimeUtils::getNowTime(),
                   .logLevel = level,
                   .message = tag ? fmt::format("[{}] {}", *tag, text) : text,
                   .uuid = RandomUtil::generateRandomIntHex(),
                   .pos = PosInfos::of(pos)};
    if (!cause.isNull()) {
        addCause(entry, cause);
    }
    // Iterates over a copy, so that a target may add or clear targets while it logs without
    // invalidating the loop.
    for (const Ref<ILogTarget>& target : std::vector(logTargets())) {
        target->log(entry);
    }
    onChange.dispatch(entry.message);
    return entry.uuid;
}

} // namespace duzeva::core
