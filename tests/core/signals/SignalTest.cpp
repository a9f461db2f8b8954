/*
 * Exercises a signal's list of listeners, above all when it changes while a dispatch is running.
 * Letter objects append their letter to a shared text, so a dispatch reads as a string such as
 * "abc", and their then hook changes the signal from inside the call. Single additions and
 * removals wait for the end of the dispatch, while removeAll, unbinding and exceptions act on it
 * immediately.
 */
#include "core/signals/Signal.h"

#include "AllocationHook.h"

#include <gmock/gmock.h>

namespace duzeva::core {
namespace {

/// Writes its letter into a shared text when it is called, and then does what the test asks.
class Letter final : public virtual Object {
public:
    Letter(std::string& calls, char letter) : _calls(calls), _letter(letter) {}

    // Makes a new callback each time. Removing works only because callbacks bound to the same
    // object and method count as the same listener.
    Callback<> listener() { return bound(this, &Letter::onSignal); }

    std::function<void()> then = [] {};

private:
    void onSignal() {
        _calls += _letter;
        then();
    }

    std::string& _calls;
    char _letter;
};

class SignalTest : public testing::Test {
protected:
    /// The letters of the listeners that one dispatch calls.
    std::string dispatch() {
        calls.clear();
        signal.dispatch();
        return calls;
    }

    void addAll() {
        for (Letter* letter : {a, b, c}) {
            signal.add(letter->listener());
        }
    }

    std::string calls;
    Ref<Letter> a = make<Letter>(calls, 'a');
    Ref<Letter> b = make<Letter>(calls, 'b');
    Ref<Letter> c = make<Letter>(calls, 'c');
    Signal0 signal;
};

TEST_F(SignalTest, HoldsEachListenerOnceInTheOrderOfFirstAddition) {
    addAll();
    // Adding a again neither moves it nor makes it a once listener: it is still there in the
    // second dispatch.
    signal.addOnce(a->listener());
    signal.add(nullptr);
    EXPECT_EQ(dispatch(), "abc");
    EXPECT_FALSE(signal.has(nullptr));

    signal.remove(b->listener());
    EXPECT_EQ(dispatch(), "ac");
}

TEST_F(SignalTest, ChangesDuringADispatchTakeEffectAfterIt) {
    signal.add(a->listener());
    signal.add(b->listener());
    a->then = [&] {
        signal.remove(b->listener());
        signal.add(c->listener());
    };
    b->then = [&] { EXPECT_TRUE(signal.has(b->listener())); };
    EXPECT_EQ(dispatch(), "ab");
    EXPECT_EQ(dispatch(), "ac");
}

TEST_F(SignalTest, AddingAgainTakesBackOnlyThatListenersRemoval) {
    addAll();
    a->then = [&] {
        signal.remove(b->listener());
        signal.remove(c->listener());
        // Cancels b's pending removal, so b keeps its place, while c's removal stands. The first
        // dispatch still calls all three.
        signal.add(b->listener());
    };
    EXPECT_EQ(dispatch(), "abc");
    EXPECT_EQ(dispatch(), "ab");
}

TEST_F(SignalTest, AOnceListenerIsCalledOnceEvenWhenItDispatchesAgain) {
    signal.addOnce(a->listener());
    signal.add(b->listener());
    // a is taken off before it is called, or this would recurse without end. The inner dispatch
    // reaches b, then the outer one does: abb.
    a->then = [&] { signal.dispatch(); };
    EXPECT_EQ(dispatch(), "abb");
    EXPECT_EQ(dispatch(), "b");
}

TEST_F(SignalTest, RemoveAllEndsTheDispatchAndDestroyIsFinal) {
    addAll();
    a->then = [&] {
        signal.removeAll();
        // Added after removeAll, so c is left to the next dispatch and not called by the one that
        // was cut short.
        signal.add(c->listener());
    };
    EXPECT_EQ(dispatch(), "a");
    EXPECT_EQ(dispatch(), "c");

    signal.destroy();
    signal.add(b->listener());
    EXPECT_FALSE(signal.has(c->listener()));
    EXPECT_EQ(dispatch(), "");
}

TEST_F(SignalTest, AnExceptionEndsTheDispatchAndLeavesTheSignalSound) {
    signal.addOnce(a->listener());
    signal.add(b->listener());
    signal.add(c->listener());
    a->then = [] { throw Exception("derailed"); };
    EXPECT_THROW(dispatch(), Exception);
    EXPECT_EQ(calls, "a");

    // Takes effect at once, which shows that the signal no longer counts itself as dispatching
    // after the exception.
    signal.remove(b->listener());
    EXPECT_EQ(dispatch(), "c");
}

TEST_F(SignalTest, KeepsAListenerAliveUntilItUnbinds) {
    addAll();
    const Weak<Letter> second = std::exchange(b, nullptr);
    collectGarbage();
    EXPECT_EQ(dispatch(), "abc");

    // Unlike remove, unbinding silences b within the running dispatch.
    a->then = [&] { second->unbindAll(); };
    EXPECT_EQ(dispatch(), "ac");
    collectGarbage();
    EXPECT_FALSE(second);
}

TEST_F(SignalTest, AConstructorThatThrowsAfterListeningIsNeverCalled) {
    struct Doomed final : virtual Object {
        explicit Doomed(Signal0& signal) {
            // The signal is left with a callback to an object whose construction failed; a later
            // dispatch must pass it over.
            signal.add(bound(this, [] { ADD_FAILURE(); }));
            throw Exception("derailed");
        }
    };
    EXPECT_THROW(make<Doomed>(signal), Exception);
    signal.add(a->listener());
    EXPECT_EQ(dispatch(), "a");
}

TEST_F(SignalTest, AListenerThatComesAgainTakesTheRoomOfOneThatWentWithoutAllocating) {
    addAll();
    const auto comeAndGo = [&] {
        signal.remove(a->listener());
        signal.addOnce(a->listener());
        EXPECT_EQ(dispatch(), "bca");
        b->then = [&] { signal.removeAll(); };
        EXPECT_EQ(dispatch(), "b");
        b->then = [] {};
        addAll();
        EXPECT_EQ(dispatch(), "abc");
    };
    // The first round lets the storage grow. It ends with the listeners in their starting order,
    // so the second repeats the same steps and can be held to zero allocations.
    comeAndGo();
    const std::size_t before = bench::allocationCount();
    comeAndGo();
    EXPECT_EQ(bench::allocationCount() - before, 0);

    // What a box held is let go of when the listener leaves it.
    const Weak<Letter> first = std::exchange(a, nullptr);
    signal.remove(first->listener());
    collectGarbage();
    EXPECT_FALSE(first);
}

TEST(Signal, EveryListenerGetsTheValuesAsTheyWereDispatched) {
    Signal2<std::string, int> signal;
    std::string name = "Mallard";
    std::string heard;
    // Clears the very variable that was passed to dispatch; the next listener must still hear the
    // original text.
    signal.add(unowned([&] { name.clear(); }));
    signal.add(unowned([&](const std::string& text, int speed) { heard = text + std::to_string(speed); }));
    signal.dispatch(name, 203);
    EXPECT_EQ(heard, "Mallard203");
}

} // namespace
} // namespace duzeva::core
