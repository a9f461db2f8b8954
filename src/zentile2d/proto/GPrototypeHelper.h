#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace duzeva {
class Class;
}

namespace duzeva::zentile {

/// An enumeration whose constants prototypes name as texts.
struct GPrototypeEnum {
    std::string type;
    std::span<const std::string_view> names;
};

/// The lists of the engine's prototypable classes and enumerations, which the prototype factory registers on first use.
/// The game adds its own through `GPrototypeFactory::registerClass`.
class GPrototypeHelper {
public:
    static std::vector<GPrototypeEnum> engineEnums();
    /// In the order of registration.
    static std::vector<const Class*> engineClasses();
};

} // namespace duzeva::zentile
