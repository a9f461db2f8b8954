#pragma once

#include "runtime/Exception.h"
#include "runtime/Value.h"

namespace duzeva {

// The writer, `toJson`, lives with `Value`, whose lists and maps are written as JSON when they are made text.

/// Reads JSON, keeping the order of keys. Broken text, invalid UTF-8 and absurd nesting throw `JsonException`.
Value parseJson(std::string_view text);

} // namespace duzeva
