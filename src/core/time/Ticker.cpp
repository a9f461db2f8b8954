/*
 * Drives a list of tickables from one repeating timer. Additions go straight into the list, while
 * removals are parked in a second one and applied before and after the pass, so that the walk
 * keeps its indexes. The shared ticker is made on demand and dropped on a reset.
 */
#include "core/time/Ticker.h"

#include "core/time/TimeUtils.h"

#include <algorithm>
#include <utility>

namespace duzeva::core {

namespace {

constexpr int SECOND_MS = 1000;

Ref<Ticker> everySecond;

} // namespace

Ref<Ticker> Ticker::EverySecond() {
    if (!everySecond) {
        everySecond = make<Ticker>(SECOND_MS);
        // A reset callback is called only once, so each new shared ticker registers its own.
        TimeUtils::onReset(unowned(&Ticker::resetEverySecond));
    }
    return everySecond;
}

void Ticker::resetEverySecond() {
    if (everySecond) {
        everySecond->unbindAll();
        everySecond = nullptr;
    }
}

Ticker::Ticker(int periodMs) : _lastTime(TimeUtils::getNowTime()) {
    TimeUtils::setInterval(bound(this, &Ticker::onTick), periodMs);
}

void Ticker::addTicker(ITickable* tickable) {
    std::erase(_tickersToRemove, tickable);
    if (!hasTicker(tickable)) {
        _tickers.emplace_back(tickable);
    }
}

void Ticker::removeTicker(ITickable* tickable) {
    if (std::find(_tickersToRemove.begin(), _tickersToRemove.end(), tickable) == _tickersToRemove.end()) {
        _tickersToRemove.emplace_back(tickable);
    }
}

bool Ticker::hasTicker(ITickable* tickable) const {
    return std::find(_tickers.begin(), _tickers.end(), tickable) != _tickers.end();
}

void Ticker::onTick() {
    removeTickers();

    // Also with nobody to call, or the next tickable would be charged for the whole idle stretch.
    const double now = TimeUtils::getNowTime();
    const double elapsed = now - std::exchange(_lastTime, now);

    // Goes by index from the back: a tickable added meanwhile lands behind the part still to walk,
    // and the list may reallocate. With three at the start, 2, 1 and 0 are called even if a fourth
    // joins.
    for (std::size_t left = _tickers.size(); left > 0; --left) {
        _tickers[left - 1]->tick(elapsed);
    }
    removeTickers();
}

void Ticker::removeTickers() {
    for (const auto& tickable : _tickersToRemove) {
        std::erase(_tickers, tickable);
    }
    _tickersToRemove.clear();
}

} // namespace duzeva::core
