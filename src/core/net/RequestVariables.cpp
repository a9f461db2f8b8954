#include "core/net/RequestVariables.h"

namespace duzeva::core {

RequestVariables::RequestVariables(const IRequestMessage& message) {
    const Value variables = message.variables();
    for (const auto& [name, value] : variables.entries()) {
        setData(name, value.isNull() ? std::nullopt : std::optional(value.toText()));
    }
    if (const std::string action = message.action(); !action.empty()) {
        setData(ACTION, action);
    }
}

} // namespace duzeva::core
