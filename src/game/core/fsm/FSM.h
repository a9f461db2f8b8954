#pragma once

#include "game/core/fsm/IState.h"

#include <map>
#include <vector>

namespace duzeva::game {

/// A state machine that its states drive with named actions. It is set up before `run`; misuse throws.
class FSM final : public virtual Object {
public:
    FSM& addStates(const std::vector<Ref<IState>>& states);
    FSM& setStartState(IState* state);
    /// A null `toState` ends the machine. A later transition for the same state and action replaces the earlier.
    FSM& addTransition(IState* fromState, const std::string& action, IState* toState);

    /// Enters the start state. A machine that has finished can run again.
    void run();
    bool isRunning() const { return _currentState != nullptr; }

    /// Carries the action that ended the machine.
    core::Signal1<std::string> finished;

private:
    void requireStopped() const;
    void requireKnown(const IState* state) const;
    void readAction(const std::string& action);
    void setCurrentState(IState* state);
    void resetCurrentState();

    std::vector<Ref<IState>> _states;
    std::map<std::pair<Ref<IState>, std::string>, Ref<IState>> _transitions;
    Ref<IState> _startState;
    Ref<IState> _currentState;
};

} // namespace duzeva::game
