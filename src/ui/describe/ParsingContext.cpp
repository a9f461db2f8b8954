/*
 * Gathers the states that a view's properties use while it is parsed, then completes the declared
 * state sets and the default values.
 */
#include "ui/describe/ParsingContext.h"

#include "ui/base/UIControl.h"
#include "ui/describe/BaseDescriptor.h"
#include "ui/view/IView.h"

namespace duzeva::ui {

// One map per property of a descriptor, so repeated calls add to the same one. It is also listed
// here for complete.
Ref<StatesMap> ParsingContext::getStates(BaseDescriptor* descriptor, const std::string& propertyName) {
    for (const auto& states : descriptor->allStates) {
        if (states->propertyName() == propertyName) {
            return states;
        }
    }
    const Ref states = make<StatesMap>(propertyName, descriptor->findSetter(propertyName));
    descriptor->allStates.push_back(states);
    _statesMap.emplace_back(descriptor, states);
    return states;
}

void ParsingContext::complete() {
    calculateMissingStates();
    if (parsedStates.empty()) {
        parsedStates.push_back({IView::DEFAULT_STATE_NAME});
    }
    // Undeclared states join the first set: with {a, b} declared and c used by a property, it
    // becomes {a, b, c}.
    parsedStates.front().insert(parsedStates.front().end(), _missingStates.begin(), _missingStates.end());
    realizeDefaultValues();
}

void ParsingContext::calculateMissingStates() {
    _allStates.clear();
    const auto addNew = [this](const StateNames& names) {
        for (const std::string& name : names) {
            if (!UIControl::isInternalState(name) && std::ranges::find(_allStates, name) == _allStates.end()) {
                _allStates.push_back(name);
            }
        }
    };
    // Declared names go in first, so everything past declaredCount is missing. Internal states are
    // left out.
    for (const StateNames& set : parsedStates) {
        addNew(set);
    }
    const auto declaredCount = std::ssize(_allStates);
    for (const auto& [descriptor, states] : _statesMap) {
        for (const StatesMap::Entry& entry : states->entries()) {
            addNew(entry.states);
        }
    }
    _missingStates.assign(_allStates.begin() + declaredCount, _allStates.end());
}

// Runs at the end, since a plain value may be parsed after the states of its property.
void ParsingContext::realizeDefaultValues() {
    for (const auto& [descriptor, states] : _statesMap) {
        states->realizeDefaultValue(descriptor->findValue(states->propertyName()));
    }
}

} // namespace duzeva::ui
