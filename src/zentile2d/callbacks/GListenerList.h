/*
 * Keeps the regular and the one-time listeners of a signal in two vectors and calls them in order,
 * while allowing the listeners to edit both. `dispatch` walks the regular list by index through
 * the shared `_position`; insertions at the front, removals and sweeps of dead entries shift that
 * index, so the walk neither repeats nor skips a listener. The one-time list is drained from the
 * front after that.
 */
#pragma once

#include "runtime/Callback.h"

#include <algorithm>
#include <vector>

namespace duzeva::zentile {

/// The listeners of a `GCallback`, which says what each operation does.
template <class... Args>
class GListenerList {
public:
    using Listener = Callback<Args...>;

    GListenerList() = default;
    GListenerList(const GListenerList&) = delete;
    GListenerList& operator=(const GListenerList&) = delete;

    bool hasListeners() const {
        const auto isLive = [](const Listener& listener) { return !listener.isDead(); };
        return std::ranges::any_of(_listeners, isLive) || std::ranges::any_of(_listenersOnce, isLive);
    }

    void add(const Listener& listener) {
        if (isNew(listener)) {
            addUnsafe(listener);
        }
    }

    // Checks for null itself, since `add` has tested that but outside callers have not.
    void addUnsafe(const Listener& listener) {
        if (!listener) {
            return;
        }
        // Sweeping only when the next push would reallocate keeps the cost low, and stops dead
        // entries from piling up in a list that is never dispatched.
        if (_listeners.size() == _listeners.capacity()) {
            dropDeadListeners();
        }
        _listeners.push_back(listener);
    }

    void addOnce(const Listener& listener) {
        if (isNew(listener)) {
            _listenersOnce.push_back(listener);
        }
    }

    void addWithPriority(const Listener& listener) {
        if (isNew(listener)) {
            _listeners.insert(_listeners.begin(), listener);
            // Every listener has moved up by one, so the running dispatch must too, or it would
            // call the current listener again.
            ++_position;
        }
    }

    void remove(const Listener& listener) {
        if (const auto found = find(_listeners, listener); found != _listeners.end()) {
            // With B running in [A, B, C], removing B takes the position from 1 to 0, and the
            // loop's increment then lands on C, now at 1. Removing the first listener while it
            // runs gives -1, hence the signed type.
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
        // The count is taken up front, so a listener that adds itself again each time can't keep
        // the loop going. The test for empty covers listeners that remove others.
        for (std::size_t left = _listenersOnce.size(); left > 0 && !_listenersOnce.empty(); --left) {
            // Copied and erased before the call, so that the listener can pass `isNew` and add
            // itself again.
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
        // Counts the entries up to and including the current one. With C running at 2 in [A, dead,
        // C, D], three are passed and one is dead, so the position becomes 1, where C ends up.
        const auto passed = std::clamp<std::ptrdiff_t>(_position + 1, 0, std::ssize(_listeners));
        _position -= std::count_if(_listeners.begin(), _listeners.begin() + passed, isDead);
        std::erase_if(_listeners, isDead);
    }

    std::vector<Listener> _listeners;
    std::vector<Listener> _listenersOnce;
    /// The regular listener that the running dispatch has reached; edits to the list move it along.
    std::ptrdiff_t _position = 0;
};

} // namespace duzeva::zentile
