#pragma once

#include "runtime/Callback.h"
#include "runtime/Object.h"

#include <memory>

namespace duzeva::billing {

class SlotSignalBase;

/// One registration on a slot signal: the handle through which the registrant can take it back.
class Slot final : public Object {
public:
    Slot(SlotSignalBase* signal, std::shared_ptr<const CallbackBase> listener, bool once);

    /// Unregisters the slot and lets go of its listener. A second call does nothing.
    void dispose();

    bool once() const { return _once; }
    /// Null once disposed.
    const CallbackBase* listener() const { return _listener.get(); }

private:
    friend class SlotSignalBase;

    Weak<SlotSignalBase> _signal;
    std::shared_ptr<const CallbackBase> _listener;
    Weak<Slot> _previous;
    /// A removed slot keeps its successor, so that a dispatch standing on it goes on from there.
    Ref<Slot> _next;
    bool _once;
    bool _registered = false;
};

/// The list of slots behind every slot signal. Unlike the core's signals, a listener may be registered several times,
/// each registration is a slot of its own, and a removal takes effect at once, also during a dispatch.
class SlotSignalBase : public Object {
public:
    /// Unregisters `slot`, or when that is null the first slot of `listener`. Nothing happens for one not registered.
    void remove(Slot* slot, const CallbackBase& listener);
    void remove(const CallbackBase& listener) { remove(nullptr, listener); }
    /// The first slot of the listener, also among those added during the running dispatch.
    Ref<Slot> get(const CallbackBase& listener) const;

    bool dispatching() const { return _depth > 0; }

protected:
    Ref<Slot> addSlot(std::shared_ptr<const CallbackBase> listener, bool once);

    /// Walks the slots that were registered when the dispatch began, skipping those removed since. Slots added
    /// meanwhile join the list when the outermost dispatch ends, also when a listener throws.
    class Walk {
    public:
        explicit Walk(SlotSignalBase& signal);
        ~Walk();
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;

        /// Null at the end. Disposes the slot of the last call when that was a once-slot.
        const CallbackBase* next();

    private:
        void finishCurrent();

        SlotSignalBase& _signal;
        bool _started = false;
        Ref<Slot> _current;
        /// Keeps the listener alive through its call, even when it disposes its own slot.
        std::shared_ptr<const CallbackBase> _calling;
    };

private:
    friend class Slot;

    static void append(Ref<Slot>& head, Ref<Slot>& tail, Slot* slot);
    void end();

    Ref<Slot> _head;
    Ref<Slot> _tail;
    Ref<Slot> _toAddHead;
    Ref<Slot> _toAddTail;
    int _depth = 0;
};

/// A slot signal of zero to three values: `SlotSignal<>`, `SlotSignal<std::string>` and so on.
template <class... Args>
class SlotSignal final : public SlotSignalBase {
public:
    using Listener = Callback<Args...>;

    Ref<Slot> add(const Listener& listener, bool once = false) {
        return addSlot(std::make_shared<const Listener>(listener), once);
    }

    /// A listener's exception leaves the dispatch at once, and reaches the caller.
    void dispatch(Args... args) {
        Walk walk(*this);
        while (const CallbackBase* listener = walk.next()) {
            static_cast<const Listener&>(*listener)(args...);
        }
    }
};

} // namespace duzeva::billing
