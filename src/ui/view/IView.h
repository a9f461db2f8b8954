#pragma once

#include "runtime/Object.h"

namespace duzeva::ui {

class IBaseControl;

/// A live tree of controls, built from a view model.
class IView : public virtual Object {
public:
    virtual Ref<IBaseControl> root() const = 0;
    /// The view's controls and other objects, by id.
    virtual Ref<ValueMap> componentsMap() const = 0;

    /// The names of the states that the view model declares.
    virtual std::vector<std::string> states() const = 0;
    /// The current state of the first state set.
    virtual std::string currentState() const = 0;
    /// Switches the set that holds the state. A state that none holds changes nothing.
    virtual void setCurrentState(const std::string& state) = 0;
    /// The current state of every set.
    virtual std::vector<std::string> currentStates() const = 0;
    virtual bool isCurrentState(const std::string& state) const = 0;
    virtual void changeStateToDefault() = 0;

    /// Sets a control's property to its localized text, with `values` in place of the "%s" markers.
    virtual void updateLocalizedProperty(IBaseControl* component, const std::string& property,
                                         const std::vector<Value>& values) = 0;
    virtual void updateLocalizedPropertyWithState(IBaseControl* component, const std::string& property,
                                                  const std::vector<Value>& values, const std::string& state) = 0;

    virtual void dispose() = 0;
};

} // namespace duzeva::ui
