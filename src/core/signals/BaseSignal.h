#pragma once

#include "runtime/Callback.h"

#include <memory>
#include <vector>

namespace duzeva::core {

/// The listener list behind every `Signal`: all that does not depend on what the signal carries.
class BaseSignal {
public:
    BaseSignal(const BaseSignal&) = delete;
    BaseSignal& operator=(const BaseSignal&) = delete;

    /// Removes every listener at once, also from a dispatch under way.
    void removeAll();

    /// Removes every listener and accepts no more.
    void destroy();

    /// The number of listeners that are still alive.
    int numListeners() const;

protected:
    /// A `Callback` of the signal's own kind, which only the signal knows how to call and delete.
    using OwnedListener = std::unique_ptr<CallbackBase, void (*)(CallbackBase*)>;

    /// One dispatch's way through the listeners that were there when it began. While any walk lasts, no listener
    /// changes its position; the end of the outermost one applies the removals, even when a listener throws.
    class Walk {
    public:
        explicit Walk(BaseSignal& signal);
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;
        ~Walk();

        /// The listener to call now, or null at the end.
        const CallbackBase* next();

    private:
        BaseSignal& _signal;
        std::size_t _position = 0;
        std::size_t _end;
        bool _lastWasOnce = false;
    };

    BaseSignal();
    ~BaseSignal();

    /// Whether `listener` is to be added as a new one: not when the signal is destroyed, the listener is null or dead,
    /// or it is already there, in which case it takes back a removal that waits for the end of a dispatch.
    bool takesNewListener(const CallbackBase& listener);
    /// The box, of the signal's own kind and cleared, that a listener which left behind; null when there is none. So
    /// a signal whose listeners come and go allocates nothing once it has held as many at once.
    CallbackBase* spareBox() const { return _count < _handlers.size() ? _handlers[_count].listener.get() : nullptr; }
    /// Adds the listener that was put into the spare box, or one in a new box, after `takesNewListener`.
    void registerSpare(bool once);
    void registerListener(OwnedListener listener, bool once);
    void unregisterListener(const CallbackBase& listener);
    int getHandlerIndex(const CallbackBase& listener) const;

private:
    struct Handler {
        OwnedListener listener;
        bool once = false;
        /// A once-listener that has had its call, so a nested dispatch must pass it over.
        bool isSpent = false;
        /// Removals asked for during the dispatch. Adding the listener again takes back one of them.
        int pendingRemovals = 0;

        bool isCallable() const { return listener && *listener; }
    };

    void sweep();

    /// Those in use first, in the order of their addition; after them, the spare boxes.
    std::vector<Handler> _handlers;
    std::size_t _count = 0;
    int _walks = 0;
    bool _needsSweep = false;
    bool _isDestroyed = false;
};

inline BaseSignal::Walk::Walk(BaseSignal& signal) : _signal(signal), _end(signal._count) {
    ++_signal._walks;
}

inline BaseSignal::Walk::~Walk() {
    if (--_signal._walks == 0 && _signal._needsSweep) {
        _signal.sweep();
    }
}

inline const CallbackBase* BaseSignal::Walk::next() {
    if (std::exchange(_lastWasOnce, false)) {
        ++_signal._handlers[_position - 1].pendingRemovals;
    }
    while (_position < _end) {
        Handler& handler = _signal._handlers[_position++];
        if (handler.isSpent || !handler.isCallable()) {
            _signal._needsSweep = true;
            continue;
        }
        if (handler.once) {
            handler.isSpent = true;
            _lastWasOnce = true;
            _signal._needsSweep = true;
        }
        return handler.listener.get();
    }
    return nullptr;
}

} // namespace duzeva::core
