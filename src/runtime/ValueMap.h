#pragma once

#include "runtime/Object.h"
#include "runtime/OrderedMap.h"

namespace duzeva {

/// The shared map behind a `Value`. Most code reaches it through `Value::set` and `Value::operator[]`.
class ValueMap final : public Object, public OrderedMap<std::string, Value> {};

} // namespace duzeva
