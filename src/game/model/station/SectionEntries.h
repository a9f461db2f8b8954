#pragma once

#include "runtime/Value.h"

#include <vector>

namespace duzeva::game {

/// The objects of a section of server data, which may be a list, a map whose names mean nothing, or null. An entry
/// that is no object logs a warning and reads as null.
std::vector<Value> entriesOf(const Value& section);

} // namespace duzeva::game
