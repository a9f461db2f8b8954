/*
 * Checks in which order a dispatcher calls the listeners of an event type, and what happens when a
 * listener adds, removes or destroys during a dispatch. An events map on the same dispatcher
 * records its own listeners, so that they can be suspended, resumed and removed as a group.
 * Listeners append their letter to one string, which gives the calls in order.
 */
#include "core/context/Dispatcher.h"
#include "core/context/EventsMap.h"

#include <gmock/gmock.h>

namespace duzeva::core {
namespace {

constexpr const char* ARRIVED = "TrainEvent.ARRIVED";

class Events : public testing::Test {
protected:
    EventListener write(char letter) {
        return unowned([this, letter] { calls += letter; });
    }

    /// The letters of the listeners that one dispatch calls.
    std::string dispatch() {
        calls.clear();
        dispatcher->dispatch(make<DispatcherEvent>(ARRIVED));
        return calls;
    }

    std::string calls;
    // Kept as members so that adding and removing name the same listener; another write('a') would
    // make a new closure.
    EventListener a = write('a');
    EventListener b = write('b');
    EventListener c = write('c');
    Ref<Dispatcher> dispatcher = make<Dispatcher>();
    Ref<EventsMap> events = make<EventsMap>(dispatcher);
};

TEST_F(Events, ListenersOfTheTypeAreCalledOnceEachNewestFirst) {
    for (const EventListener& listener : {a, b, a}) {
        dispatcher->addEventListener(ARRIVED, listener);
    }
    dispatcher->addEventListener("TrainEvent.LEFT", c);
    // The second adding of a is ignored: had it counted as newer, the result would be "ab".
    EXPECT_EQ(dispatch(), "ba");

    dispatcher->removeEventListener(ARRIVED, a);
    EXPECT_EQ(dispatch(), "b");
}

TEST_F(Events, DuringADispatchRemovalIsImmediateAndAdditionWaits) {
    dispatcher->addEventListener(ARRIVED, a);
    dispatcher->addEventListener(ARRIVED, b);
    // Added last and so called first, while b is still due. In the second dispatch it adds c once
    // more, which changes nothing.
    dispatcher->addEventListener(ARRIVED, unowned([&] {
                                     calls += '!';
                                     dispatcher->removeEventListener(ARRIVED, b);
                                     dispatcher->addEventListener(ARRIVED, c);
                                 }));
    EXPECT_EQ(dispatch(), "!a");
    EXPECT_EQ(dispatch(), "c!a");
}

TEST_F(Events, DestroyingEndsTheDispatchUnderWay) {
    dispatcher->addEventListener(ARRIVED, a);
    dispatcher->addEventListener(ARRIVED, unowned([&] { dispatcher->destroy(); }));
    // The destroying listener is the newer one, so a was still to come.
    EXPECT_EQ(dispatch(), "");
}

TEST_F(Events, AnEventLearnsItsDispatcherOnlyWhenItsTypeIsKnown) {
    const auto event = make<DispatcherEvent>(ARRIVED);
    dispatcher->dispatch(event);
    EXPECT_FALSE(event->dispatcher);

    dispatcher->addEventListener(ARRIVED, a);
    // Leaves the type known but without listeners, and the event still gets its dispatcher.
    dispatcher->removeEventListener(ARRIVED, a);
    dispatcher->dispatch(event);
    EXPECT_EQ(event->dispatcher, dispatcher);
}

TEST_F(Events, ASuspendedMapComesBackAheadOfTheListenersThatStayed) {
    events->mapListener(ARRIVED, a);
    dispatcher->addEventListener(ARRIVED, b);
    events->suspend();
    events->suspend();
    // Listens at once, although the map is suspended. Resuming then adds a as the newest, which
    // gives "acb".
    events->mapListener(ARRIVED, c);
    EXPECT_EQ(dispatch(), "cb");

    events->resume();
    EXPECT_EQ(dispatch(), "acb");
}

TEST_F(Events, AMapRemovesOnlyWhatItRecorded) {
    events->mapListener(ARRIVED, a);
    events->mapListener(ARRIVED, b);
    dispatcher->addEventListener(ARRIVED, c);
    events->unmapListener(ARRIVED, a);
    events->unmapListener(ARRIVED, c);
    EXPECT_EQ(dispatch(), "cb");

    events->suspend();
    // Also drops what the map had put aside, so that resuming brings nothing back.
    events->unmapListeners();
    events->resume();
    EXPECT_EQ(dispatch(), "c");
}

} // namespace
} // namespace duzeva::core
