/*
 * Drives a list control over the integers 0 to n - 1 and checks which items its rows show after
 * scrolling, cropping, edits and changes of the row class. The fixture builds a list with three
 * slots and gives it a provider made from an item list that the tests keep and edit. Rows log
 * their lifecycle calls, so a test can compare the visible items as well as the order in which a
 * row was set up or ended.
 */
#include "ui/list/ListControl.h"

#include "support/ui/TestPackage.h"
#include "ui/control/NestedView.h"

#include <numeric>
#include <set>

namespace duzeva::ui::headless {
namespace {

using testing::ElementsAre;

// Logs calls in order, with an item logged as its text, so one sequence such as create, 1, start
// shows both the order and the item that the row was given.
class Row : public BaseListController {
public:
    void create() override { calls.push_back("create"); }
    void start() override { calls.push_back("start"); }
    void stop() override { calls.push_back("stop"); }
    void destroy() override { calls.push_back("destroy"); }
    void setContext(const Value&) override { calls.push_back("context"); }
    void setData(const Value& item) override {
        // shown() reads the item back through data(), so the base class has to receive it too.
        BaseListController::setData(item);
        calls.push_back(item.toText());
    }

    std::vector<std::string> calls;
};

// Behaves like Row but is another class, so a test can make the list change controllers while
// row() can still cast them.
class OtherRow final : public Row {};

class Lists : public ViewTest {
protected:
    /// A list of 300 by 300, with three slots of 100 along `axis`, each `gap` after the one before it; the list is as
    /// wide as the slots and `spare` wider.
    void build(int itemCount, const std::string& attributes = "", const std::string& axis = "x", int gap = 0,
               int spare = 0) {
        std::string slots;
        for (const int slot : {0, 1, 2}) {
            slots += "<Position percent='false' " + axis + "='" + std::to_string(slot * (100 + gap)) +
                     (axis == "x" ? "' y" : "' x") + "='0'/>";
        }
        // Slots start 100 + gap apart. With a gap of 10 and 14 spare they start at 0, 110 and 220
        // and end at 320, and the list is 334 wide.
        const std::string width = std::to_string(300 + 2 * gap + spare);
        load({{"model/row.xml", "<View> <Group width='100' height='100'/></View>"},
              {"model/view.xml", "<View> <List width='" + width + "' height='300' modelRenderer='row' " + attributes +
                                     "> <rendererPositions class='Array'> " + slots +
                                     "</rendererPositions></List></View>"}});
        list = cast<ListControl>(generate("view")->root());
        items->items().resize(itemCount);
        std::iota(items->begin(), items->end(), 0);
        list->setControlClass(&classOf<Row>());
        // The provider works on this same list, so after editing `items` directly a test calls
        // updateData() to have the change shown.
        list->setDataProvider(ListProvider::createFrom(items));
    }

    Ref<Row> row(int index) const { return cast<Row>(list->getRendererPool().at(index)->getController()); }

    // The items of the rows that are started and visible, in pool order. The pool can hold more
    // rows than that, since rows without an item in view stay in it.
    std::vector<Value> shown() const {
        std::vector<Value> running;
        for (const Ref<ListRenderer>& renderer : list->getRendererPool()) {
            if (renderer->getController()->isStarted() && renderer->view()->root()->visible()) {
                running.push_back(renderer->getController()->data());
            }
        }
        return running;
    }

