#pragma once

#include "runtime/Object.h"
#include "runtime/Value.h"

#include <optional>
#include <source_location>
#include <string_view>
#include <vector>

namespace duzeva::billing {

/// What the purchase layer logs through, so that it needs nothing of the game's logging.
class ILogger : public virtual Object {
public:
    /// `params` fill the placeholders "{0}", "{1}" and so on.
    virtual void debug(std::string_view message, const std::optional<std::vector<Value>>& params = std::nullopt,
                       const Value& cause = {}, const std::optional<std::source_location>& position = std::nullopt) = 0;
};

/// Writes each message as one ordinary line of the host's console, tagged with a class name.
class TraceLogger final : public ILogger {
public:
    explicit TraceLogger(std::string className) : _className(std::move(className)) {}

    void debug(std::string_view message, const std::optional<std::vector<Value>>& params = std::nullopt,
               const Value& cause = {}, const std::optional<std::source_location>& position = std::nullopt) override;

    /// Fills "{i}" with the text of `params[i]`, one index after the other, so a value put in for "{0}" that holds
    /// "{1}" is filled in turn. Placeholders without a value stay.
    static std::string parseMessage(std::string_view message, const std::optional<std::vector<Value>>& params);

private:
    std::string _className;
};

} // namespace duzeva::billing
