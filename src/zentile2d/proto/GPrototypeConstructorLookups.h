#pragma once

#include "runtime/Value.h"

#include <string_view>
#include <vector>

namespace duzeva::zentile {

/// The arguments that objects are constructed with, by prototype name as written. A class that has an entry must
/// describe a `constructor` with that many parameters; all others need a default constructor.
class GPrototypeConstructorLookups {
public:
    static std::vector<Value> getArguments(std::string_view name);
};

} // namespace duzeva::zentile
