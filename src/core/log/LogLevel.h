#pragma once

#include <optional>
#include <string_view>

namespace duzeva::core {

/// From silent to most talkative. A channel lets through its own level and those before it.
enum class LogLevel { NONE, FATAL, ERROR, WARNING, INFO, DEBUG };

/// The level as the console, the remote collector and the configuration file spell it: "WARNING".
std::string_view tagOf(LogLevel level);
std::optional<LogLevel> logLevelOfTag(std::string_view tag);

} // namespace duzeva::core
