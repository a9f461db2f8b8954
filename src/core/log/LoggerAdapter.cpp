/*
 * Binds a tag to a channel: each method that logs only adds its level and passes the call on to
 * `Logger::log`, which decides whether the entry is kept. The caller's position must go along,
 * since the default of `log` would name this file instead.
 */
#include "core/log/LoggerAdapter.h"

#include "core/log/Logger.h"

namespace duzeva::core {
namespace {

std::string_view shortTag(std::string_view tag) {
    constexpr std::string_view SEPARATOR = "::";
    // Searches from the front, so "game::map::Depot" becomes "map::Depot", and a dotted path stays
    // whole.
    const std::size_t found = tag.find(SEPARATOR);
    return found == std::string_view::npos ? tag : tag.substr(found + SEPARATOR.size());
}

} // namespace

LoggerAdapter::LoggerAdapter(std::string_view tag, Logger* logger) : _tag(shortTag(tag)), _logger(logger) {}

LogEntryId LoggerAdapter::info(std::string_view message, LogParams params, const Value& cause, Position pos) {
    return _logger->log(LogLevel::INFO, message, params, cause, _tag, pos);
}

LogEntryId LoggerAdapter::warn(std::string_view message, LogParams params, const Value& cause, Position pos) {
    return _logger->log(LogLevel::WARNING, message, params, cause, _tag, pos);
}

LogEntryId LoggerAdapter::error(std::string_view message, LogParams params, const Value& cause, Position pos) {
    return _logger->log(LogLevel::ERROR, message, params, cause, _tag, pos);
}

LogEntryId LoggerAdapter::fatal(std::string_view message, LogParams params, const Value& cause, Position pos) {
    return _logger->log(LogLevel::FATAL, message, params, cause, _tag, pos);
}

} // namespace duzeva::core
