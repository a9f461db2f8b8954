/*
 * Moves between states by looking up the current state and the action it raised. Setup and `run`
 * are refused while a state is current, so the transition table stays fixed during a run. A move
 * stops listening to the old state, exits it, then listens to the new one and enters it.
 */
#include "game/core/fsm/FSM.h"

#include <algorithm>

namespace duzeva::game {

FSM& FSM::addStates(const std::vector<Ref<IState>>& states) {
    requireStopped();
    for (const Ref<IState>& state : states) {
        if (!state) {
            throw Exception("Invalid states!");
        }
        _states.push_back(state);
    }
    return *this;
}

FSM& FSM::setStartState(IState* state) {
    requireStopped();
    requireKnown(state);
    _startState = state;
    return *this;
}

FSM& FSM::addTransition(IState* fromState, const std::string& action, IState* toState) {
    requireStopped();
    if (toState) {
        requireKnown(fromState);
        requireKnown(toState);
    }
    _transitions[{fromState, action}] = toState;
    return *this;
}

void FSM::run() {
    requireStopped();
    if (!_startState) {
        throw Exception("Start state is NOT set! Use setStartState().");
    }
    setCurrentState(_startState);
}

void FSM::requireStopped() const {
    if (isRunning()) {
        throw Exception("Already running!");
    }
}

// Null is never in the list, so a null state throws here too.
void FSM::requireKnown(const IState* state) const {
    if (std::ranges::find(_states, state, &Ref<IState>::get) == _states.end()) {
        throw Exception("State not exist in this FSM!");
    }
}

void FSM::readAction(const std::string& action) {
    const auto transition = _transitions.find({_currentState, action});
    if (transition == _transitions.end()) {
        // Leaving with nowhere to go would strand the player, so the state stays.
        return;
    }
    resetCurrentState();
    setCurrentState(transition->second);
    // Comes last, when no state is current, so a listener may already call `run` again.
    if (!transition->second) {
        finished.dispatch(action);
    }
}

void FSM::setCurrentState(IState* state) {
    _currentState = state;
    if (state) {
        // Listening starts before entry, because a state may raise an action from within
        // `enterState`. That move then runs nested inside this one.
        state->action().add(bound(this, &FSM::readAction));
        state->enterState();
    }
}

void FSM::resetCurrentState() {
    // A listener that is merely removed would still hear the actions raised before the current dispatch ends.
    unbindAll();
    _currentState->exitState();
}

} // namespace duzeva::game
