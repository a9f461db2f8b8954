#pragma once

#include "runtime/Object.h"
#include "runtime/OrderedMap.h"

#include <map>
#include <optional>
#include <string>

namespace duzeva::zentile {

/// The value that one member takes in one state.
struct GPropertyState {
    /// Writes the member, through the transition if one of that id is registered.
    void bind(Object* instance) const;

    std::string z2d_name;
    Value z2d_value;
    int z2d_extras = 0;
    std::string z2d_transition;
};

/// The member values of one object's named states, as its prototypes gave them.
class GPrototypeStates final : public virtual Object {
public:
    static constexpr const char* DEFAULT_STATE = "default";

    /// By member name.
    using State = OrderedMap<std::string, GPropertyState>;

    /// `states` is one name or several joined by "-".
    void setProperty(const std::string& member, const Value& value, int extras,
                     const std::string& states = DEFAULT_STATE, const std::string& transition = {});

    /// Null when there is no such state.
    const State* getState(std::string_view name = DEFAULT_STATE) const;
    bool hasState(std::string_view name) const { return z2d_states.contains(name); }

    /// Writes the values of that state into the object, or those of the state "na" when there is no such state.
    /// False when there is neither.
    bool applyState(Object* instance, std::string_view name) const;

private:
    std::map<std::string, State, std::less<>> z2d_states;
};

} // namespace duzeva::zentile
