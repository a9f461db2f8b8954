#pragma once

#include "runtime/Callback.h"

#include <algorithm>
#include <vector>

namespace duzeva::skeleton {

/// The listeners to one kind of news from an `AnimationState`. One that is removed during a dispatch is not called.
template <class... Args>
class Listeners {
public:
    using Listener = Callback<Args...>;

    void add(const Listener& listener) {
        if (listener && !contains(listener)) {
            _listeners.push_back(listener);
        }
    }

    void remove(const Listener& listener) { std::erase(_listeners, listener); }
    void removeAll() { _listeners.clear(); }

    void dispatch(Args... values) const {
        for (const Listener& listener : std::vector(_listeners)) {
            if (contains(listener)) {
                listener(values...);
            }
        }
    }

private:
    bool contains(const Listener& listener) const {
        return std::find(_listeners.begin(), _listeners.end(), listener) != _listeners.end();
    }

    std::vector<Listener> _listeners;
};

} // namespace duzeva::skeleton
