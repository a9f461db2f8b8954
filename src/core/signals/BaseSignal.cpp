#include "core/signals/BaseSignal.h"

#include <algorithm>

namespace duzeva::core {

BaseSignal::BaseSignal() = default;
BaseSignal::~BaseSignal() = default;

namespace {

/// Lets go of what a listener holds, keeping its box.
void clear(CallbackBase& listener) {
    listener = CallbackBase();
}

} // namespace

void BaseSignal::removeAll() {
    for (std::size_t index = 0; index < _count; ++index) {
        clear(*_handlers[index].listener);
    }
    sweep();
}

int BaseSignal::numListeners() const {
    return static_cast<int>(std::count_if(_handlers.begin(), _handlers.begin() + static_cast<std::ptrdiff_t>(_count),
                                          [](const Handler& handler) { return handler.isCallable(); }));
}

void BaseSignal::destroy() {
    _isDestroyed = true;
    removeAll();
    if (_walks == 0) {
        _handlers.clear();
    }
}

bool BaseSignal::takesNewListener(const CallbackBase& listener) {
    if (_isDestroyed || !listener) {
        return false;
    }
    if (const int index = getHandlerIndex(listener); index >= 0) {
        Handler& handler = _handlers[index];
        handler.isSpent = false;
        handler.pendingRemovals = std::max(handler.pendingRemovals - 1, 0);
        return false;
    }
    // A signal that is rarely dispatched would otherwise pile up dead listeners.
    sweep();
    return true;
}

void BaseSignal::registerSpare(bool once) {
    Handler& handler = _handlers[_count++];
    handler.once = once;
    handler.isSpent = false;
    handler.pendingRemovals = 0;
}

void BaseSignal::registerListener(OwnedListener listener, bool once) {
    _handlers.push_back({.listener = std::move(listener), .once = once});
    ++_count;
}

void BaseSignal::unregisterListener(const CallbackBase& listener) {
    if (const int index = getHandlerIndex(listener); index >= 0) {
        ++_handlers[index].pendingRemovals;
        sweep();
    }
}

int BaseSignal::getHandlerIndex(const CallbackBase& listener) const {
    for (std::size_t index = 0; index < _count; ++index) {
        if (const Handler& handler = _handlers[index]; handler.isCallable() && *handler.listener == listener) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

/// Drops the listeners that are done with: now, or during a dispatch when it ends.
void BaseSignal::sweep() {
    _needsSweep = _walks > 0;
    if (_needsSweep) {
        return;
    }
    // Those that stay move up in their order; the others' boxes, cleared, go behind them.
    std::size_t kept = 0;
    for (std::size_t index = 0; index < _count; ++index) {
        Handler& handler = _handlers[index];
        if (handler.pendingRemovals > 0 || handler.isSpent || !handler.isCallable()) {
            clear(*handler.listener);
        } else {
            std::swap(_handlers[kept++], handler);
        }
    }
    _count = kept;
}

} // namespace duzeva::core
