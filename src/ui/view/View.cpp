/*
 * Runs one instance of a view model: it tracks the current state of each state set, passes changes
 * to the state machine, and writes localized texts to the controls. The state sets and texts are
 * read from the shared `ParsingContext`, while the current states belong to the view. Those states
 * also decide which variant of a text `localize` picks.
 */
#include "ui/view/View.h"

#include "runtime/Text.h"
#include "ui/describe/ParsingContext.h"
#include "ui/describe/UISerializer.h"
#include "ui/state/UIStateMachine.h"
#include "ui/util/UIHelpers.h"

namespace duzeva::ui {

namespace {

std::string joined(const std::vector<Value>& values) {
    std::vector<std::string> texts;
    for (const Value& value : values) {
        texts.push_back(value.toText());
    }
    return text::join(texts, ",");
}

} // namespace

View::View(IBaseControl* root, ComponentsMap* components, UIStateMachine* stateMachine, ParsingContext* model)
    : _root(root),
      _componentsMap(components),
      _stateMachine(stateMachine),
      _model(model),
      _nonDefaultStates(model->parsedStates.size()) {
    // `_currentStates` and `_nonDefaultStates` run parallel to the state sets, with one entry for
    // each. Every set starts in its first state, so no set may be empty.
    for (const StateNames& set : model->parsedStates) {
        _currentStates.push_back(set.front());
    }
}

const std::vector<std::string>& View::states() const {
    return _model->allStates();
}

const std::vector<std::vector<std::string>>& View::parsedStates() const {
    return _model->parsedStates;
}

void View::setCurrentState(const std::string& state) {
    const auto& sets = parsedStates();
    // A state is found by name in the first set that holds it. A name that no set holds is
    // ignored.
    const auto set = std::ranges::find_if(
        sets, [&](const StateNames& names) { return std::ranges::find(names, state) != names.end(); });
    if (set == sets.end()) {
        return;
    }
    // Only the first set drives `_currentState`, and setting the state it already has ends here.
    // For the later sets the state machine is told even when nothing changes.
    if (set == sets.begin()) {
        if (_currentState == state) {
            return;
        }
        _currentState = state;
    }

    const auto index = static_cast<std::size_t>(set - sets.begin());
    _currentStates[index] = state;
    // With the sets {default, open} and {red, blue}, "blue" has index 1: `_currentStates` becomes
    // {default, blue} and the second entry here becomes "blue". Going back to "red" empties that
    // entry, so the state no longer adds to the text keys.
    _nonDefaultStates[index] = state == set->front() ? std::nullopt : std::optional(state);
    if (_stateMachine) {
        _stateMachine->setState(state);
    }
}

void View::changeStateToDefault() {
    _currentState = DEFAULT_STATE_NAME;
    if (_stateMachine) {
        _stateMachine->setState(DEFAULT_STATE_NAME);
    }
}

bool View::isCurrentState(std::string_view state) const {
    return std::find(_currentStates.begin(), _currentStates.end(), state) != _currentStates.end();
}

void View::updateLocalizedProperty(Object* component, const std::string& property, const std::vector<Value>& values) {
    localize(component, property, values, _nonDefaultStates);
}

void View::updateLocalizedPropertyWithState(Object* component, const std::string& property,
                                            const std::vector<Value>& values, const std::string& state) {
    // The given state is looked up as a list of one, whatever states the view is in.
    localize(component, property, values, UISerializer::StatesBySet{state});
}

std::optional<std::string> View::findId(const Object* component) const {
    // The map leads from id to control, so the way back is a search that compares the controls by
    // identity.
    for (const auto& [id, candidate] : *_componentsMap) {
        if (candidate == component) {
            return id;
        }
    }
    return std::nullopt;
}

/// Tries the text for all of the states, then leaves them out one by one from the last, as the earlier sets rank
/// higher.
void View::localize(Object* component, const std::string& property, const std::vector<Value>& values,
                    std::span<const std::optional<std::string>> states) const {
    const auto& texts = _model->localizationMap();
    const std::string baseKey = text::orNull(findId(component)) + "_" + property;
    // The loop includes `states.size()` itself, so the last try uses an empty list of states. With
    // two sets the tries are both states, the first alone, and then none.
    for (std::size_t leftOut = 0; leftOut <= states.size(); ++leftOut) {
        const auto found = texts.find(baseKey + UISerializer::getStateSuffix(states.first(states.size() - leftOut)));
        if (found != texts.end()) {
            writeProperty(component, property, LocalizationUtil::replaceSpecials(found->second, values));
            return;
        }
    }
    // No key had a text, so the values themselves are shown: 3 and 7 give "3,7".
    writeProperty(component, property, joined(values));
}

void View::dispose() {
    if (_root) {
        _root->dispose();
    }
    // The map is emptied but kept, so `componentsMap()` still has something to return.
    _componentsMap->clear();
    // The machine's member is null from here on. Later state changes skip it, and a second call
    // does not dispose it again.
    if (const Ref machine = std::exchange(_stateMachine, nullptr)) {
        machine->dispose();
    }
}

} // namespace duzeva::ui
