#pragma once

#include "core/net/IRequestMessage.h"
#include "runtime/OrderedMap.h"

namespace duzeva::core {

/// A message as the texts that are posted, fixed at the moment when this is made.
class RequestVariables {
public:
    using Map = OrderedMap<std::string, std::optional<std::string>>;

    /// The variable that carries the message's action.
    static constexpr const char* ACTION = "a";
    /// The variable that carries a task collection, and is what a request's signature covers.
    static constexpr const char* TASKS = "tasks";

    explicit RequestVariables(const IRequestMessage& message);

    void setData(const std::string& name, std::optional<std::string> value) { _data.set(name, std::move(value)); }
    std::optional<std::string> getData(const std::string& name) const { return _data.get(name); }
    const Map& data() const { return _data; }

private:
    Map _data;
};

} // namespace duzeva::core
