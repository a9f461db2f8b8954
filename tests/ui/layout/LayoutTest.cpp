/*
 * Puts boxes of known sizes into a group, gives the group a layout and checks where the boxes end
 * up and how large the group becomes. Layouts work from frame to frame, so the tests run frames
 * until sizes have settled before they compare them. Besides the arithmetic of rows, columns and
 * grids, the tests check that a settled layout stops listening to frames, wakes when a child
 * changes, measures again without allocating memory and reports a layout that never settles.
 */
#include "AllocationHook.h"
#include "support/ui/HeadlessUI.h"
#include "ui/layout/LinearLayout.h"
#include "ui/layout/TiledLayout.h"
#include "ui/layout/UILayoutData.h"
#include "ui/util/UIError.h"

namespace duzeva::ui {
namespace {

using headless::boundsOf;
using zentile::GPoint;
using Points = std::vector<GPoint>;

class Layouts : public headless::UITest {
protected:
    template <class Layout>
    Ref<Layout> arrange(const Points& sizes, double gap = 0) {
        // The boxes are added to what the group already holds, so a test that arranges more than
        // once needs a new or emptied group each time.
        for (const GPoint& size : sizes) {
            addBox(size.x, size.y, group);
        }
        const Ref layout = make<Layout>(framework);
        layout->setGap(gap);
        group->setLayout(layout);
        return layout;
    }

    GPoint settledSize() {
        // A change in a nested layout passes outwards over several frames; ten are enough for the
        // layouts here to settle and stop listening.
        runFrames(10);
        return {group->width(), group->height()};
    }

    Points positions() const {
        Points result;
        for (int i = 0; i < group->numChildren(); ++i) {
            result.push_back({group->getChildAt(i)->x(), group->getChildAt(i)->y()});
        }
        return result;
    }

