#pragma once

#include "core/signals/BaseSignal.h"

namespace duzeva::core {

/// Announces something to listeners, in the order in which they were first added. Its owner holds it as a plain member.
///
///     Signal1<int> onLevelChanged;
///     player->onLevelChanged.add(bound(this, &Hud::showLevel));
///
/// A listener is held once, and keeps its object alive until it is removed or goes dead. One that is added during a
/// dispatch waits for the next; one that is removed during a dispatch still gets its turn in it.
template <class... Args>
class Signal final : public BaseSignal {
public:
    using Listener = Callback<Args...>;

    Signal() = default;

    /// Ignores a null listener. One that is already there keeps its place, and stays permanent or once-only.
    void add(const Listener& listener) { addListener(listener, false); }
    /// Adds a listener that is removed after its first call.
    void addOnce(const Listener& listener) { addListener(listener, true); }
    void remove(const Listener& listener) { unregisterListener(listener); }
    /// A listener whose removal waits for the end of a dispatch still counts.
    bool has(const Listener& listener) const { return getHandlerIndex(listener) >= 0; }

    /// Takes the values by copy, so all listeners get the same even when one of them changes their source. A listener's
    /// exception ends the dispatch and reaches the caller.
    void dispatch(Args... args) {
        Walk walk(*this);
        while (const CallbackBase* listener = walk.next()) {
            static_cast<const Listener&>(*listener)(args...);
        }
    }

private:
    void addListener(const Listener& listener, bool once) {
        if (!takesNewListener(listener)) {
            return;
        }
        if (CallbackBase* box = spareBox()) {
            static_cast<Listener&>(*box) = listener;
            registerSpare(once);
        } else {
            registerListener(
                {new Listener(listener), [](CallbackBase* owned) { delete static_cast<Listener*>(owned); }}, once);
        }
    }
};

using Signal0 = Signal<>;
template <class A>
using Signal1 = Signal<A>;
template <class A, class B>
using Signal2 = Signal<A, B>;
template <class A, class B, class C>
using Signal3 = Signal<A, B, C>;

} // namespace duzeva::core
