/*
 * Checks how a state machine packs groups of states into bits and picks the value that it assigns
 * to a property of its target. In the fixture `control` has one group and links `view` with its
 * two, so a change in `view` can also change what `control` assigns. The lamp records the
 * assignments, which shows both their order and that none was made needlessly.
 */
#include "ui/state/ZStateMachine.h"

#include <gmock/gmock.h>

namespace duzeva::ui {
namespace {

using testing::ElementsAre;
using testing::ThrowsMessage;

class Lamp final : public virtual Object {
public:
    static void describe(ClassBuilder<Lamp>& c) {
        // Keeps the whole history, so assigning the same colour twice would show.
        c.writeOnly("color", [](Lamp& lamp, std::string color) { lamp.assigned.push_back(color); });
    }

    std::vector<std::string> assigned;
};

class StateMachine : public testing::Test {
protected:
    StateMachine() {
        view->addStates({"default", "Open"});
        view->addStates({"Small", "Big"});
        control->addStates({"unselected", "selected"});
        control->addMachine(view);
        control->setTarget(lamp);
        control->setTargetProperty("color");
    }

    Ref<ZStateMachine> view = make<ZStateMachine>();
    Ref<ZStateMachine> control = make<ZStateMachine>();
    Ref<Lamp> lamp = make<Lamp>();
};

TEST_F(StateMachine, GroupsTakeTheBitsThatTheyNeed) {
    for (const auto& [states, bits] : {std::pair{1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {32, 5}, {33, 6}, {64, 7}}) {
        const Ref machine = make<ZStateMachine>();
        // The names are all alike, since the number of states is what counts here. Even a single
        // state takes a bit, and five need three, as two bits tell only four apart.
        machine->addStates(StateNames(states, "state"));
        EXPECT_EQ(machine->totalBits(), bits) << states;
    }
}

TEST_F(StateMachine, HoldsThirtyTwoBitsAndNoMore) {
    // `view` is linked already, and linking it again adds no bits: 1 + 2 + 29 makes exactly 32.
    // The first group ends up on top, so `selected` is 1 << 31.
    control->addMachine(view);
    control->appendBits(29, 0);
    EXPECT_EQ(control->getStateValue("selected"), 0x80000000);
    EXPECT_THAT([&] { control->addStates({"one"}); }, ThrowsMessage<Exception>("Too many states"));
}

TEST_F(StateMachine, AssignsOnlyWhenTheWinnerChanges) {
    control->setDefaultValue("white");
    // A value for the first state of a group does not win over the default: back in `unselected`
    // the lamp gets white.
    control->setValue("never", {"unselected"});
    control->setValue("red", {"selected"});
    control->setState("selected");
    control->setState("selected");
    view->setState("Big");
    control->setState("unselected");
    EXPECT_THAT(lamp->assigned, ElementsAre("red", "white"));
}

TEST_F(StateMachine, ALinkedStateStandsForTheWholeLinkedMachine) {
    control->setDefaultValue("white");
    control->setState("selected");
    view->setState("Open");
    // Both states are current, so the value is assigned at once. Naming Open also fixes the other
    // group of `view` at Small, so the change to Big brings back the default.
    control->setValue("red", {"selected", "Open"});
    EXPECT_THAT(lamp->assigned, ElementsAre("red"));
    view->setState("Big");
    EXPECT_THAT(lamp->assigned, ElementsAre("red", "white"));
}

TEST_F(StateMachine, ValuesSurviveChangesOfTheLayout) {
    control->setDefaultValue("white");
    control->setValue("red", {"selected"});
    control->setState("selected");
    // Three states add 2 bits and Day/Night adds 1, so 3 becomes 6; disposing of `view` takes its
    // 3 away. The value for `selected` must keep matching while its bit moves.
    control->addStates({"cold", "warm", "hot"});
    view->addStates({"Day", "Night"});
    EXPECT_EQ(control->totalBits(), 6);
    view->dispose(true);
    EXPECT_EQ(control->totalBits(), 3);

    control->setState("hot");
    control->setState("unselected");
    control->setState("selected");
    EXPECT_THAT(lamp->assigned, ElementsAre("red", "white", "red"));
}

TEST_F(StateMachine, ReportsMisuse) {
    EXPECT_THAT([&] { view->addStates({}); }, ThrowsMessage<Exception>("States are empty."));
    // Open belongs to the linked `view`: setValue() accepts such a name, setState() does not.
    EXPECT_THAT([&] { control->setState("Open"); }, ThrowsMessage<Exception>("New state unknown."));
    EXPECT_THAT([&] { view->setDefaultValue(1); }, ThrowsMessage<Exception>("Target must be set."));
    view->setTarget(lamp);
    EXPECT_THAT([&] { view->setValue(1, {"Open"}); }, ThrowsMessage<Exception>("Property name must be set."));

    control->setValue("red", {"selected"});
    control->setState("selected");
    // The only value no longer matches, and without a default there is nothing to assign.
    EXPECT_THAT([&] { control->setState("unselected"); },
                ThrowsMessage<Exception>("Default property missing for color on target " + lamp->toString()));
}

} // namespace
} // namespace duzeva::ui
