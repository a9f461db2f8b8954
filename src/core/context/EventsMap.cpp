/*
 * Keeps its own record of type and listener pairs beside the dispatcher's registry. Suspending
 * removes the recorded listeners from the dispatcher but keeps the record, from which resuming
 * adds them again. The flag makes a repeated suspend or resume do nothing.
 */
#include "core/context/EventsMap.h"

#include "core/util/ArrayUtils.h"

namespace duzeva::core {

EventsMap::EventsMap(IDispatcher* dispatcher) : _dispatcher(dispatcher) {}

void EventsMap::mapListener(std::string_view type, const EventListener& listener) {
    Mapping mapping{std::string(type), listener};
    if (!ArrayUtils::contains(_eventListeners, mapping)) {
        _eventListeners.push_back(std::move(mapping));
    }
    // Runs for a recorded pair too, as the dispatcher ignores one that it already has.
    _dispatcher->addEventListener(type, listener);
}

void EventsMap::unmapListener(std::string_view type, const EventListener& listener) {
    if (ArrayUtils::removeItem(_eventListeners, Mapping{std::string(type), listener})) {
        _dispatcher->removeEventListener(type, listener);
    }
}

// Leaves the suspended state as it is; a later `resume` finds no listeners to add and only resets
// the flag.
void EventsMap::unmapListeners() {
    removeFromDispatcher();
    _eventListeners.clear();
}

void EventsMap::suspend() {
    if (_isSuspend) {
        return;
    }
    removeFromDispatcher();
    _isSuspend = true;
}

void EventsMap::resume() {
    if (!_isSuspend) {
        return;
    }
    for (const auto& [type, listener] : _eventListeners) {
        _dispatcher->addEventListener(type, listener);
    }
    _isSuspend = false;
}

void EventsMap::removeFromDispatcher() {
    for (const auto& [type, listener] : _eventListeners) {
        _dispatcher->removeEventListener(type, listener);
    }
}

} // namespace duzeva::core
