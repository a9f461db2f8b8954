/*
 * Checks where layout data puts a control on a layer of 800 by 600, and when the control follows a
 * change. The fixture's addPlaced writes the rules into fresh layout data and gives it to a box of
 * 100 by 40. The tests then compare the rectangle after changes to the layer, the box, the data or
 * the anchors.
 */
#include "support/ui/HeadlessUI.h"
#include "ui/layout/UILayoutData.h"

namespace duzeva::ui {
namespace {

using headless::boundsOf;

class Placement : public headless::UITest {
protected:
    Ref<UIControl> addPlaced(std::initializer_list<Value::Entry> rules) {
        const Ref data = make<UILayoutData>();
        for (const auto& [name, value] : rules) {
            writeProperty(data, name, value);
        }
        const Ref box = addBox(100, 40);
        box->setLayoutData(data);
        return box;
    }
};

TEST_F(Placement, OffsetsAndAnchorsGiveTheRectangle) {
    const Ref anchor = addBox(50, 20);
    anchor->setX(300);
    anchor->setY(200);
    // Opposite edges stretch the box: 800 - 10 - 20 = 770. With percent, 10 and 20 become 80 and
    // 160, which leaves 560, and top 50 becomes 300. A single edge keeps the size: 800 - 100 -
    // 15.333 = 684.67. Centred rules shift from the middle, 350 - 50 = 300, and left wins over
    // horizontal. An anchor replaces the layer's edge by its own facing edge: left starts at 300 +
    // 50 + 5 = 355, and right ends at 300, so x is 200.
    const std::pair<Ref<UIControl>, UIRectangle> cases[] = {
        {addPlaced({{"left", 10}, {"right", 20}}), {10, 0, 770, 40}},
        {addPlaced({{"left", 10}, {"right", 20}, {"top", 50}, {"percent", true}}), {80, 300, 560, 40}},
        {addPlaced({{"right", 15.333}, {"bottom", 10}}), {684.67, 550, 100, 40}},
        {addPlaced({{"horizontal", -50}, {"vertical", 0}}), {300, 280, 100, 40}},
        {addPlaced({{"left", 5}, {"horizontal", 0}}), {5, 0, 100, 40}},
        {addPlaced({{"leftAnchor", anchor}, {"left", 5}, {"bottomAnchor", anchor}}), {355, 160, 100, 40}},
        {addPlaced({{"rightAnchor", anchor}, {"topAnchor", anchor}, {"bottom", 0}}), {200, 220, 100, 380}},
        {addPlaced({{"horizontalAnchor", anchor}, {"verticalAnchor", anchor}}), {275, 190, 100, 40}},
    };
    for (const auto& [control, expected] : cases) {
        EXPECT_EQ(boundsOf(control), expected);
    }
    EXPECT_EQ(cases[1].first->getLayout(), "L80;R160;T300;");
}

TEST_F(Placement, FollowsTheLayerTheOwnSizeAndTheDataUntilTheDataGoes) {
    // The right edge stays 20 from the layer's: 800 - 100 - 20 = 680, then 1000 - 100 - 20 = 880,
    // and 780 once the box is 200 wide. With left set as well, both edges would ask for 970, but
    // the box's own width of 200 stands.
    const Ref box = addPlaced({{"right", 20}});
    EXPECT_EQ(box->x(), 680);
    layer->setWidth(1000);
    EXPECT_EQ(box->x(), 880);
    box->setWidth(200);
    EXPECT_EQ(box->x(), 780);
    box->layoutData()->setLeft(10);
    EXPECT_EQ(boundsOf(box), UIRectangle(10, 0, 200, 40));

    // Held here because the box lets go of it in the next line. The later change must not reach
    // the box, which keeps its last x at the weakest priority, so that other bounds can move it
    // again.
    const Ref data = box->layoutData();
    box->setLayoutData(nullptr);
    data->setLeft(30);
    EXPECT_EQ(box->x(), 10);
    EXPECT_EQ(box->getCurrentLayoutBoundsPriority(UIControl::X), UIControl::PRIORITY_MEASURED);
}

TEST_F(Placement, EdgesThatCrossLeaveNoWidth) {
    const Ref box = addPlaced({{"left", 30}, {"right", 30}});
    // The edges would leave 50 - 30 - 30 = -10, which is cut to 0, while the left edge still
    // holds.
    layer->setWidth(50);
    EXPECT_EQ(boundsOf(box), UIRectangle(30, 0, 0, 40));
}

TEST_F(Placement, FollowsItsPresentAnchorOnly) {
    const Ref first = addBox(50, 10);
    const Ref second = addBox(70, 10);
    const Ref box = addPlaced({{"leftAnchor", first}});
    // Changes the layout data while the anchor is still telling its listeners. The box must go on
    // following afterwards: 60 + 5 = 65.
    first->onRightBoundMoved().addOnce(unowned([&] { box->layoutData()->setLeft(5); }));
    first->setWidth(55);
    first->setWidth(60);
    EXPECT_EQ(box->x(), 65);

    // The box must leave the old anchor's signal, or the old anchor would still move it. The new
    // one gives 70 + 5 = 75, and after the disposal its growth to 90 no longer counts.
    box->layoutData()->setLeftAnchor(second);
    EXPECT_EQ(first->onRightBoundMoved().numListeners(), 0);
    EXPECT_EQ(box->x(), 75);
    box->dispose();
    second->setWidth(90);
    EXPECT_EQ(box->x(), 75);
}

TEST_F(Placement, EveryControlThatSharesLayoutDataStaysInformed) {
    const Ref data = make<FillLayoutData>();
    const Ref<UIControl> boxes[] = {addBox(1, 1), addBox(1, 1), addBox(1, 1)};
    for (const Ref<UIControl>& box : boxes) {
        box->setLayoutData(data);
    }
    data->setLeft(10);
    // Taking the data from one box must not cut off the other two, which still have to hear of the
    // new top.
    boxes[0]->setLayoutData(nullptr);
    data->setTop(20);
    EXPECT_EQ(boundsOf(boxes[1]), UIRectangle(10, 20, 790, 580));
    EXPECT_EQ(boundsOf(boxes[2]), UIRectangle(10, 20, 790, 580));
}

} // namespace
} // namespace duzeva::ui
