/*
 * Checks the order and the moment in which a slot signal calls its listeners: repeated
 * registrations, removals and additions made from inside a running dispatch, slots that fire once,
 * and a listener that throws. The fixture binds methods of one listener object as callbacks, and
 * these append their letter and the dispatched value to a shared list. One comparison of that list
 * then shows who was called, in which order and by which dispatch.
 */
#include "billing/signals/SlotSignal.h"

#include <gmock/gmock.h>

namespace duzeva::billing {
namespace {

using namespace testing;

/// Listeners that write down their calls, and may act on the signal from inside them.
class Listeners final : public Object {
public:
    explicit Listeners(SlotSignal<int>& signal) : signal(signal) {}

    void a(int value) {
        calls.push_back("a" + std::to_string(value));
        if (onA) {
            onA();
        }
    }
    void b(int value) { calls.push_back("b" + std::to_string(value)); }
    void c(int value) { calls.push_back("c" + std::to_string(value)); }

    SlotSignal<int>& signal;
    // Runs after the call has been written down, so the call is seen even when the action throws.
    std::function<void()> onA;
    std::vector<std::string> calls;
};

class SlotSignals : public Test {
protected:
    Ref<SlotSignal<int>> signal = make<SlotSignal<int>>();
    Ref<Listeners> listeners = make<Listeners>(*signal);

    Callback<int> a() { return bound(listeners, &Listeners::a); }
    Callback<int> b() { return bound(listeners, &Listeners::b); }
    Callback<int> c() { return bound(listeners, &Listeners::c); }
};

TEST_F(SlotSignals, EachRegistrationIsCalledAndRemovingByListenerTakesTheFirst) {
    signal->add(a());
    signal->add(b());
    signal->add(a());
    signal->dispatch(1);
    signal->remove(a());
    signal->dispatch(2);
    // In the second dispatch b comes before a: the removal took the older registration of a, the
    // one ahead of b.
    EXPECT_THAT(listeners->calls, ElementsAre("a1", "b1", "a1", "b2", "a2"));
}

TEST_F(SlotSignals, RemovalDuringADispatchTakesEffectAtOnce) {
    signal->add(a());
    const Ref<Slot> slotB = signal->add(b());
    signal->add(c());
    listeners->onA = [&] { slotB->dispose(); };
    signal->dispatch(1);
    EXPECT_THAT(listeners->calls, ElementsAre("a1", "c1"));
    // Disposing a slot that is already gone must change nothing, and onA does so once more in the
    // second dispatch.
    slotB->dispose();
    signal->dispatch(2);
    EXPECT_THAT(listeners->calls, ElementsAre("a1", "c1", "a2", "c2"));
}

TEST_F(SlotSignals, AListenerThatRemovesItselfAndItsSuccessorLeavesTheRestCalled) {
    const Ref<Slot> slotA = signal->add(a());
    signal->add(b());
    signal->add(c());
    // The slot being called goes first and the next one with it, so the dispatch must still find
    // its way to c.
    listeners->onA = [&] {
        slotA->dispose();
        signal->remove(b());
    };
    signal->dispatch(1);
    EXPECT_THAT(listeners->calls, ElementsAre("a1", "c1"));
}

TEST_F(SlotSignals, ASlotAddedDuringADispatchWaitsForTheNextAndComesLast) {
    signal->add(a());
    signal->add(b());
    listeners->onA = [&] {
        listeners->onA = nullptr;
        signal->add(c());
    };
    signal->dispatch(1);
    signal->dispatch(2);
    EXPECT_THAT(listeners->calls, ElementsAre("a1", "b1", "a2", "b2", "c2"));
}

TEST_F(SlotSignals, AOnceSlotIsCalledOnceAndThenGone) {
    const Ref<Slot> slot = signal->add(a(), true);
    signal->add(b());
    signal->dispatch(1);
    signal->dispatch(2);
    EXPECT_THAT(listeners->calls, ElementsAre("a1", "b1", "b2"));
    EXPECT_FALSE(signal->get(a()));
    // A spent slot lets go of its listener, and disposing it afterwards must not touch b.
    EXPECT_EQ(slot->listener(), nullptr);
    slot->dispose();
    EXPECT_TRUE(signal->get(b()));
}

TEST_F(SlotSignals, AListenersErrorLeavesTheDispatchAndTheSignalUsable) {
    signal->add(a());
    signal->add(b());
    listeners->onA = [&] {
        // The addition counts although the listener then throws: c is called last by the next
        // dispatch.
        signal->add(c());
        throw std::runtime_error("listener failed");
    };
    EXPECT_THROW(signal->dispatch(1), std::runtime_error);
    listeners->onA = nullptr;
    signal->dispatch(2);
    EXPECT_THAT(listeners->calls, ElementsAre("a1", "a2", "b2", "c2"));
}

} // namespace
} // namespace duzeva::billing
