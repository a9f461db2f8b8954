/*
 * Drives a FiltersCompositeView2Zentile through its public calls and checks which row it shows,
 * which filter it picks, and what its badge and name label do. The fixture builds one holder view
 * and three filter sets; a test then makes a bar over that holder and fills it with setFilterData.
 * Wanted positions are pairs of category and filter, both counted from zero, and nullopt asks for
 * none. Choices are made by setting the selected index of a list context, and time is moved by
 * hand with IdTimer::processTick.
 */
#include "../GameUITest.h"
#include "../station/TestContent.h"
#include "core/time/IdTimer.h"
#include "game/core/StaticContext.h"
#include "game/definitions/INewItems.h"
#include "game/model/items/FilterDTO.h"
#include "game/view/items/FiltersCompositeView2Zentile.h"
#include "game/view/items/FiltersCompositeViewRendererZentile.h"
#include "game/view/widgets/ListContexts.h"
#include "game/view/widgets/NotificationButton.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/base/UIFramework.h"
#include "ui/control/NestedView.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListProvider.h"
#include "ui/list/ListRenderer.h"

#include <gmock/gmock.h>

#include <map>
#include <set>

namespace duzeva::game {
namespace {

/// Which filters have items, and how many of them are new.
class Counts final : public INewItems {
public:
    // An id has items unless it is listed in empty, so a fresh Counts leaves no filter without
    // items.
    bool hasItems(const std::string& id) const override { return !empty.contains(id); }
    int getNewItemsCount(const std::string& id) const override {
        const auto found = counts.find(id);
        return found == counts.end() ? 0 : found->second;
    }

    std::set<std::string> empty;
    std::map<std::string, int> counts;
};

/// The phone's category bar in the phone's package, over three categories of five, two and one filters.
class MobileFilterBar : public GameUITest {
protected:
    MobileFilterBar() {
        load(true);
        StaticContext::setLocalization(texts);
        holder = make<ui::NestedView>(factory);
        holder->setModelName("mobileFilterBar");
        framework->addChildAt(holder, 0);
        // Filter ids are the category letter and a position: "a0" to "a4", "b0" and "b1", and
        // "c0". The expectations below name filters this way, so changing the sizes or the order
        // changes what they mean.
        for (const auto& [category, filters] : {std::pair{"a", 5}, std::pair{"b", 2}, std::pair{"c", 1}}) {
            FiltersSetDTO::Children children;
            for (int i = 0; i < filters; ++i) {
                const auto filter = make<FilterDTO>("ui", "train-icon", "SHOP_ALL");
                filter->setId(std::string(category) + std::to_string(i));
                children.push_back(filter);
            }
            const auto set = make<FiltersSetDTO>("ui", "storage-icon", "FILTER_EVERYTHING", children);
            // The set's id is the bare letter, the same key that the badge tests put into Counts
            // and that getMainItem looks up.
            set->setId(category);
            data.push_back(set);
        }
    }

    ~MobileFilterBar() override {
        holder->dispose();
        // IdTimer is reached through static calls, so a timer left pending here could still fire
        // during a later test's processTick.
        core::IdTimer::killAll();
    }

    // Each call puts a new bar over the same holder. The listener is added before the bar is
    // returned, so signals sent while setFilterData fills it are counted too; filterChanges is
    // shared by the bars of one test.
    Ref<FiltersCompositeView2Zentile> bar(bool keepSubCategoryIndex = false) {
        const auto made = make<FiltersCompositeView2Zentile>(
            holder, factory, &classOf<FiltersCompositeViewRendererZentile>(), keepSubCategoryIndex);
        made->onFilterChange().add(unowned([this] { ++filterChanges; }));
        return made;
    }

    /// A store uid of the test's own, so that no other test's saved position is met.
    std::string store() const { return testing::UnitTest::GetInstance()->current_test_info()->name(); }

