/*
 * Keeps the registrations of a signal in a doubly linked list that may change while it is being
 * walked. Slots added during a dispatch wait in a second list, which is joined to the first when
 * the outermost walk ends. Removal unlinks a slot at once but leaves its own forward link, so a
 * walk standing on it can go on. Forward links own the next slot and backward links are weak, so
 * neighbours do not keep each other alive.
 */
#include "billing/signals/SlotSignal.h"

namespace duzeva::billing {

Slot::Slot(SlotSignalBase* signal, std::shared_ptr<const CallbackBase> listener, bool once)
    : _signal(signal), _listener(std::move(listener)), _once(once) {}

void Slot::dispose() {
    // After the first call, or once the signal is gone, the lock yields null, and the listener,
    // perhaps already released, is not dereferenced.
    if (Ref<SlotSignalBase> signal = _signal.lock()) {
        signal->remove(this, *_listener);
        _signal = nullptr;
    }
    _listener.reset();
}

Ref<Slot> SlotSignalBase::addSlot(std::shared_ptr<const CallbackBase> listener, bool once) {
    const auto slot = make<Slot>(this, std::move(listener), once);
    slot->_registered = true;
    if (dispatching()) {
        append(_toAddHead, _toAddTail, slot);
    } else {
        append(_head, _tail, slot);
    }
    return slot;
}

void SlotSignalBase::append(Ref<Slot>& head, Ref<Slot>& tail, Slot* slot) {
    if (!head) {
        head = slot;
        tail = slot;
        return;
    }
    tail->_next = slot;
    slot->_previous = tail.get();
    tail = slot;
}

Ref<Slot> SlotSignalBase::get(const CallbackBase& listener) const {
    // The main list comes first, so a slot already in use is found before one still waiting.
    // Listeners are compared by value, not by address.
    for (const Ref<Slot>* first : {&_head, &_toAddHead}) {
        for (Slot* slot = *first; slot; slot = slot->_next) {
            if (slot->_registered && slot->_listener && *slot->_listener == listener) {
                return slot;
            }
        }
    }
    return nullptr;
}

void SlotSignalBase::remove(Slot* slot, const CallbackBase& listener) {
    // This reference keeps the slot alive while the lists and neighbours let go of it.
    Ref<Slot> found = slot ? Ref<Slot>(slot) : get(listener);
    // A slot that was taken out already must leave the links of its old neighbours alone.
    if (!found || !found->_registered || found->_signal.get() != this) {
        return;
    }
    found->_registered = false;
    const Ref<Slot> previous = found->_previous.lock();
    const Ref<Slot> next = found->_next;
    // A slot does not record which list it is in, so the ends of both are checked.
    for (Ref<Slot>* head : {&_head, &_toAddHead}) {
        if (head->get() == found.get()) {
            *head = next;
        }
    }
    for (Ref<Slot>* tail : {&_tail, &_toAddTail}) {
        if (tail->get() == found.get()) {
            *tail = previous;
        }
    }
    if (previous) {
        previous->_next = next;
    }
    if (next) {
        next->_previous = previous.get();
    }
}

void SlotSignalBase::end() {
    // With a dispatch inside a dispatch the depth goes from 2 to 1 here, and the waiting slots
    // stay apart until it reaches 0.
    if (--_depth > 0) {
        return;
    }
    if (!_toAddHead) {
        return;
    }
    if (!_head) {
        _head = _toAddHead;
    } else {
        _tail->_next = _toAddHead;
        _toAddHead->_previous = _tail.get();
    }
    _tail = _toAddTail;
    _toAddHead = nullptr;
    _toAddTail = nullptr;
}

SlotSignalBase::Walk::Walk(SlotSignalBase& signal) : _signal(signal) {
    ++_signal._depth;
}

SlotSignalBase::Walk::~Walk() {
    // Matters when a listener threw: its once-slot is still current and is disposed here. After a
    // full walk there is no current slot left.
    finishCurrent();
    _signal.end();
}

void SlotSignalBase::Walk::finishCurrent() {
    _calling.reset();
    if (_current && _current->_once) {
        _current->dispose();
    }
}

const CallbackBase* SlotSignalBase::Walk::next() {
    // The successor is read after the call, so that one added or removed by the listener counts.
    Ref<Slot> next = _started ? (_current ? _current->_next : nullptr) : _signal._head;
    // Tells the beginning from the end, both of which have no current slot; a call after the end
    // returns null instead of starting over.
    _started = true;
    finishCurrent();
    // Removed slots keep their old successor, so the walk passes over them to the next one still registered.
    while (next && !next->_registered) {
        next = next->_next;
    }
    _current = next;
    if (!_current) {
        return nullptr;
    }
    _calling = _current->_listener;
    return _calling.get();
}

} // namespace duzeva::billing
