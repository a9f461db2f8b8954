#pragma once

#include "runtime/Object.h"
#include "runtime/OrderedMap.h"

#include <string>

namespace duzeva::zentile {

/// The engine's named parameters, which a prototype property refers to as "$name".
class GParameters final : public virtual Object {
public:
    /// True also for a parameter whose value is null.
    bool hasParameter(std::string_view name) const { return z2d_parameters.contains(name); }

    /// Null when there is none.
    Value getParameter(std::string_view name) const { return z2d_parameters.get(name); }

    OrderedMap<std::string, Value> z2d_parameters;
};

} // namespace duzeva::zentile
