#pragma once

#include "runtime/Object.h"
#include "runtime/Value.h"

namespace duzeva::game {

class DestinationDefinition;
class ITimeService;

enum class CountdownDestinationState {
    /// The destination has no countdown.
    DISABLED,
    /// The next train starts it.
    READY,
    ACTIVE,
    COOLDOWN,
};

/// The destinations that stay open for a while once a train has been sent there, and then close for a while.
class IDestinationManager : public virtual Object {
public:
    /// Takes the server's list of countdowns.
    virtual void initialize(const Value& initData) = 0;

    virtual bool hasCountdownDestination(const DestinationDefinition* destinationDef) const = 0;

    /// Starts the countdown now, whatever its state. False when the destination has none.
    virtual bool startTimedDestination(const DestinationDefinition* destinationDef) = 0;

    /// Makes the countdown of that id ready again.
    virtual void resetTimedDestination(const std::string& timedDestinationDefId) = 0;

    virtual CountdownDestinationState
    getCountdownDestinationState(const DestinationDefinition* destinationDef) const = 0;

    /// Seconds until the state changes; the whole active time while it is ready, and -1 without a countdown.
    virtual int getRemainingTime(const DestinationDefinition* destinationDef) const = 0;

    /// The clock that the countdowns run on.
    virtual Ref<ITimeService> getTimeService() const = 0;
};

} // namespace duzeva::game
