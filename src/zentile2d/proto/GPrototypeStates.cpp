/*
 * Stores member values under state names during binding and writes them to the object when a state
 * is applied. The values are already resolved, so applying a state again reuses the same nested
 * objects.
 */
#include "zentile2d/proto/GPrototypeStates.h"

#include "runtime/Text.h"
#include "zentile2d/transitions/GTransitionManager.h"

namespace duzeva::zentile {

void GPropertyState::bind(Object* instance) const {
    if (const auto transition = GTransitionManager::getTransition(z2d_transition)) {
        transition->apply(instance, z2d_name, z2d_value);
    } else {
        writeProperty(instance, z2d_name, z2d_value);
    }
}

void GPrototypeStates::setProperty(const std::string& member, const Value& value, int extras, const std::string& states,
                                   const std::string& transition) {
    // "over-down" stores the value under both states, creating each on first use.
    for (const std::string& state : text::split(states, "-")) {
        z2d_states[state].set(member, {member, value, extras, transition});
    }
}

const GPrototypeStates::State* GPrototypeStates::getState(std::string_view name) const {
    const auto found = z2d_states.find(name);
    return found == z2d_states.end() ? nullptr : &found->second;
}

bool GPrototypeStates::applyState(Object* instance, std::string_view name) const {
    // The fallback replaces the whole state; members missing from an existing state are not filled
    // in from "na".
    const State* state = hasState(name) ? getState(name) : getState("na");
    if (!state) {
        return false;
    }
    for (const GPropertyState& entry : state->values()) {
        entry.bind(instance);
    }
    return true;
}

} // namespace duzeva::zentile
