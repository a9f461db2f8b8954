#pragma once

#include "display/Affine.h"
#include "runtime/Callback.h"

#include <algorithm>
#include <vector>

namespace duzeva::display {

class DisplayNode;

/// A list of listeners, called in the order added. Adding one that is there already keeps one; a listener is removed
/// with the expression that added it.
template <class... Args>
class Listeners {
public:
    void add(const Callback<Args...>& listener) {
        if (std::find(_listeners.begin(), _listeners.end(), listener) == _listeners.end()) {
            _listeners.push_back(listener);
        }
    }
    void remove(const Callback<Args...>& listener) { std::erase(_listeners, listener); }
    void clear() { _listeners.clear(); }
    bool empty() const { return _listeners.empty(); }

    /// Over a copy, so that a listener may change the list.
    void dispatch(detail::In<Args>... args) const {
        for (const Callback<Args...>& listener : std::vector(_listeners)) {
            listener(args...);
        }
    }

private:
    std::vector<Callback<Args...>> _listeners;
};

enum class PointerType { Over, Out, Down, Up, Click, Wheel };

/// The pointer, as a display object hears of it. It goes to the object that it is for, then to each ancestor.
struct PointerEvent {
    PointerType type = PointerType::Over;
    /// The object that the stage chose; the same for every object that the event passes.
    DisplayNode* target = nullptr;
    /// In stage pixels, from the top left.
    Point stage;
    /// How far the wheel turned, for a wheel event.
    int delta = 0;
    bool buttonDown = false;
};

using PointerListener = Callback<const PointerEvent&>;

} // namespace duzeva::display
