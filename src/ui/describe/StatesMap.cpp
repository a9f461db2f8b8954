/*
 * Collects the values of a property by state, in the order they are added.
 */
#include "ui/describe/StatesMap.h"

#include "ui/base/UIControl.h"

namespace duzeva::ui {

StatesMap::StatesMap(std::string propertyName, const Property* property)
    : _propertyName(std::move(propertyName)), _property(property) {}

void StatesMap::add(StateNames states, DescribedValue value) {
    // Reads `states` before the next line moves them away.
    _hasInternalStates = _hasInternalStates || std::ranges::any_of(states, UIControl::isInternalState);
    _entries.push_back({std::move(states), std::move(value)});
}

} // namespace duzeva::ui
