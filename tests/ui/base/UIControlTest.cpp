/*
 * Checks how a control settles its size, how its native element gets scaled and animated values,
 * and what its state machine and its disposal do. Most tests write bounds or flags on a box and
 * read back either the control or its element. The size tests rest on one order of strength: a
 * fixed bound beats a layout bound, and that beats a measured one.
 */
#include "runtime/Number.h"
#include "support/ui/HeadlessUI.h"
#include "ui/base/UIAnimationData.h"
#include "ui/layout/LinearLayout.h"
#include "ui/layout/UILayoutData.h"
#include "ui/util/UIError.h"

namespace duzeva::ui {
namespace {

using headless::boundsOf;
using testing::ElementsAre;
using Controls = headless::UITest;

TEST_F(Controls, FixedBeatsLayoutBeatsMeasured) {
    const Ref box = addBox(0, 0);
    // Each step has the property, the value written and the width expected after it. Writing 0
    // over a width of 0 fixes nothing, so the measured 80 still takes effect. NaN lifts the fixed
    // width but leaves 100 in place, not the 150 that the layout asked for meanwhile. A measured
    // 80 then repeats the earlier measurement and changes nothing; 90 is new and wins.
    const std::tuple<const char*, double, double> steps[] = {
        {"width", 0, 0},           {"measuredWidth", 80, 80},    {"layoutWidth", 120, 120},  {"width", 100, 100},
        {"layoutWidth", 150, 100}, {"width", NOT_A_NUMBER, 100}, {"measuredWidth", 80, 100}, {"measuredWidth", 90, 90}};
    for (const auto& [property, value, width] : steps) {
        writeProperty(box, property, value);
        EXPECT_EQ(box->width(), width) << property << " = " << value;
    }
}

TEST_F(Controls, ANaNBoundIsAnErrorOnlyWhereItWouldWin) {
    const Ref box = addBox(10, 10);
    box->setWidth(50);
    // Ignored, because the fixed width of 50 wins anyway. No fixed height stands in the way below,
    // so there the NaN would take effect and is refused, and the height stays 10.
    box->setLayoutWidth(NOT_A_NUMBER);
    EXPECT_THAT([&] { box->setLayoutHeight(NOT_A_NUMBER); },
                testing::ThrowsMessage<UIError>("Bound value should not be NaN."));
    EXPECT_EQ(boundsOf(box), UIRectangle(0, 0, 50, 10));
}

TEST_F(Controls, TheNativePartHasTheScaledRectangleBeforeAnyoneIsTold) {
    const Ref box = addBox(100, 10);
    box->setX(10);
    std::vector<std::string> heard;
    const auto listen = [&](ControlSignal& signal, const char* name) {
        // The name is copied, since the parameter is gone by the time the signal fires. Each
        // listener expects the final rectangle, even the first one called.
        signal.add(unowned([&, name] {
            EXPECT_EQ(box->element->bounds, UIRectangle(-40, 0, 200, 10));
            heard.emplace_back(name);
        }));
    };
    listen(box->onLeftBoundMoved(), "left");
    listen(box->onRightBoundMoved(), "right");
    listen(box->onBottomBoundMoved(), "bottom");
    listen(box->onMoved(), "moved");
    listen(box->onResized(), "resized");
    // Scaling works around the centre: the box spans 10 to 110 with its centre at 60, so 200 wide
    // it starts at -40. The right edge is told twice, once for the size and once for the position,
    // and the bottom not at all.
    box->setScaleX(2);
    EXPECT_THAT(heard, ElementsAre("right", "resized", "left", "right", "moved"));
}

TEST_F(Controls, AnAnimationCombinesWithTheLaidOutValues) {
    const Ref box = addBox(50, 10);
    box->setX(100);
    box->setColor(0x804020);
    box->setRotation(30);
    const Ref animation = box->animationData();
    writeProperty(animation, "scaleX", 2);
    writeProperty(animation, "y", 5);
    writeProperty(animation, "color", 0x808080);
    writeProperty(animation, "rotation", 15);
    // Scale works around the centre at 125, so 100 wide gives x 75. Offsets and rotations add up,
    // 30 + 15 = 45. Colours multiply by channel: 0x80 * 0x80 / 0xFF is 0x40.
    EXPECT_EQ(box->element->bounds, UIRectangle(75, 5, 100, 10));
    EXPECT_EQ(box->element->color, 0x402010);
    EXPECT_EQ(box->element->rotation, 45);
}

TEST_F(Controls, AnOffsetThatCancelsThePositionCanReturnToZero) {
    const Ref box = addBox(50, 10);
    box->setX(10);
    // The sum is 0, but the laid-out 10 has to survive beside the offset, so that clearing the
    // offset brings it back.
    box->animationData()->setX(-10);
    EXPECT_EQ(box->x(), 0);
    box->animationData()->setX(0);
    EXPECT_EQ(box->x(), 10);
}

// Records the states it is given, and its disposal as one more entry, so that a single list shows
// the whole order.
struct StateLog final : IControlStateMachine {
    void setState(const std::string& state) override { states.push_back(state); }
    bool interaction() const override { return false; }
    UISignal0& interactionObservers() override { return observers; }
    void dispose() override { states.emplace_back("disposed"); }

    std::vector<std::string> states;
    UISignal0 observers;
};

TEST_F(Controls, TheStateMachineFollowsTheEnabledFlagAndOnRequestThePointer) {
    const Ref box = addBox(10, 10);
    const Ref machine = make<StateLog>();
    box->setInternalState(machine);
    box->interaction()->pointerEntered();
    machine->observers.dispatch();
    box->setEnabled(false);
    box->setEnabled(false);
    box->interaction()->pointerEntered();
    box->setInternalState(nullptr);
    // Disabling first takes the pointer off, hence mouseOut before disabled. The repeated
    // setEnabled and the pointer that enters the disabled box add nothing, and removing the
    // machine disposes it.
    EXPECT_THAT(machine->states, ElementsAre("enabled", "mouseOver", "mouseOut", "disabled", "disposed"));
}

TEST_F(Controls, ADisposedTreeIsFreedWhole) {
    // Clears leftovers first, so that garbage from before cannot vanish between the two counts and
    // distort them.
    collectGarbage();
    const auto before = Class::census();
    {
        const Ref row = addGroup();
        row->setLayout(make<HorizontalLayout>(framework));
        const Ref first = addBox(10, 10, row);
        const Ref second = addBox(10, 10, row);
        // The two boxes anchor to each other, a cycle that reference counts alone would keep
        // alive. The block ends before the second count, because the handles in it would hold the
        // objects too.
        for (const auto& [control, anchor] : {std::pair(first, second), std::pair(second, first)}) {
            control->setLayoutData(make<UILayoutData>());
            control->layoutData()->setVerticalAnchor(anchor);
        }
        first->setTooltip(make<headless::Box>(framework));
        first->interaction()->onMouseWheel();
        first->animationData()->setX(1);
        runFrames();
        row->dispose();
    }
    runFrames();
    EXPECT_EQ(Class::census(), before);
}

} // namespace
} // namespace duzeva::ui
