/*
 * Checks when the search controller signals a change and which text it then reports, as letters
 * are typed, removed and sorted. The fixture joins a real text input and a toggle to the
 * controller; type() makes an edit, wait() moves the timers, and signalled collects the outcome.
 * The last test covers the category rows that SearchDataProvider gives for a kind of object.
 */
#include "../GameUITest.h"

#include "core/time/IdTimer.h"
#include "game/core/ObjectType.h"
#include "game/model/items/SearchDataProvider.h"
#include "game/view/items/SearchViewControllerZentile.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/base/UIFramework.h"
#include "ui/control/button/ToggleButton.h"
#include "ui/input/TextInputWrapper.h"
#include "ui/list/ListProvider.h"
#include "ui/util/UITextFormat.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

/// The phone bar's search field over a real text input and sort toggle, on a driven timer pump.
class SearchField : public GameUITest {
protected:
    SearchField() {
        load(true);
        input = framework->createTextInput();
        // A field draws, and so holds, its text only once it has a font.
        input->setTextFormat(make<ui::UITextFormat>());
        framework->addChildAt(input, 0);
        wrapper = make<ui::TextInputWrapper>(factory, input);
        sort = make<ui::ToggleButton>(factory);
        search = make<SearchViewController2Zentile>(wrapper, sort);
        search->onChange().add(unowned([this] { signalled.push_back(search->text().value_or("<none>")); }));
    }
    ~SearchField() override {
        core::IdTimer::killAll();
        input->dispose();
    }

    /// The player's edit: the field holds the text and tells its listeners.
    void type(const std::string& text) {
        wrapper->setText(text);
        wrapper->onChange.dispatch();
    }
    void wait(int ms) { core::IdTimer::processTick(ms); }

    Ref<ui::TextInput> input;
    Ref<ui::TextInputWrapper> wrapper;
    Ref<ui::ToggleButton> sort;
    Ref<SearchViewController2Zentile> search;
    std::vector<std::string> signalled;
};

// Each edit starts the wait again, so the 300 ms pauses let nothing through. After "ste", 499 ms
// are still silent and one more completes the 500.
TEST_F(SearchField, ThreeLettersTypedQuicklySearchOnceHalfASecondAfterTheLast) {
    type("s");
    wait(300);
    type("st");
    wait(300);
    type("ste");
    wait(499);
    EXPECT_TRUE(signalled.empty());
    wait(1);
    EXPECT_THAT(signalled, testing::ElementsAre("ste"));
}

TEST_F(SearchField, AnEditBackToNothingOrToTheLastTextSignalsNothing) {
    type("s");
    wait(200);
    type("");
    wait(600);
    EXPECT_TRUE(signalled.empty());
    EXPECT_EQ(search->text(), std::nullopt);

    type("ab");
    wait(500);
    // "abc" waits only 100 ms before "ab" returns. When the wait ends the text equals the last one
    // signalled, so the list keeps its single entry.
    type("abc");
    wait(100);
    type("ab");
    wait(500);
    EXPECT_THAT(signalled, testing::ElementsAre("ab"));

    // Once forgotten, the same text is news again.
    search->clearText();
    type("ab");
    wait(500);
    EXPECT_THAT(signalled, testing::ElementsAre("ab", "ab"));
}

// The toggle signals at 100 ms and already carries "tank". It does not cancel the typing timer,
// which ends at 100 + 400 = 500 ms and signals the same text again.
TEST_F(SearchField, TheSortToggleSignalsAtOnceAndTheWaitingTextStillFollows) {
    type("tank");
    wait(100);
    sort->setSelected(true);
    EXPECT_THAT(signalled, testing::ElementsAre("tank"));
    EXPECT_TRUE(search->descending());
    wait(400);
    EXPECT_THAT(signalled, testing::ElementsAre("tank", "tank"));
}

TEST(SearchCategories, ThePlayerHasFiveAContractorThreeAndEachRowIsMadeOnce) {
    const auto player = SearchDataProvider::getFilterData(ObjectType::PLAYER);
    EXPECT_EQ(player->length(), 5);
    EXPECT_EQ(SearchDataProvider::getFilterData("contractor_7")->length(), 3);
    // Compares the providers themselves: a second request must give the same object, not an equal
    // copy.
    EXPECT_EQ(SearchDataProvider::getFilterData(ObjectType::PLAYER), player);
    const auto first = as<SearchCategoryItem>(player->getItemAt(0).asObject());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->data, SearchDataProvider::CATEGORY_ALL);
    EXPECT_EQ(first->normalIcon, "Texture('ui', 'filter-all-icon-up')");
}

} // namespace
} // namespace duzeva::game
