/*
 * Converts between a level and its tag through one table that is indexed by the level's number.
 */
#include "core/log/LogLevel.h"

#include "core/util/ArrayUtils.h"

#include <array>

namespace duzeva::core {
namespace {

// Must keep the order of `LogLevel`, since a tag's position is its level.
constexpr std::array<std::string_view, 6> TAGS = {"NONE", "FATAL", "ERROR", "WARNING", "INFO", "DEBUG"};

} // namespace

std::string_view tagOf(LogLevel level) {
    return TAGS.at(static_cast<std::size_t>(level));
}

std::optional<LogLevel> logLevelOfTag(std::string_view tag) {
    const int index = ArrayUtils::indexOf(TAGS, tag);
    return index < 0 ? std::nullopt : std::optional(static_cast<LogLevel>(index));
}

} // namespace duzeva::core
