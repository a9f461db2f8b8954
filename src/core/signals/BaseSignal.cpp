#include "core/signals/BaseSignal.h"

#include <algorithm>

namespace duzeva::core {

BaseSignal::BaseSignal() = default;
BaseSignal::~BaseSignal() = default;

void BaseSignal::removeAll() {
    for (Handler& handler : _handlers) {
        handler.listener.reset();
    }
    sweep();
}

int BaseSignal::numListeners() const {
    return static_cast<int>(std::ranges::count_if(_handlers, &Handler::isCallable));
}

void BaseSignal::destroy() {
    _isDestroyed = true;
    removeAll();
}

void BaseSignal::registerListener(OwnedListener listener, bool once) {
    if (_isDestroyed || !*listener) {
        return;
    }
    if (const int index = getHandlerIndex(*listener); index >= 0) {
        Handler& handler = _handlers[index];
        handler.isSpent = false;
        handler.pendingRemovals = std::max(handler.pendingRemovals - 1, 0);
        return;
    }
    // A signal that is rarely dispatched would otherwise pile up dead listeners.
    sweep();
    _handlers.push_back({.listener = std::move(listener), .once = once});
}

void BaseSignal::unregisterListener(const CallbackBase& listener) {
    if (const int index = getHandlerIndex(listener); index >= 0) {
        ++_handlers[index].pendingRemovals;
        sweep();
    }
}

int BaseSignal::getHandlerIndex(const CallbackBase& listener) const {
    const auto found = std::find_if(_handlers.begin(), _handlers.end(), [&](const Handler& handler) {
        return handler.isCallable() && *handler.listener == listener;
    });
    return found == _handlers.end() ? -1 : static_cast<int>(found - _handlers.begin());
}

/// Drops the listeners that are done with: now, or during a dispatch when it ends.
void BaseSignal::sweep() {
    _needsSweep = _walks > 0;
    if (_needsSweep) {
        return;
    }
    std::erase_if(_handlers, [](const Handler& handler) {
        return handler.pendingRemovals > 0 || handler.isSpent || !handler.isCallable();
    });
}

} // namespace duzeva::core
