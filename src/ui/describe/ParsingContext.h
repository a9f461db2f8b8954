#pragma once

#include "ui/describe/StatesMap.h"

namespace duzeva::ui {

class BaseDescriptor;

/// What parsing one view model finds besides its descriptors: the state sets, the values that depend on states, and
/// the data-provided texts. Once complete, it is shared by all views of the model.
class ParsingContext final : public virtual Object {
public:
    /// The values of that property by state, made on first use.
    Ref<StatesMap> getStates(BaseDescriptor* descriptor, const std::string& propertyName);

    /// The key is the component id, "_", the property and the state suffix: "lblTitle_text_Open|".
    void addLocalization(const std::string& key, const std::string& text) { _localizationMap[key] = text; }
    const std::map<std::string, std::string>& localizationMap() const { return _localizationMap; }

    /// Ends the parsing: states that no set declares join the first set, and every `StatesMap` gets its default.
    void complete();

    /// The names of all states but the controls' internal ones, and those among them that no set declared.
    const StateNames& allStates() const { return _allStates; }
    const StateNames& missingStates() const { return _missingStates; }

    /// Each set starts in its first state, and the first set in "default". Empty while the model has declared none.
    std::vector<StateNames> parsedStates;

private:
    void calculateMissingStates();
    void realizeDefaultValues();

    StateNames _allStates;
    StateNames _missingStates;
    std::map<std::string, std::string> _localizationMap;
    /// Each with the descriptor whose property it is.
    std::vector<std::pair<Weak<BaseDescriptor>, Ref<StatesMap>>> _statesMap;
};

} // namespace duzeva::ui
