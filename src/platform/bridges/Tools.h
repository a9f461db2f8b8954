#pragma once

#include "runtime/Value.h"

#include <optional>
#include <string>
#include <vector>

namespace duzeva::platform {

/// Turns the game's untyped lists into the string lists that the native SDKs take.
class Tools final {
public:
    /// Item i is the text form of item i of the list, and a null item stays absent. Null gives an empty array;
    /// any other value that is not a list throws.
    static std::vector<std::optional<std::string>> nativeArrayFromArray(const Value& array);
    /// The strings in the same order. Absent ones are left out, since no SDK call takes them.
    static std::vector<std::string> enumerableFromNativeArray(const std::vector<std::optional<std::string>>& array);
    static std::vector<std::string> enumerableFromArray(const Value& array);
};

} // namespace duzeva::platform
