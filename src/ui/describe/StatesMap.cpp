#include "ui/describe/StatesMap.h"

#include "ui/base/UIControl.h"
#include "ui/describe/BaseDescriptor.h"

namespace duzeva::ui {

StatesMap::StatesMap(BaseDescriptor* descriptor, std::string propertyName)
    : _descriptor(descriptor),
      _propertyName(std::move(propertyName)),
      _property(descriptor->findSetter(_propertyName)) {}

void StatesMap::add(StateNames states, DescribedValue value) {
    _hasInternalStates = _hasInternalStates || std::ranges::any_of(states, UIControl::isInternalState);
    _entries.push_back({std::move(states), std::move(value)});
}

void StatesMap::realizeDefaultValue() {
    const DescribedValue* plain = _descriptor->findValue(_propertyName);
    _defaultValue = plain ? *plain : DescribedValue();
}

} // namespace duzeva::ui
