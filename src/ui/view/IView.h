#pragma once

#include "runtime/Object.h"
#include "runtime/OrderedMap.h"

namespace duzeva::ui {

class IBaseControl;

/// The objects of a view by their ids, in the order of the model.
class ComponentsMap final : public Object, public OrderedMap<std::string, Ref<Object>> {};

/// A tree of controls that was built from a view model, with the model's states and texts.
class IView : public virtual Object {
public:
    /// The state in which a view starts, the first of its first set.
    static constexpr const char* DEFAULT_STATE_NAME = "default";

    virtual Ref<IBaseControl> root() const = 0;
    /// Empty once the view is disposed.
    virtual const ComponentsMap& componentsMap() const = 0;

    /// The component of that id; null when there is none. Throws `CastException` when it is no `T`.
    template <class T>
    Ref<T> component(std::string_view id) const {
        return cast<T>(componentsMap().get(id));
    }

    /// The current state of the first set.
    virtual std::string currentState() const = 0;
    /// Switches the set that holds the state, and ignores a name that none holds. A text that depends on the state
    /// comes back with its "%s" markers unfilled.
    virtual void setCurrentState(const std::string& state) = 0;
    /// Returns the first set to "default", without changing what `currentStates` and `isCurrentState` answer.
    virtual void changeStateToDefault() = 0;
    /// The current state of each set.
    virtual const std::vector<std::string>& currentStates() const = 0;
    virtual bool isCurrentState(std::string_view state) const = 0;
    /// All states of the model.
    virtual const std::vector<std::string>& states() const = 0;

    /// Sets the property to the text that the model gives it in the current states, with `values` in place of its "%s"
    /// markers. Where the model provides no text, the values themselves are set, joined by commas.
    virtual void updateLocalizedProperty(Object* component, const std::string& property,
                                         const std::vector<Value>& values) = 0;
    /// The same with the text of the given state, whichever states are current.
    virtual void updateLocalizedPropertyWithState(Object* component, const std::string& property,
                                                  const std::vector<Value>& values, const std::string& state) = 0;

    /// Disposes the controls.
    virtual void dispose() = 0;
};

} // namespace duzeva::ui
