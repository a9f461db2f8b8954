/*
 * Checks how a Scroller moves by drag, fling, animation, wheel and slider, and where it comes to
 * rest. The fixture puts content of 3300 in a window of 300 and counts the endings the scroller
 * announces. Pointer moves go through the engine, and time passes only in runFrames, so speeds and
 * durations are exact.
 */
#include "host/FrameLoop.h"
#include "support/ui/TestPackage.h"
#include "ui/control/scroller/ScrollText.h"
#include "ui/control/scroller/ScrollerDragging.h"
#include "ui/control/scroller/ScrollerSlider.h"
#include "zentile2d/input/GMouseInput.h"

namespace duzeva::ui::headless {
namespace {

namespace GMouseInputType = zentile::GMouseInputType;

/// Scrolls from 0 to 3000.
class Scrolling : public ViewTest {
protected:
    Scrolling() {
        scroller->onScrollEnded().add(unowned([this] { ++endings; }));
    }

    // The press carries no position here; the move that follows supplies the point from which the
    // drag is measured.
    void press(double x) {
        scroller->interaction()->pointerPressed();
        moveTo(x);
    }
    void moveTo(double x) { engine->pointer(GMouseInputType::MOUSE_MOVE, x, 50, true); }
    void release() { engine->pointer(GMouseInputType::MOUSE_UP, 0, 50); }
    void turnWheel(int delta) { engine->pointer(GMouseInputType::MOUSE_WHEEL, 10, 10, false, delta); }

    Ref<Scroller> scroller =
        cast<Scroller>(viewOf(R"(<Scroller width="300" height="100" dragEnabled="true" mouseWheelEnabled="true">
        <Group width="3300" height="100"/></Scroller>)")
                           ->root());
    /// Presses at 1100 and drags 100 units in ten moves, 10 ms apart, and lets one more frame pass.
    void dragFrom1100At1UnitAMillisecond() {
        scroller->setScrollPosition(1100);
        press(0);
        for (int x = 10; x <= 100; x += 10) {
            // Time has to pass before each move, since the speed at release comes from distance
            // over time: 10 units in 10 ms. Moving right lowers the position, from 1100 to 1000.
            runFrames(1, 10);
            moveTo(x);
        }
        runFrames(1, 0);
    }