    Ref<ui::NestedView> holder;
    std::vector<Ref<FiltersSetDTO>> data;
    int filterChanges = 0;
};

TEST_F(MobileFilterBar, ANewStoreOpensOnItsFirstFilterInTheSubRow) {
    const auto shown = bar();
    shown->setFilterData(data, store(), std::nullopt, nullptr, nullptr);
    EXPECT_EQ(shown->currentContainerKey(), FiltersCompositeView2Zentile::CONT_SUB);
    EXPECT_TRUE(shown->isSubFilterVisible());
    // The uid joins the store, the category index and the filter index with underscores.
    EXPECT_EQ(shown->categoryUId(), store() + "_0_0");
    EXPECT_EQ(shown->listSubSelectedItem()->id(), "a0");
    // Filling may signal more than once; the test asks only that listeners hear of the first
    // choice.
    EXPECT_GE(filterChanges, 1);
}

TEST_F(MobileFilterBar, HiddenFiltersKeepTheirFullListIndexes) {
    const auto counts = make<Counts>();
    // With a1 and a2 hidden the sub row holds a0, a3 and a4. Wanted filter 3 is a3, which stands
    // at 1 in the shown list, while the bar and its uid go on reporting 3, its place in the full
    // list.
    counts->empty = {"a1", "a2"};
    const auto shown = bar();
    shown->setFilterData(data, store(), std::array{0, 3}, nullptr, counts);
    EXPECT_EQ(shown->listSubCategory->dataProvider()->length(), 3);
    EXPECT_EQ(shown->listSubCategoryContext()->selectedIndex(), 1);
    EXPECT_EQ(shown->selectedSubCategoryIndex(), 3);
    EXPECT_EQ(shown->categoryUId(), store() + "_0_3");

    // A wanted filter that is hidden gives the first shown one.
    shown->setFilterData(data, store(), std::array{0, 2}, nullptr, counts);
    EXPECT_EQ(shown->selectedSubCategoryIndex(), 0);
}

TEST_F(MobileFilterBar, ForcedPositionsAreRememberedForTheNextOpening) {
    // This bar is made only to leave a position behind under the store uid. The second bar uses
    // the same uid and asks for no position, so landing on b1 shows that a forced position is
    // saved as well.
    bar()->setFilterData(data, store(), std::array{1, 1}, nullptr, nullptr);
    const auto later = bar();
    later->setFilterData(data, store(), std::nullopt, nullptr, nullptr);
    EXPECT_EQ(later->selectedMainCategoryIndex(), 1);
    EXPECT_EQ(later->listSubSelectedItem()->id(), "b1");
}

TEST_F(MobileFilterBar, ANewCategoryStartsOnItsFirstFilterUnlessTheBarKeepsThePosition) {
    struct Case {
        bool keep;
        int category;
        std::optional<std::string> selected;
    };
    // Each case starts on a1 and then changes category. Without keeping, b opens on b0; with
    // keeping, index 1 carries over and gives b1. Category c has only c0, so a kept index 1 lies
    // past its end and no item is selected.
    for (const auto& [keep, category, selected] : {Case{false, 1, "b0"}, Case{true, 1, "b1"}, Case{true, 2, {}}}) {
        const auto shown = bar(keep);
        // The uid differs in each case, ending in "1", "k1" or "k2", so that no case meets a
        // position saved by the one before it.
        shown->setFilterData(data, store() + (keep ? "k" : "") + std::to_string(category), std::array{0, 1}, nullptr,
                             nullptr);
        // Cleared after filling, so that the count covers the category change alone. One signal is
        // expected, although category and filter may both move.
        filterChanges = 0;
        shown->listMainCategoryContext()->setSelectedIndex(category);
        const auto item = shown->listSubSelectedItem();
        EXPECT_EQ(item ? std::optional(item->id()) : std::nullopt, selected) << keep << " " << category;
        EXPECT_EQ(shown->currentContainerKey(), FiltersCompositeView2Zentile::CONT_SUB);
        if (selected) {
            EXPECT_EQ(filterChanges, 1);
        } else {
            // With no item selected the bar still reports filter index 0, not the kept 1.
            EXPECT_EQ(shown->selectedSubCategoryIndex(), 0);
        }
    }
}

TEST_F(MobileFilterBar, TheSearchButtonTogglesItsRowUntilTheSearchIsHidden) {
    const auto shown = bar();
    shown->setFilterData(data, store(), std::nullopt, nullptr, nullptr);
    shown->show();
    EXPECT_TRUE(shown->btnBack->visible());
    // Going back leads from the sub row to the main row, where the back button gives way to the
    // search button.
    shown->onBackButton();
    EXPECT_EQ(shown->currentContainerKey(), FiltersCompositeView2Zentile::CONT_MAIN);
    EXPECT_FALSE(shown->btnBack->visible());
    const auto search = as<ui::IBaseControl>(shown->btnSearch);
    EXPECT_TRUE(search->visible());

    shown->btnSearch->setSelected(true);
    EXPECT_EQ(shown->currentContainerKey(), FiltersCompositeView2Zentile::CONT_SEARCH);
    EXPECT_TRUE(shown->grpSearch->visible());
    // Blocking the bar while the search row is open must not close that row.
    shown->isblocked(true);
    EXPECT_TRUE(shown->grpSearch->visible());
    shown->isblocked(false);
    shown->btnSearch->setSelected(false);
    EXPECT_EQ(shown->currentContainerKey(), FiltersCompositeView2Zentile::CONT_MAIN);

    shown->hideSearch();
    EXPECT_FALSE(search->visible());
    // After hideSearch the toggle can still be set from code, but it no longer opens the row.
    shown->btnSearch->setSelected(true);
    EXPECT_FALSE(shown->grpSearch->visible());
}

TEST_F(MobileFilterBar, TheBackBadgeCountsTheNewItemsOfTheOtherCategories) {
    const auto counts = make<Counts>();
    counts->counts = {{"a", 2}, {"b", 3}, {"c", 4}};
    const auto shown = bar();
    // Category b is open, so its own 3 is left out and the badge shows 2 + 4 = 6.
    shown->setFilterData(data, store(), std::array{1, 0}, nullptr, counts);
    shown->updateNewItemsCounter(counts);
    EXPECT_EQ(shown->btnBack->notificationMessage(), "6");
    // Now only the open category has new items. The sum for the others is zero, and the message is
    // then absent instead of "0".
    counts->counts = {{"b", 3}};
    shown->updateNewItemsCounter(counts);
    EXPECT_EQ(shown->btnBack->notificationMessage(), std::nullopt);
}

TEST_F(MobileFilterBar, TheBackBadgeSitsOnTheBackButtonsCornerClearOfTheCategoryPicture) {
    const auto counts = make<Counts>();
    counts->counts = {{"b", 3}};
    const auto shown = bar();
    // Category a is open and b has three new items, so the badge has something to show.
    shown->setFilterData(data, store(), std::array{0, 0}, nullptr, counts);
    shown->updateNewItemsCounter(counts);
    settle();
    const auto badge = as<ui::IBaseControl>(shown->btnBack->componentsMap().get("grpNotification"));
    const auto arrow = as<ui::IBaseControl>(shown->btnBack->componentsMap().get("imgNotification"));
    const auto category = as<ui::IBaseControl>(shown->imgCategory);
    ASSERT_TRUE(badge && arrow && category);
    ASSERT_TRUE(badge->visible());
    // Edges are turned into global coordinates so that controls can be compared whatever their
    // parents are.
    const auto left = [](const ui::IBaseControl& c) { return c.localToGlobal({0, 0}).x; };
    const auto right = [](const ui::IBaseControl& c) { return c.localToGlobal({c.width(), 0}).x; };
    // The badge has to reach past the button's right edge and still end before the category
    // picture begins.
    EXPECT_LT(right(*badge), left(*category));
    EXPECT_GT(right(*badge), right(*shown->btnBack));
    // Equal gaps on both sides mean the arrow is centred on the button: on a button from 0 to 100,
    // an arrow from 30 to 70 leaves 30 each way.
    EXPECT_DOUBLE_EQ(left(*arrow) - left(*shown->btnBack), right(*shown->btnBack) - right(*arrow));
}

TEST_F(MobileFilterBar, AFiltersNameShowsForHalfASecondAfterTheLastTap) {
    const auto shown = bar();
    shown->setFilterData(data, store(), std::nullopt, nullptr, nullptr);
    ASSERT_TRUE(shown->grpFilterInfo->visible());
    core::IdTimer::processTick(300);
    // The tap starts the half second again. After the next 300 ms, 600 have passed since opening
    // but only 300 since the tap, so the name still shows; 200 more make 500 and hide it.
    shown->listSubCategoryContext()->setSelectedIndex(1);
    core::IdTimer::processTick(300);
    EXPECT_TRUE(shown->grpFilterInfo->visible());
    core::IdTimer::processTick(200);
    EXPECT_FALSE(shown->grpFilterInfo->visible());
    EXPECT_EQ(shown->getMainItem("b"), data[1]);
    EXPECT_FALSE(shown->getMainItem("z"));
}

TEST_F(MobileFilterBar, AFilterWithAPictureOfItsOwnShowsItWhetherChosenOrNot) {
    TestContent content{true};
    content.serve("filters/own.png", TestContent::built("misc/core_graphics.png"));
    // Set before the bar is filled, so that the row for a0 is bound with its own picture from the
    // start.
    data[0]->filterDTOs()[0]->setExternalIcon("filters/own.png");
    const auto shown = bar();
    shown->setFilterData(data, store(), std::nullopt, nullptr, nullptr);
    content.settle();
    // Looks the row up by its index on each call, since the place of a renderer in the pool need
    // not match its row. Gives null when no renderer has index 0, which the assertion below
    // catches.
    const auto icon = [&] {
        for (const auto& renderer : shown->listSubCategory->getRendererPool()) {
            if (renderer->index() == 0) {
                return cast<FiltersCompositeViewRendererZentile>(renderer->getController().get())
                    ->btnIcon->imgIcon()
                    ->skin();
            }
        }
        return Ref<ui::UITexture>();
    };
    const auto own = icon();
    ASSERT_TRUE(own);
    // The filter was built with "train-icon", so the picture must differ from both the up and the
    // down texture of that name.
    EXPECT_NE(own, factory->getTexture("train-icon-up"));
    EXPECT_NE(own, factory->getTexture("train-icon-down"));

    // A new store opens on a0, so its icon was first read while chosen. Selecting a1 checks it
    // unchosen, and going back checks it chosen again.
    shown->listSubCategoryContext()->setSelectedIndex(1);
    EXPECT_EQ(icon(), own);
    shown->listSubCategoryContext()->setSelectedIndex(0);
    EXPECT_EQ(icon(), own);
}

} // namespace
} // namespace duzeva::game
