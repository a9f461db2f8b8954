#pragma once

#include "runtime/Callback.h"

#include <algorithm>
#include <vector>

namespace duzeva::zentile {

/// The engine's signal: a plain member of its owner, who dispatches it. Listeners may add and remove listeners, also
/// themselves, while it is being dispatched. Dispatching allocates nothing, and dead listeners are dropped.
template <class... Args>
class GCallback {
public:
    using Listener = Callback<Args...>;

    GCallback() = default;
    GCallback(const GCallback&) = delete;
    GCallback& operator=(const GCallback&) = delete;

    bool hasListeners() const {
        const auto isLive = [](const Listener& listener) { return !listener.isDead(); };
        return std::ranges::any_of(_listeners, isLive) || std::ranges::any_of(_listenersOnce, isLive);
    }

    /// Ignores a listener that is null or already there. One added during a dispatch is called in that dispatch.
    void add(const Listener& listener) {
        if (isNew(listener)) {
            addUnsafe(listener);
        }
    }

    /// Like `add`, without the search for a duplicate: a listener added twice is called twice.
    void addUnsafe(const Listener& listener) {
        if (!listener) {
            return;
        }
        if (_listeners.size() == _listeners.capacity()) {
            dropDeadListeners();
        }
        _listeners.push_back(listener);
    }

    /// For the next dispatch only, after the regular listeners.
    void addOnce(const Listener& listener) {
        if (isNew(listener)) {
            _listenersOnce.push_back(listener);
        }
    }

    /// Puts the listener ahead of all others. One added during a dispatch waits for the next.
    void addWithPriority(const Listener& listener) {
        if (isNew(listener)) {
            _listeners.insert(_listeners.begin(), listener);
            ++_position;
        }
    }

    /// Removes the first occurrence, if there is one.
    void remove(const Listener& listener) {
        if (const auto found = find(_listeners, listener); found != _listeners.end()) {
            if (_position >= found - _listeners.begin()) {
                --_position;
            }
            _listeners.erase(found);
        } else if (const auto once = find(_listenersOnce, listener); once != _listenersOnce.end()) {
            _listenersOnce.erase(once);
        }
    }

    void removeAll() {
        _listeners.clear();
        _listenersOnce.clear();
    }

    /// A dispatch from inside a listener runs in full, and ends the regular pass of the outer one.
    void dispatch(detail::In<Args>... values) {
        bool sawDead = false;
        for (_position = 0; _position < std::ssize(_listeners); ++_position) {
            const Listener& listener = _listeners[static_cast<std::size_t>(_position)];
            sawDead |= listener.isDead();
            listener(values...);
        }
        if (sawDead) {
            dropDeadListeners();
        }
        for (std::size_t left = _listenersOnce.size(); left > 0 && !_listenersOnce.empty(); --left) {
            const Listener listener = _listenersOnce.front();
            _listenersOnce.erase(_listenersOnce.begin());
            listener(values...);
        }
    }

private:
    static auto find(const std::vector<Listener>& listeners, const Listener& listener) {
        return std::find(listeners.begin(), listeners.end(), listener);
    }

    bool isNew(const Listener& listener) const {
        return listener && find(_listeners, listener) == _listeners.end() &&
               find(_listenersOnce, listener) == _listenersOnce.end();
    }

    void dropDeadListeners() {
        const auto isDead = [](const Listener& listener) { return listener.isDead(); };
        const auto passed = std::clamp<std::ptrdiff_t>(_position + 1, 0, std::ssize(_listeners));
        _position -= std::count_if(_listeners.begin(), _listeners.begin() + passed, isDead);
        std::erase_if(_listeners, isDead);
    }

    std::vector<Listener> _listeners;
    std::vector<Listener> _listenersOnce;
    /// The regular listener that the running dispatch has reached; edits to the list move it along.
    std::ptrdiff_t _position = 0;
};

using GCallback0 = GCallback<>;

template <class A>
using GCallback1 = GCallback<A>;

template <class A, class B>
using GCallback2 = GCallback<A, B>;

template <class A, class B, class C>
using GCallback3 = GCallback<A, B, C>;

} // namespace duzeva::zentile
