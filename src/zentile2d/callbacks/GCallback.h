#pragma once

#include "zentile2d/callbacks/GListenerList.h"

#include <memory>

namespace duzeva::zentile {

/// The engine's signal: a plain member of its owner, who dispatches it. Listeners may add and remove listeners, also
/// themselves, while it is being dispatched. Dispatching allocates nothing, and dead listeners are dropped.
///
/// It is one pointer until somebody listens: every node has a dozen, and most are never used.
template <class... Args>
class GCallback {
public:
    using Listener = Callback<Args...>;

    GCallback() = default;
    GCallback(const GCallback&) = delete;
    GCallback& operator=(const GCallback&) = delete;

    bool hasListeners() const { return _list && _list->hasListeners(); }

    /// Ignores a listener that is null or already there. One added during a dispatch is called in that dispatch.
    void add(const Listener& listener) { list().add(listener); }

    /// Like `add`, without the search for a duplicate: a listener added twice is called twice.
    void addUnsafe(const Listener& listener) { list().addUnsafe(listener); }

    /// For the next dispatch only, after the regular listeners.
    void addOnce(const Listener& listener) { list().addOnce(listener); }

    /// Puts the listener ahead of all others. One added during a dispatch waits for the next.
    void addWithPriority(const Listener& listener) { list().addWithPriority(listener); }

    /// Removes the first occurrence, if there is one.
    void remove(const Listener& listener) {
        if (_list) {
            _list->remove(listener);
        }
    }

    void removeAll() {
        if (_list) {
            _list->removeAll();
        }
    }

    /// A dispatch from inside a listener runs in full, and ends the regular pass of the outer one.
    void dispatch(detail::In<Args>... values) {
        if (_list) {
            _list->dispatch(values...);
        }
    }

private:
    GListenerList<Args...>& list() {
        if (!_list) {
            _list = std::make_unique<GListenerList<Args...>>();
        }
        return *_list;
    }

    std::unique_ptr<GListenerList<Args...>> _list;
};

using GCallback0 = GCallback<>;

template <class A>
using GCallback1 = GCallback<A>;

template <class A, class B>
using GCallback2 = GCallback<A, B>;

template <class A, class B, class C>
using GCallback3 = GCallback<A, B, C>;

} // namespace duzeva::zentile
