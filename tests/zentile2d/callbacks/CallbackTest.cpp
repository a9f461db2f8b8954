/*
 * Checks that a signal keeps calling the right listeners while one of them edits the list, signs
 * up again, dispatches anew or loses its owner. Each listener appends its letter to a string, so
 * the expected strings show both who was called and in what order. A test stores an action under a
 * letter, and that listener runs it in the middle of the dispatch.
 */
#include "zentile2d/callbacks/GCallback.h"

#include <gmock/gmock.h>

namespace duzeva::zentile {
namespace {

/// A signal with the listeners A, B and C, each of which notes its call and then does what the test wants.
class EngineSignal : public testing::Test {
protected:
    EngineSignal() {
        for (const char name : {'A', 'B', 'C', 'D'}) {
            owners[name] = make<Object>();
            listeners[name] = bound(owners[name], [this, name] {
                calls += name;
                // The action is taken out before it runs, so it happens once. Otherwise a listener
                // whose action dispatches the signal would call itself without end.
                if (const auto action = std::exchange(actions[name], nullptr)) {
                    action();
                }
            });
        }
        restart();
    }

    // D is bound but left out here, so that tests can add it as a newcomer.
    void restart() {
        signal.removeAll();
        for (const char name : {'A', 'B', 'C'}) {
            signal.add(listeners[name]);
        }
    }

    // The log is cleared here and not in the signal, so a listener that calls signal.dispatch()
    // directly adds to the same string.
    std::string dispatch() {
        calls.clear();
        signal.dispatch();
        return calls;
    }

    GCallback0 signal;
    std::map<char, Ref<Object>> owners;
    std::map<char, Callback<>> listeners;
    std::map<char, std::function<void()>> actions;
    std::string calls;
};

TEST_F(EngineSignal, ListenersMayEditTheListWhileItIsDispatched) {
    // Appended listeners are still reached by the running dispatch, but one put in front waits for
    // the next. Plain adding skips a listener already present, while addUnsafe does not. After a
    // nested dispatch the outer one does not go on to C, hence ABABC and not ABABCC.
    const struct {
        const char* what;
        std::function<void()> whatBDoes;
        const char* thisDispatch;
        const char* nextDispatch;
    } cases[] = {
        {"removes itself", [&] { signal.remove(listeners['B']); }, "ABC", "AC"},
        {"removes an earlier one", [&] { signal.remove(listeners['A']); }, "ABC", "BC"},
        {"removes a later one", [&] { signal.remove(listeners['C']); }, "AB", "AB"},
        {"removes all", [&] { signal.removeAll(); }, "AB", ""},
        {"adds", [&] { signal.add(listeners['D']); }, "ABCD", "ABCD"},
        {"adds a duplicate", [&] { signal.addOnce(listeners['A']); }, "ABC", "ABC"},
        {"adds unsafely", [&] { signal.addUnsafe(listeners['A']); }, "ABCA", "ABCA"},
        {"adds once", [&] { signal.addOnce(listeners['D']); }, "ABCD", "ABC"},
        {"adds in front", [&] { signal.addWithPriority(listeners['D']); }, "ABC", "DABC"},
        {"dispatches", [&] { signal.dispatch(); }, "ABABC", "ABC"},
    };
    for (const auto& test : cases) {
        // Each case leaves the list changed, so it is rebuilt before the next.
        restart();
        actions['B'] = test.whatBDoes;
        EXPECT_EQ(dispatch(), test.thisDispatch) << test.what;
        EXPECT_EQ(dispatch(), test.nextDispatch) << test.what;
    }
}

TEST_F(EngineSignal, AOnceListenerThatSignsUpAgainWaitsForTheNextDispatch) {
    signal.addOnce(listeners['D']);
    // D is dropped from the list before it is called. Signing up again therefore counts as new,
    // yet it must not run a second time in the same dispatch.
    actions['D'] = [&] { signal.addOnce(listeners['D']); };
    EXPECT_EQ(dispatch(), "ABCD");
    EXPECT_EQ(dispatch(), "ABCD");
    EXPECT_EQ(dispatch(), "ABC");
}

TEST_F(EngineSignal, DroppingDeadListenersInMidDispatchSkipsNobody) {
    actions['B'] = [&] {
        // A has already been called when its owner lets go. Clearing its entry while D is added
        // three times must not move the dispatch past C.
        owners['A']->unbindAll();
        for (int i = 0; i < 3; ++i) {
            signal.addUnsafe(listeners['D']);
        }
    };
    EXPECT_EQ(dispatch(), "ABCDDD");
    for (const char name : {'B', 'C', 'D'}) {
        owners[name]->unbindAll();
    }
    // Listeners whose owners have let go do not count, even though none was removed from the
    // signal.
    EXPECT_FALSE(signal.hasListeners());
}

} // namespace
} // namespace duzeva::zentile