    Ref<List<int>> items = make<List<int>>();
    Ref<ListControl> list;
};

TEST_F(Lists, SevenItemsInThreeSlotsScrollTo600OrTo400WhenCropped) {
    build(7);
    EXPECT_THAT(shown(), ElementsAre(0, 1, 2));
    // A position past the end is held at the start of the last page: seven items make three pages
    // of 300, and the third starts at 600 with item 6 alone.
    list->setScrollPosition(9999);
    EXPECT_EQ(list->scrollPosition(), 600);
    EXPECT_THAT(shown(), ElementsAre(6));

    list->setPage(0);
    list->setCropLastPage(true);
    // Cropping ends the range where the last three items fill the slots: 7 * 100 - 300 = 400. That
    // lies between the starts of pages 1 and 2 and counts as page 2.
    list->setScrollPosition(9999);
    EXPECT_EQ(list->scrollPosition(), 400);
    EXPECT_EQ(list->page(), 2);
    EXPECT_EQ(list->viewport()->x(), 0);
    EXPECT_THAT(shown(), ElementsAre(4, 5, 6));
}

TEST_F(Lists, ACroppedEndShowsTheLastItemsAlsoWithGapsBetweenTheSlots) {
    build(8, "cropLastPage='true'", "x", 10);
    list->setPage(list->lastPage());
    EXPECT_EQ(list->page(), 2);
    EXPECT_THAT(shown(), ElementsAre(5, 6, 7));
}

TEST_F(Lists, ACroppedListWiderThanItsSlotsShowsItsLastPageWhetherItIsFullOrNot) {
    const struct {
        int items;
        std::vector<Value> last;
    } cases[] = {{4, {1, 2, 3}}, {5, {2, 3, 4}}, {6, {3, 4, 5}}, {9, {6, 7, 8}}};
    // The counts leave one, two or three items for the last page. The position must still land on
    // the start of a slot, hence the viewport offset of 0.
    for (const auto& [count, last] : cases) {
        build(count, "cropLastPage='true'", "x", 10, 14);
        list->setPage(list->lastPage());
        EXPECT_EQ(shown(), last) << count << " items";
        EXPECT_EQ(list->viewport()->x(), 0) << count << " items";
    }
}

TEST_F(Lists, AListWiderThanItsSlotsReachesItsLastPageAndComesBackToTheFirst) {
    const struct {
        int items;
        std::vector<Value> last;
    } cases[] = {{4, {3}}, {6, {3, 4, 5}}, {7, {6}}};
    for (const auto& [count, last] : cases) {
        build(count, "", "x", 0, 14);
        list->setPage(list->lastPage());
        EXPECT_EQ(list->page(), list->lastPage()) << count << " items";
        EXPECT_EQ(shown(), last) << count << " items";
        EXPECT_EQ(list->viewport()->x(), 0) << count << " items";
        list->setPage(0);
        EXPECT_EQ(list->scrollPosition(), 0) << count << " items";
        EXPECT_EQ(shown(), (std::vector<Value>{0, 1, 2})) << count << " items";
    }
}

TEST_F(Lists, AFluentListOfAThousandItemsOnlyEverBuildsSixViews) {
    build(1000, "scrollMode='fluent'");
    // Holding the Refs keeps the views alive, so a view that the list had dropped would still be
    // counted.
    std::set<Ref<IBaseControl>> views;
    // 170 is no multiple of the slot width, so many stops cut through a slot and bring rows of the
    // second page into use.
    for (int position = 0; position < list->maxScrollPosition(); position += 170) {
        list->setScrollPosition(position);
        for (const Ref<ListRenderer>& renderer : list->getRendererPool()) {
            views.insert(renderer->view()->root());
        }
    }
    EXPECT_EQ(views.size(), 6u);

    // Item 500 starts at 50000, and centring it takes off (300 - 100) / 2 = 100. Page 166 starts
    // at 49800 with item 498, so the viewport is shifted by -100; 498 then ends at the left edge
    // and still counts as shown.
    list->scrollToItem(500, 0, ListControl::CENTER);
    EXPECT_EQ(list->scrollPosition(), 49900);
    EXPECT_EQ(list->viewport()->x(), -100);
    EXPECT_THAT(shown(), ElementsAre(498, 499, 500, 501));
}

TEST_F(Lists, AFluentListMakesRowsOfItsSecondPageOnlyForTheItemsThatReachIt) {
    build(2, "scrollMode='fluent'");
    // The first page has its three rows even for two items. Rows of the second page are added as
    // items reach it: four items give four rows, nine give six.
    EXPECT_EQ(list->getRendererPool().size(), 3u);
    EXPECT_THAT(shown(), ElementsAre(0, 1));

    // Scrolled into the second page, the row made for the new item shows it there, not its own slot's item.
    items->add(2);
    items->add(3);
    list->updateData();
    EXPECT_EQ(list->getRendererPool().size(), 4u);
    list->setScrollPosition(list->maxScrollPosition());
    EXPECT_THAT(shown(), ElementsAre(3));
    items->add(4);
    list->updateData();
    EXPECT_EQ(list->getRendererPool().size(), 5u);
    EXPECT_THAT(shown(), ElementsAre(3, 4));

    for (int item = 5; item < 9; ++item) {
        items->add(item);
    }
    list->updateData();
    list->setScrollPosition(0);
    EXPECT_EQ(list->getRendererPool().size(), 6u);
    EXPECT_THAT(shown(), ElementsAre(0, 1, 2));
}

TEST_F(Lists, NewRowsTakeTheirItemBeforeTheContextAndLieOnTheSecondPage) {
    build(9, "orientation='vertical'", "y");
    list->setRendererContext("shop");
    list->setScrollMode("fluent");
    // The change to fluent mode makes this row. It gets null before its item and no start: its
    // place at 300 + 100 = 400 is below the list, which is 300 high.
    EXPECT_THAT(row(4)->calls, ElementsAre("create", "null", "4", "context"));
    EXPECT_EQ(boundsOf(list->getRendererPool()[4]->view()), UIRectangle(0, 400, 100, 100));
}

TEST_F(Lists, AReplacedControllerIsEndedAndItsSuccessorStarted) {
    build(3);
    // This Ref keeps the controller readable after the list has let go of it.
    const Ref old = row(1);
    old->calls.clear();
    list->setControlClass(&classOf<OtherRow>());
    EXPECT_THAT(old->calls, ElementsAre("stop", "destroy"));
    EXPECT_TRUE(old->isDisposed());
    EXPECT_THAT(row(1)->calls, ElementsAre("create", "1", "start"));

    list->updateListNew(&classOf<Row>(), "row");
    EXPECT_THAT(shown(), ElementsAre(0, 1, 2));
    EXPECT_EQ(list->numChildren(), 3);
}

TEST_F(Lists, EditsOfTheSharedItemsShowAndPullThePositionBack) {
    build(4);
    list->setPage(1);
    items->add(40);
    list->updateData();
    EXPECT_THAT(shown(), ElementsAre(3, 40));

    // Index -1 takes the last item. With item 0 gone as well, 1, 2, 3 fill a single page, so the
    // position falls back to 0.
    EXPECT_EQ(list->dataProvider()->removeItemAt(-1), 40);
    list->dataProvider()->removeItemAt(0);
    EXPECT_EQ(list->scrollPosition(), 0);
    EXPECT_THAT(shown(), ElementsAre(1, 2, 3));
    // The item at index 1 is replaced, not moved on: 1, 2, 3 becomes 1, 20, 3.
    list->dataProvider()->addItemAt(20, 1);
    EXPECT_THAT(items->items(), ElementsAre(1, 20, 3));
}

TEST_F(Lists, SwitchingTheProviderAnnouncesThePageEvenWhenItIsTheSame) {
    build(3);
    int pageChanges = 0;
    list->onPageChanged().add(unowned([&] { ++pageChanges; }));
    list->updateProviderPage(ListProvider::createFrom(std::vector{7, 8}), 0);
    EXPECT_EQ(pageChanges, 1);
    EXPECT_THAT(shown(), ElementsAre(7, 8));
}

} // namespace
} // namespace duzeva::ui::headless