    const Points squares{{10, 10}, {20, 20}, {30, 30}};
    Ref<UIGroup> group = addGroup();
};

TEST_F(Layouts, ARowMeasuresItsChildrenAndSkipsHiddenOnes) {
    arrange<HorizontalLayout>(squares, 5);
    // 10 + 20 + 30 and two gaps of 5 make 70, and the tallest child gives 30. The others are
    // centred across the row: (30 - 10) / 2 = 10 and (30 - 20) / 2 = 5.
    EXPECT_EQ(settledSize(), (GPoint{70, 30}));
    EXPECT_EQ(positions(), (Points{{0, 10}, {15, 5}, {40, 0}}));

    group->getChildAt(1)->setVisible(false);
    // The hidden child gives up its gap along with its width: 10 + 5 + 30 = 45.
    EXPECT_EQ(settledSize(), (GPoint{45, 30}));
    EXPECT_EQ(group->getChildAt(2)->x(), 15);
}

TEST_F(Layouts, ARowIsAlignedInsideThePaddingsOfAFixedWidth) {
    const Ref row = arrange<HorizontalLayout>(squares, 5);
    row->setPaddingLeft(4);
    row->setPaddingRight(6);
    EXPECT_EQ(settledSize(), (GPoint{80, 30}));

    group->setWidth(110);
    row->setHorizontalWeight(0.5);
    // Of 110, the paddings take 10 and the row 70. Half of the remaining 30 puts the first child
    // at 15. No frame runs in between, as setting the weight moves the children at once.
    EXPECT_EQ(positions(), (Points{{15, 10}, {30, 5}, {55, 0}}));
    // A child's x leaves the padding out; the left padding of 4 only appears in global
    // coordinates.
    EXPECT_EQ(group->getChildAt(0)->localToGlobal({}).x, 19);
    row->setHorizontalWeight(1.7);
    // A weight above 1 counts as 1, so the whole 30 goes to the left of the row.
    EXPECT_EQ(group->getChildAt(0)->x(), 30);
}

TEST_F(Layouts, AColumnLeavesTheCrossAxisToAChildsLayoutData) {
    arrange<VerticalLayout>({{40, 10}, {20, 20}, {30, 30}}, 2);
    const Ref atRight = make<UILayoutData>();
    atRight->setRight(0);
    group->getChildAt(2)->setLayoutData(atRight);
    EXPECT_EQ(settledSize(), (GPoint{40, 64}));
    // The second child is centred, (40 - 20) / 2 = 10. The third is also at 10, but because its
    // right edge is held at 0: 40 - 30.
    EXPECT_EQ(positions(), (Points{{0, 0}, {10, 12}, {10, 34}}));
}

TEST_F(Layouts, TheBaseLayoutOnlySizesItsTarget) {
    const Ref layout = arrange<UILayout>({{10.4, 5}, {30.5, 8}});
    group->getChildAt(1)->setX(20);
    layout->setPaddingLeft(5);
    layout->setPaddingRight(5);
    // The children reach to 20 + 30.5, and the paddings add 10; the resulting 60.5 becomes 61.
    EXPECT_EQ(settledSize(), (GPoint{61, 8}));
    EXPECT_EQ(positions(), (Points{{0, 0}, {20, 0}}));
}

TEST_F(Layouts, ASettingOfTheBaseLayoutWrittenByNameMeasuresItAgain) {
    // As a description's state writes them: switched off, the target keeps its size as a child grows; switched on
    // again, it follows the child without another change.
    for (const char* setting : {"doWidthLayout", "doHeightLayout", "measureTarget"}) {
        SCOPED_TRACE(setting);
        group = addGroup();
        const Ref layout = arrange<UILayout>({{10, 5}, {30, 8}});
        EXPECT_EQ(settledSize(), (GPoint{30, 8}));
        writeProperty(layout, setting, Value(false));
        const Ref grown = group->getChildAt(1);
        grown->setWidth(40);
        grown->setHeight(20);
        const GPoint kept = settledSize();
        // Switching off one axis still lets the other follow the child, so the check is only that
        // the size as a whole has not caught up.
        EXPECT_NE(kept, (GPoint{40, 20}));
        writeProperty(layout, setting, Value(true));
        EXPECT_EQ(settledSize(), (GPoint{40, 20}));
    }
}

TEST_F(Layouts, AGridFillsRowByRow) {
    const Ref grid = arrange<TiledLayout>(Points(5, {10, 10}), 4);
    // With neither rows nor columns set, the grid measures nothing.
    EXPECT_EQ(settledSize(), (GPoint{0, 0}));
    grid->setColumns(2);
    // Two columns of 10 with a gap of 4 make 24, and five children need three rows: 30 + 8 = 38.
    EXPECT_EQ(settledSize(), (GPoint{24, 38}));
    EXPECT_EQ(grid->rows(), 3);
    EXPECT_EQ(positions(), (Points{{0, 0}, {14, 0}, {0, 14}, {14, 14}, {0, 28}}));

    grid->setRows(2);
    grid->setHorizontalGap(8);
    EXPECT_EQ(settledSize(), (GPoint{28, 24}));
    // The grid measures only the two rows it was given, 24 high, yet the fifth child is still
    // placed in a third row, below that size.
    EXPECT_EQ(positions().back(), (GPoint{0, 28}));
}

TEST_F(Layouts, AGridMayStandItsFirstChildApartAcrossTheRowsThatTheOthersFill) {
    // Three columns: four or five children leave the first alone in its column, centred across the two rows; with
    // six, the others would take three rows, and the grid fills as ever; in one row the two are the same.
    struct Case {
        std::size_t children;
        Points positions;
    };
    const Case cases[] = {
        {3, {{0, 0}, {12, 0}, {24, 0}}},
        {4, {{0, 6}, {12, 0}, {24, 0}, {12, 12}}},
        {5, {{0, 6}, {12, 0}, {24, 0}, {12, 12}, {24, 12}}},
        {6, {{0, 0}, {12, 0}, {24, 0}, {0, 12}, {12, 12}, {24, 12}}},
    };
    for (const Case& laid : cases) {
        SCOPED_TRACE(laid.children);
        group = addGroup();
        const Ref grid = arrange<TiledLayout>(Points(laid.children, {10, 10}), 2);
        grid->setColumns(3);
        writeProperty(grid, "firstApart", Value(true));
        // Columns and rows are 12 apart. Two rows are 22 high, so a first child standing apart
        // sits at (22 - 10) / 2 = 6.
        EXPECT_EQ(settledSize(), (GPoint{34, laid.children > 3 ? 22.0 : 10.0}));
        EXPECT_EQ(positions(), laid.positions);
    }
}

TEST_F(Layouts, WeightsAlignTheGridAndTheChildrenInTheirCells) {
    const Ref grid = arrange<TiledLayout>({{10, 10}, {30, 20}, {20, 10}, {10, 10}});
    grid->setRows(2);
    writeProperty(grid, "columnWeights", Value::list({1}));
    group->setWidth(100);
    runFrames(5);
    // Two rows of four children make two columns, 20 and 30 wide. They are centred in 100, so they
    // start at 25 and 45. The single weight of 1 pushes the first column's children to the right,
    // 25 + 20 - 10 = 35, while the second column has no weight and centres its own: 45 + (30 - 10)
    // / 2 = 55.
    EXPECT_EQ(positions(), (Points{{35, 5}, {45, 0}, {25, 20}, {55, 20}}));
}

TEST_F(Layouts, NestedLayoutsSettleAfterALateResizeAndStopListening) {
    arrange<VerticalLayout>({{10, 10}});
    const Ref row = addGroup(group);
    row->setLayout(make<HorizontalLayout>(framework));
    const Ref column = addGroup(row);
    column->setLayout(make<VerticalLayout>(framework));
    const Ref late = addBox(10, 10, column);
    const Ref neighbour = addBox(20, 20, row);
    EXPECT_EQ(settledSize(), (GPoint{30, 30}));
    EXPECT_EQ(framework->numFrameListeners(), 0);

    late->setMeasuredWidth(50);
    late->setMeasuredHeight(40);
    // The inner row becomes 50 + 20 wide and 40 high, and the box above it adds 10 to the height.
    EXPECT_EQ(settledSize(), (GPoint{70, 50}));
    // These bounds are relative to the row, where the neighbour is centred in the new height: (40
    // - 20) / 2 = 10.
    EXPECT_EQ(boundsOf(neighbour), UIRectangle(50, 10, 20, 20));
    EXPECT_EQ(framework->numFrameListeners(), 0);
}

TEST_F(Layouts, MarkedDirtyInTheFrameInWhichItStopsListeningItMeasuresAgain) {
    arrange<HorizontalLayout>(squares);
    runFrames(10);
    group->layout()->markDirty();
    int frame = 0;
    framework->addFrameListener(unowned([&] {
        // The third frame after markDirty is the one in which the layout stops listening. A change
        // made there must not be lost: 100 + 20 + 30 = 150.
        if (++frame == 3) {
            group->getChildAt(0)->setWidth(100);
        }
    }));
    runFrames(4);
    EXPECT_EQ(group->width(), 150);
}

// A layout measures itself in every frame that it watches: once it has measured, it does so again without allocating.
TEST_F(Layouts, ALayoutMeasuredAgainAllocatesNothing) {
    // Functions, not finished layouts, because each one has to be arranged when the shared group
    // is empty again.
    const struct {
        const char* name;
        std::function<Ref<UILayout>()> arrangeLayout;
    } layouts[] = {
        {"row", [this] { return arrange<HorizontalLayout>(squares, 5); }},
        {"column", [this] { return arrange<VerticalLayout>(squares, 5); }},
        {"grid",
         [this] {
             const Ref grid = arrange<TiledLayout>(squares);
             grid->setRows(2);
             return grid;
         }},
        {"base", [this] { return arrange<UILayout>(squares); }},
    };
    for (const auto& [name, arrangeLayout] : layouts) {
        SCOPED_TRACE(name);
        const Ref layout = arrangeLayout();
        const GPoint settled = settledSize();
        // This uncounted call lets the layout obtain whatever storage it keeps, so that the two
        // calls after the count is taken should need none.
        layout->measure();
        const std::size_t before = bench::allocationCount();
        layout->measure();
        layout->measure();
        EXPECT_EQ(bench::allocationCount() - before, 0);
        EXPECT_EQ(settledSize(), settled);
        group->setLayout(nullptr);
        group->removeChildren();
    }
}

// A child that is shown while its layout watches joins the children that it compares without a frame that allocates.
TEST_F(Layouts, AChildShownWhileItsLayoutWatchesJoinsWithoutAllocating) {
    const Ref row = arrange<HorizontalLayout>(squares, 5);
    group->getChildAt(1)->setVisible(false);
    group->getChildAt(2)->setVisible(false);
    settledSize();
    group->getChildAt(1)->setVisible(true);
    settledSize();
    // Sets the layout watching before the count is taken, so only the child's appearance and the
    // two frames after it are counted.
    row->markDirty();

    const std::size_t before = bench::allocationCount();
    group->getChildAt(2)->setVisible(true);
    runFrames(2);
    EXPECT_EQ(bench::allocationCount() - before, 0);
    EXPECT_EQ(settledSize(), (GPoint{70, 30}));
}

TEST_F(Layouts, AChildThatGrowsWithItsTargetIsReportedAsACycle) {
    const Ref row = arrange<HorizontalLayout>(squares);
    // The child takes the group's width, and the row then adds the other two, 50 in all, so each
    // round makes both wider and the sizes never settle.
    group->onResized().add(unowned([this] { group->getChildAt(0)->setWidth(group->width()); }));
    EXPECT_THAT([&] { runFrames(); }, testing::ThrowsMessage<UIError>("Horizontal layout cycle detected!"));
}

} // namespace
} // namespace duzeva::ui
