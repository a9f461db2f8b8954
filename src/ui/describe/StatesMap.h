#pragma once

#include "ui/state/ZStateMachine.h"

namespace duzeva::ui {

enum class PropertyValueType {
    PRIMITIVE,  ///< Given as it is to every view.
    DESCRIPTOR, ///< A `BaseDescriptor`, which makes a new object for every view.
    REFERENCE,  ///< The id of another component of the same view.
};

/// A property's value as a description gives it.
struct DescribedValue {
    Value value;
    PropertyValueType type = PropertyValueType::PRIMITIVE;
};

/// The values that one property of one descriptor takes in particular states.
class StatesMap final : public virtual Object {
public:
    struct Entry {
        StateNames states;
        DescribedValue value;
    };

    /// `property` is the setter of that name of the described class, or null.
    StatesMap(std::string propertyName, const Property* property);

    void add(StateNames states, DescribedValue value);
    /// `plain`, the descriptor's first plain value of the property, becomes the default. Without one the default is
    /// null.
    void realizeDefaultValue(const DescribedValue* plain) { _defaultValue = plain ? *plain : DescribedValue(); }

    const std::string& propertyName() const { return _propertyName; }
    /// The setter, when the descriptor's class has one of that name.
    const Property* property() const { return _property; }
    const std::vector<Entry>& entries() const { return _entries; }
    const DescribedValue& defaultValue() const { return _defaultValue; }
    /// Whether an entry names "disabled", "selected" or "mouseOver".
    bool hasInternalStates() const { return _hasInternalStates; }

private:
    std::string _propertyName;
    const Property* _property;
    std::vector<Entry> _entries;
    DescribedValue _defaultValue;
    bool _hasInternalStates = false;
};

} // namespace duzeva::ui
