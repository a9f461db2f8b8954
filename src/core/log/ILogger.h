#pragma once

#include "runtime/Object.h"

#include <initializer_list>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>

namespace duzeva::core {

/// The values for a message's placeholders "{0}", "{1}" and so on.
using LogParams = std::initializer_list<Value>;

/// The id by which an entry can be found at the remote collector; none when the channel dropped the message.
using LogEntryId = std::optional<std::string>;

/// What a class logs through; `Logger::getLogger` makes one. Pass values as parameters rather than joining them to
/// the message, so that a dropped message costs no formatting. `cause` is any error value (see `AbstractError`).
///
///     _logger->error("Train {0} has no rail", {train->id()}, error);
class ILogger : public virtual Object {
public:
    using Position = std::source_location;

    /// Never reaches a channel, whatever its level.
    virtual void debug(std::string_view message, LogParams params = {}, const Value& cause = {},
                       Position pos = Position::current()) = 0;
    virtual LogEntryId info(std::string_view message, LogParams params = {}, const Value& cause = {},
                            Position pos = Position::current()) = 0;
    virtual LogEntryId warn(std::string_view message, LogParams params = {}, const Value& cause = {},
                            Position pos = Position::current()) = 0;
    virtual LogEntryId error(std::string_view message, LogParams params = {}, const Value& cause = {},
                             Position pos = Position::current()) = 0;
    virtual LogEntryId fatal(std::string_view message, LogParams params = {}, const Value& cause = {},
                             Position pos = Position::current()) = 0;
};

} // namespace duzeva::core
