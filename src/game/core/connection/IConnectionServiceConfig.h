#pragma once

#include "runtime/Object.h"

namespace duzeva::game {

/// How the player's tasks are batched.
class IConnectionServiceConfig : public virtual Object {
public:
    /// For `sendingCollectionInterval`.
    static constexpr int NO_PERIODIC_SENDING = -1;

    /// Whether every task is sent as soon as it is added.
    virtual bool forceSendTask() const = 0;
    virtual int maxTasksInCollection() const = 0;
    /// Milliseconds between two flushes.
    virtual int sendingCollectionInterval() const = 0;
};

} // namespace duzeva::game