    int endings = 0;
};

TEST_F(Scrolling, AReleaseAtOneUnitAMillisecondFlingsFrom1000To510) {
    dragFrom1100At1UnitAMillisecond();
    ASSERT_EQ(scroller->scrollPosition(), 1000);
    release();
    runFrames(200, 10);
    EXPECT_EQ(scroller->scrollPosition(), 510);
    EXPECT_EQ(scroller->viewport()->x(), -510);
    // The drag and the fling after it count as one motion with a single ending.
    EXPECT_EQ(endings, 1);
}

// The glide after a flick lasts well past the moment the finger left, and is drawn at the display's rate as the drag
// was: each of its frames asks for that rate, and none does once it has stopped.
TEST_F(Scrolling, AGlideAsksForTheDisplaysRateInEachFrameUntilItStops) {
    host::Installed<host::FrameLoop> loop;
    dragFrom1100At1UnitAMillisecond();
    release();
    // Discards what the drag asked for, so that only the glide is counted.
    loop.takeDisplayRateAsked();
    int frames = 0;
    int asked = 0;
    for (; frames < 400 && endings == 0; ++frames) {
        runFrames(1, 10);
        asked += loop.takeDisplayRateAsked() ? 1 : 0;
    }
    ASSERT_EQ(endings, 1);
    EXPECT_GT(frames, 100);
    // One frame may go without asking, as the glide can stop in it.
    EXPECT_GE(asked, frames - 1);
    runFrames(10, 10);
    EXPECT_FALSE(loop.takeDisplayRateAsked());
}

TEST_F(Scrolling, ADragStartsAtTheToleranceStretchesAndBouncesBackIn200Ms) {
    press(0);
    moveTo(5);
    // 5 units are still within the tolerance. At 10 the drag has begun, and beyond the end the
    // content follows at a third of the way: 10 * 0.33 = 3.3.
    EXPECT_EQ(scroller->wildScrollPosition(), 0);
    moveTo(10);
    EXPECT_DOUBLE_EQ(scroller->wildScrollPosition(), -3.3);

    scroller->setWildScrollPosition(-20);
    release();
    runFrames(2, 100);
    // The first frame only starts the bounce, so half of the 200 ms is over after the second. The
    // rest shrinks with the fourth power of the time left: 20 * 0.5^4 = 1.25.
    EXPECT_DOUBLE_EQ(scroller->wildScrollPosition(), -1.25);
    runFrames(1, 100);
    EXPECT_EQ(scroller->wildScrollPosition(), 0);
    EXPECT_EQ(endings, 2);
}

TEST_F(Scrolling, AnimatedScrollsSnapWithHalvesGoingDown) {
    scroller->setSnapPosition(100);
    for (const auto& [asked, reached] : {std::pair(150, 100), {151, 200}, {-40, 0}, {9999, 3000}}) {
        // With a duration of 0 the scroll lands at once, without a frame. Targets outside the
        // range end at 0 or 3000.
        scroller->dragControl()->scrollTo(asked, 0);
        EXPECT_EQ(scroller->scrollPosition(), reached);
    }
}

TEST_F(Scrolling, APressOrDisposalStopsAMotion) {
    scroller->dragControl()->scrollTo(2000, 1000);
    runFrames(3);
    press(0);
    const int stoppedAt = scroller->scrollPosition();
    runFrames(3);
    EXPECT_EQ(scroller->scrollPosition(), stoppedAt);

    // Starts a drag, so that disposal has listeners for the mouse to remove.
    moveTo(5000);
    scroller->dispose();
    EXPECT_EQ(framework->numFrameListeners(), 0);
    EXPECT_EQ(framework->onMouseMove().numListeners(), 0);
}

TEST_F(Scrolling, TheWheelStepsOrTurnsPages) {
    turnWheel(-3);
    EXPECT_EQ(scroller->scrollPosition(), 20);
    scroller->setScrollMode("page");
    scroller->setPageWidth(120);
    turnWheel(-60);
    EXPECT_EQ(scroller->page(), 0);
    // The first turn of 60 was not enough for a page; together with the second it is, and page 1
    // starts at 120.
    turnWheel(-60);
    EXPECT_EQ(scroller->scrollPosition(), 120);
    EXPECT_THROW(scroller->setScrollMode("pages"), UIError);
}

TEST_F(Scrolling, ASliderAndItsScrollerFollowEachOther) {
    const Ref slider = cast<ScrollerSlider>(viewOf("<ScrollerSlider width='200' height='20'/>")->root());
    slider->setControlScroller(scroller);
    click(slider);
    // The slider's value is the scroll position itself, so the middle of its track is 3000 / 2.
    EXPECT_EQ(scroller->scrollPosition(), 1500);
    scroller->setScrollPosition(40);
    EXPECT_EQ(slider->value(), 40);

    // Content as wide as the scroller leaves nothing to scroll, and the slider hides.
    scroller->getChildAt(0)->setWidth(300);
    EXPECT_FALSE(slider->visible());
}

TEST_F(Scrolling, AScrollTextsRangeFollowsItsText) {
    const Ref text = cast<ScrollText>(viewOf("<ScrollText width='100' height='10' text='Hello'/>")->root());
    text->setScrollPosition(99);
    // 99 is cut to the largest position: the text's height with its margin of 2, less the visible
    // 10.
    EXPECT_EQ(text->scrollPosition(), Text::LINE_HEIGHT - 10 + 2);
    text->setHeight(100);
    EXPECT_EQ(text->scrollPosition(), 0);
    // The maximum is worked out from the text and cannot be set from outside.
    EXPECT_THROW(text->setMaxScrollPosition(5), UIError);
}

} // namespace
} // namespace duzeva::ui::headless
