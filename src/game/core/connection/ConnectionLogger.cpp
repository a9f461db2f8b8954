/*
 * Forwards each message unchanged to a logger made once, in the constructor, from the connection's
 * name and the shared channel.
 */
#include "game/core/connection/ConnectionLogger.h"

#include "core/log/Logger.h"

namespace duzeva::game {

ConnectionLogger::ConnectionLogger(std::string_view name) : _logger(core::Logger::getLogger(name, CHANNEL)) {}

// The position is handed on explicitly; left to its default, it would name this line instead of
// the caller's.
void ConnectionLogger::error(std::string_view message, core::LogParams params, const Value& cause, Position pos) {
    _logger->error(message, params, cause, pos);
}

void ConnectionLogger::warn(std::string_view message, core::LogParams params, const Value& cause, Position pos) {
    _logger->warn(message, params, cause, pos);
}

void ConnectionLogger::info(std::string_view message, core::LogParams params, const Value& cause, Position pos) {
    _logger->info(message, params, cause, pos);
}

} // namespace duzeva::game
