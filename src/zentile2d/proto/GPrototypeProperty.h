#pragma once

#include "zentile2d/proto/IGPrototypable.h"

#include <string>

namespace duzeva::zentile {

/// One value of a prototype: a plain value, a reference text, a nested prototype or the name of an engine parameter.
class GPrototypeProperty final : public virtual Object {
public:
    GPrototypeProperty(std::string name, std::string type, int extras);

    /// Stores what a live object's member holds.
    void setDynamicValue(const Value& memberValue);

    /// Stores a text as the member's type; one that begins with "$" names an engine parameter.
    void setStringValue(const std::string& text);

    /// The text as a value of the member's type.
    Value getRealValue(const std::string& text);

    /// Records the value in the object's states, and writes the member now if one of them is "default".
    void bind(IGPrototypable* instance);

    /// "member", "member.state", "member.state-state" or "member.states.transition".
    std::string name;
    Value value;
    /// The described property's type name.
    std::string type;
    /// See `GPrototypeExtras`.
    int extras;
    bool isParameter = false;
    /// An enumeration value is held by its name.
    bool isEnum = false;

private:
    bool isReference() const { return (extras & GPrototypeExtras::REFERENCE) != 0; }
    bool isList() const { return type.starts_with("Array"); }
    bool isConstantOfType(const std::string& constant) const;
    Value resolve();
};

} // namespace duzeva::zentile
