#pragma once

#include "ui/base/IBaseControl.h"
#include "ui/view/IView.h"

namespace duzeva::ui {

class ParsingContext;
class UIStateMachine;

/// The entries of a model's "config" node.
using ViewConfig = std::map<std::string, std::string>;

/// One instance of a view model, as `UIFactory::generateView` gives it. It owns its controls and its current states,
/// and shares the state sets and the texts with the other views of the model.
class View final : public virtual IView {
public:
    View(IBaseControl* root, ComponentsMap* components, UIStateMachine* stateMachine, ParsingContext* model);

    Ref<IBaseControl> root() const override { return _root; }
    const ComponentsMap& componentsMap() const override { return *_componentsMap; }

    std::string currentState() const override { return _currentState; }
    void setCurrentState(const std::string& state) override;
    void changeStateToDefault() override;
    const std::vector<std::string>& currentStates() const override { return _currentStates; }
    bool isCurrentState(std::string_view state) const override;
    const std::vector<std::string>& states() const override;
    /// The state sets; the first begins with "default".
    const std::vector<std::vector<std::string>>& parsedStates() const;

    void updateLocalizedProperty(Object* component, const std::string& property,
                                 const std::vector<Value>& values) override;
    void updateLocalizedPropertyWithState(Object* component, const std::string& property,
                                          const std::vector<Value>& values, const std::string& state) override;

    void dispose() override;

    /// This view's own copy; absent when the model has no config.
    std::optional<ViewConfig> config;

private:
    std::optional<std::string> findId(const Object* component) const;
    void localize(Object* component, const std::string& property, const std::vector<Value>& values,
                  std::span<const std::optional<std::string>> states) const;

    Ref<IBaseControl> _root;
    Ref<ComponentsMap> _componentsMap;
    Ref<UIStateMachine> _stateMachine;
    Ref<ParsingContext> _model;
    std::string _currentState = DEFAULT_STATE_NAME;
    std::vector<std::string> _currentStates;
    /// For each set, its current state unless that is its first one.
    std::vector<std::optional<std::string>> _nonDefaultStates;
};

} // namespace duzeva::ui
