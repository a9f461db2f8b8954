/*
 * Checks where a tooltip appears, what shows and hides it, and who disposes it. The fixture sets
 * up the tooltip layer, an owner at 200,100 of 100 by 40 and a tip of 60 by 20. The tests move the
 * pointer through the interaction or the engine, run frames to let delays pass, and ask the owner
 * whether its tooltip is shown.
 */
#include "support/ui/HeadlessUI.h"
#include "zentile2d/input/GMouseInput.h"

namespace duzeva::ui {
namespace {

class Tooltips : public headless::UITest {
protected:
    Tooltips() {
        framework->initTooltipLayer();
        owner->setX(200);
        owner->setY(100);
        tip->setMeasuredWidth(60);
        tip->setMeasuredHeight(20);
    }

    Ref<UIControl> owner = addBox(100, 40);
    Ref<UIControl> tip = make<headless::Box>(framework);
};

TEST_F(Tooltips, SitOnTheChosenSideAndFollowTheControl) {
    framework->setDeviceScale(2);
    owner->setTooltip(tip);
    owner->setTooltipOffset(10);
    // The tip is centred along the owner's side: 250 - 30 = 220 above and below, 120 - 10 = 110 at
    // the left and right. Here auto picks the place above.
    const std::tuple<const char*, double, double> cases[] = {
        {"auto", 220, 20}, {"bottom", 220, 200}, {"left", 60, 110}, {"right", 380, 110}};
    for (const auto& [side, x, y] : cases) {
        // The tip of the previous case is still shown, and the toggle would hide it instead of
        // showing it on the new side.
        owner->hideTooltip();
        owner->setTooltipPosition(side);
        owner->toggleTooltip();
        EXPECT_EQ(headless::boundsOf(tip), UIRectangle(x, y, 60, 20)) << side;
    }
    owner->setX(210);
    EXPECT_EQ(tip->x(), 390);
}

TEST_F(Tooltips, ThePointerMustStayForTheDelay) {
    owner->setTooltip(tip);
    owner->setTooltipDelay(500);
    owner->interaction()->pointerEntered();
    runFrames(4, 100);
    // Leaving starts the delay afresh. Of the 800 ms so far only the last 400 count, so the tip is
    // still hidden, and one more frame reaches 500.
    owner->interaction()->pointerLeft();
    owner->interaction()->pointerEntered();
    runFrames(4, 100);
    EXPECT_FALSE(owner->tooltipShown());
    runFrames(1, 100);
    EXPECT_TRUE(owner->tooltipShown());
    owner->interaction()->pointerLeft();
    EXPECT_FALSE(owner->tooltipShown());
}

TEST_F(Tooltips, APersistentOneOutstaysThePointer) {
    owner->setTooltip(tip);
    owner->interaction()->pointerEntered();
    owner->showTooltip(true);
    owner->interaction()->pointerLeft();
    EXPECT_TRUE(owner->tooltipShown());
    owner->toggleTooltip();
    EXPECT_FALSE(owner->tooltipShown());
}

TEST_F(Tooltips, OnATouchScreenAPressShowsItAndTheNextOrTheBackKeyHidesIt) {
    framework->upEqualsOut = true;
    owner->setTooltip(tip);
    click(owner);
    runFrames(2);
    EXPECT_TRUE(owner->tooltipShown());
    engine->pointer(zentile::GMouseInputType::MOUSE_DOWN, 0, 0, true);
    EXPECT_FALSE(owner->tooltipShown());
    // The result tells whether there was something to dismiss. The press has already hidden the
    // tip, so nothing is left; in the second round the call itself hides it, and only the repeat
    // gives false.
    EXPECT_FALSE(framework->dismissAll());

    click(owner);
    runFrames(2);
    EXPECT_TRUE(framework->dismissAll());
    EXPECT_FALSE(owner->tooltipShown());
    EXPECT_FALSE(framework->dismissAll());
}

TEST_F(Tooltips, EndWithTheirControlUnlessTheyAreItsSibling) {
    const Ref other = addBox(10, 10);
    const Ref sibling = addBox(10, 10);
    // This tip already sits on the same layer as its control, so it outlives the control. The
    // other tip belongs to nothing but its owner and goes with it, out of the tooltip layer too.
    other->setTooltip(sibling);
    other->dispose();
    EXPECT_FALSE(sibling->isDisposed());

    owner->setTooltip(tip);
    owner->showTooltip(true);
    owner->dispose();
    EXPECT_TRUE(tip->isDisposed());
    EXPECT_EQ(framework->tooltipLayer()->numChildren(), 0);
}

} // namespace
} // namespace duzeva::ui
