#pragma once

#include "runtime/Exception.h"
#include "runtime/Value.h"

namespace duzeva {

/// Text that is not JSON, or a value that cannot be written as JSON. The message never quotes the text, which may
/// hold a secret.
class JsonException : public Exception {
public:
    using Exception::Exception;
};

/// Reads JSON, keeping the order of keys. Broken text, invalid UTF-8 and absurd nesting throw `JsonException`.
Value parseJson(std::string_view text);

/// Writes JSON: compact, or one entry a line when `indent` is given. Whole doubles are written without a fraction,
/// NaN and the infinities as null, and objects as their `toString`.
std::string toJson(const Value& value, std::optional<int> indent = {});

} // namespace duzeva
