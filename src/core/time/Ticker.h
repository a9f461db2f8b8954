#pragma once

#include "core/time/ITickable.h"

#include <vector>

namespace duzeva::core {

/// Calls any number of tickables from one interval timer, the newest first, and keeps them alive meanwhile.
class Ticker final : public virtual Object {
public:
    /// The ticker that all once-a-second work shares. It runs from its first use to the end of the process, or to
    /// the next `TimeUtils::reset`, after which the next call makes a new one, without tickables.
    static Ref<Ticker> EverySecond();

    explicit Ticker(int periodMs);

    /// Also takes back a removal that is still pending. One that is added during a tick waits for the next.
    void addTicker(ITickable* tickable);

    /// Takes effect between ticks: one that is removed during a tick still gets its turn in it.
    void removeTicker(ITickable* tickable);

    /// A tickable whose removal is pending still counts.
    bool hasTicker(ITickable* tickable) const;

    /// Drops the pending removals now, as the next tick would before it calls anybody, and lets go of what they
    /// held. Between ticks this changes nothing that is called; it is not for use within a tick.
    void removeTickers();

private:
    static void resetEverySecond();

    void onTick();

    std::vector<Ref<ITickable>> _tickers;
    std::vector<Ref<ITickable>> _tickersToRemove;
    double _lastTime;
};

} // namespace duzeva::core
