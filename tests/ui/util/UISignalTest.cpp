/*
 * Checks in what order a signal calls its listeners and what happens when a listener changes the
 * signal while it dispatches. Each test registers callbacks that append a letter to a shared
 * string, then compares the letters that one dispatch leaves.
 */
#include "ui/util/UISignal.h"

#include <gmock/gmock.h>

namespace duzeva::ui {
namespace {

class UISignals : public testing::Test {
protected:
    Callback<> logging(char name, std::function<void()> action = [] {}) {
        return unowned([this, name, action] {
            calls += name;
            action();
        });
    }

    std::string dispatch() {
        signal.dispatch();
        // Taking the letters out empties the log, so each dispatch is compared alone.
        return std::exchange(calls, {});
    }

    UISignal0 signal;
    std::string calls;
};

TEST_F(UISignals, ListenersRunOnceEachInOrderAndOnceListenersGo) {
    const Callback<> a = logging('a');
    signal.add(a);
    signal.addOnce(logging('b'));
    signal.add(nullptr);
    // Adding a listener again changes nothing: a stays permanent and is still called the second
    // time.
    signal.addOnce(a);
    EXPECT_EQ(dispatch(), "ab");
    EXPECT_EQ(dispatch(), "a");
}

TEST_F(UISignals, AListenerRemovedAndAddedDuringADispatchGetsItsCallAndThenGoes) {
    const Callback<> b = logging('b');
    const Callback<> c = logging('c');
    signal.addOnce(logging('a', [&] {
        signal.remove(b);
        // Adding b back does not undo its removal: the next dispatch calls only c.
        signal.add(b);
        signal.add(c);
    }));
    signal.add(b);
    EXPECT_EQ(dispatch(), "ab");
    EXPECT_EQ(dispatch(), "c");
}

TEST_F(UISignals, SurvivesListenersThatDispatchClearOrThrow) {
    signal.addOnce(logging('a', [&] { signal.dispatch(); }));
    // Unlike remove, removeAll works at once, so c is not reached.
    signal.add(logging('b', [&] { signal.removeAll(); }));
    signal.add(logging('c'));
    EXPECT_EQ(dispatch(), "ab");

    const Callback<> failing = logging('f', [] { throw Exception("failed"); });
    signal.add(failing);
    EXPECT_THROW(signal.dispatch(), Exception);
    signal.remove(failing);
    EXPECT_FALSE(signal.has(failing));
}

TEST_F(UISignals, AConnectionMayOutliveItsSignal) {
    UIConnection connection;
    {
        UISignal0 shortLived;
        connection = shortLived.connection(logging('a'));
    }
    connection.disconnect();
}

} // namespace
} // namespace duzeva::ui
