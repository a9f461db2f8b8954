/*
 * Exercises notification buttons, selection contexts and list arrows by dispatching their signals
 * by hand and reading back what the controls show. The fixture loads a package and puts the
 * widgets on the framework, and every test starts from fresh ones. Listeners run inside dispatch,
 * so their effects are checked on the next line. Rows and scrolling are checked only after
 * settle(), because the list has to catch up first.
 */
#include "GameUITest.h"

#include "game/view/dialogs/NotEnoughResourcesAlertController.h"
#include "game/view/widgets/ListArrows.h"
#include "game/view/widgets/ListContexts.h"
#include "game/view/widgets/NotificationButton.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/base/UIFramework.h"
#include "ui/control/button/Button.h"
#include "ui/list/ListControl.h"
#include "ui/view/UIFactory.h"
#include "ui/view/View.h"

namespace duzeva::game {
namespace {

using testing::ElementsAre;

class ButtonsAndLists : public GameUITest {
protected:
    // The argument chooses the phone package, so false runs these tests on the tablet layout.
    ButtonsAndLists() { load(false); }

    Ref<NotificationButton> button(double x, double y, const char* model = "notificationButton") {
        const auto made = cast<NotificationButton>(factory->generateCustom("NotificationButton"));
        made->setModelName(model);
        made->setX(x);
        made->setY(y);
        framework->addChildAt(made, 0);
        return made;
    }

    // Asks the group around the label, because the badge appears and disappears as a whole and the
    // label's text does not tell whether it is seen.
    bool badgeShown(const NotificationButton& shown) const {
        return shown.component<ui::Group>("grpNotification")->visible();
    }

    // Members are built before the constructor's body runs, so the graphics exist by the time
    // load(false) is called.
    host::OffscreenGraphics screen{1280, 720};
};

TEST_F(ButtonsAndLists, ANotificationBadgeShowsANumberOrATextUntilItIsSwitchedOff) {
    const auto shop = button(40, 40);
    // Zero hides the badge by default; passing false as the second argument shows it as "0"
    // instead.
    shop->setNotificationMessageInt(0);
    EXPECT_FALSE(badgeShown(*shop));
    shop->setNotificationMessageInt(0, false);
    EXPECT_TRUE(badgeShown(*shop));
    EXPECT_EQ(shop->component<ui::IHaveText>("lblNotification")->text(), "0");
    shop->setNotificationMessageInt(1234);
    EXPECT_EQ(shop->component<ui::IHaveText>("lblNotification")->text(), "1234") << "No grouping, no cap";

    // The switch and the message are independent: switching on again brings the badge back without
    // a new message, while an empty message hides it even though the switch is on.
    shop->setShowNotification(false);
    EXPECT_FALSE(badgeShown(*shop));
    shop->setShowNotification(true);
    EXPECT_TRUE(badgeShown(*shop));
    shop->setNotificationMessage(std::string());
    EXPECT_FALSE(badgeShown(*shop));

    // From here on nothing is asserted. The buttons are set up in both models, selected and not,
    // for a screenshot whose path is printed.
    const auto storage = button(160, 40);
    storage->setText("Storage");
    storage->setIcon(factory->getTexture("storage-icon"));
    storage->setNotificationMessage("New");
    const auto selected = button(280, 40, "notificationTab");
    selected->setText("Shop");
    selected->setIcon(factory->getTexture("shop-icon"));
    selected->setSelected(true);
    const auto other = button(400, 40, "notificationTab");
    other->setText("Trains");
    other->setIcon(factory->getTexture("train-icon"));
    other->setSelectedSilently(false);
    std::cout << "screenshot: " << screenshot("notification-buttons").string() << "\n";
}

TEST_F(ButtonsAndLists, ATapTogglesTheFlagBeforeTheScreenHearsIt) {
    const auto tab = button(40, 40);
    std::vector<std::string> heard;
    tab->onSelected().add(unowned([&](bool value) { heard.push_back(value ? "selected" : "unselected"); }));
    tab->onTriggered().add(unowned([&] { heard.push_back(tab->selected() ? "tap on" : "tap off"); }));
    // The tab starts unselected, so the first tap announces "selected" and the trigger listener
    // already reads true; the second tap does the reverse.
    tab->onTriggered().dispatch();
    tab->onTriggered().dispatch();
    // Two taps have left the tab unselected, so this call changes nothing and is not announced.
    // The silent call after it does change the flag, yet the list keeps its four entries.
    tab->setSelected(false);
    tab->setSelectedSilently(true);
    EXPECT_THAT(heard, ElementsAre("selected", "tap on", "unselected", "tap off"));
    EXPECT_TRUE(tab->selected());

    const auto icon = factory->getTexture("shop-icon");
    tab->setIcon(icon);
    EXPECT_EQ(tab->imgIcon()->skin(), icon) << "Without a selected icon, the plain one shows";
    const auto hover = factory->getTexture("storage-icon");
    tab->setIconHover(hover);
    tab->onMouseOver().dispatch();
    EXPECT_EQ(tab->imgIcon()->skin(), icon) << "A selected button keeps its icon under the pointer";
    // Only when unselected does the button take the hover icon, so the pointer event is sent again
    // after the flag is cleared.
    tab->setSelected(false);
    tab->onMouseOver().dispatch();
    EXPECT_EQ(tab->imgIcon()->skin(), hover);
    tab->onMouseOut().dispatch();
    EXPECT_EQ(tab->imgIcon()->skin(), icon);
}

TEST_F(ButtonsAndLists, SelectionContextsAnnounceEveryAcceptedChangeOnce) {
    const auto single = make<SelectableListControlContext>(nullptr, factory);
    int selections = 0;
    int refreshes = 0;
    single->onSelected().add(unowned([&] { ++selections; }));
    single->onRefresh().add(unowned([&] { ++refreshes; }));
    // The first call is announced, the repeat is ignored, and the move from 2 to 0 is announced:
    // two selections. Only the call with true as its second argument asks for a refresh.
    single->setSelectedIndex(2);
    single->setSelectedIndex(2);
    single->setSelectedIndex(0, true);
    EXPECT_EQ(selections, 2);
    EXPECT_EQ(refreshes, 1);
    single->setSelectable(false);
    single->setSelectedIndex(5);
    EXPECT_EQ(single->selectedIndex(), 0);
    EXPECT_TRUE(single->selectedItem().isNull()) << "A context without a list has no item";

    const auto multi = make<MultiSelectableListControlContext>(nullptr);
    int changes = 0;
    multi->onSelected().add(unowned([&] { ++changes; }));
    // 3, 1 and 2 are accepted and the second 1 is already held, which makes three changes. The
    // indexes keep the order of selection and are not sorted.
    for (int index : {3, 1, 2, 1}) {
        multi->selectIndex(index);
    }
    multi->deselectIndex(7);
    EXPECT_THAT(multi->selectedIndexes(), ElementsAre(3, 1, 2));
    EXPECT_EQ(changes, 3);
    // Replacing the whole selection is announced even when it stays the same, unlike
    // selectIndex(), so the count goes from 3 to 5.
    multi->setSelectedIndexes({4});
    multi->setSelectedIndexes({4});
    EXPECT_EQ(changes, 5);
}

TEST_F(ButtonsAndLists, ArrowsFollowTheListAndStopAtItsEdges) {
    const auto content = factory->generateView("notEnoughResourcesAlertContent");
    framework->addChildAt(content->root(), 0);
    const auto list = content->component<ui::ListControl>("listResources");
    list->setControlClass(&classOf<NotEnoughMaterialsDialogRenderer>());
    std::vector<Value> rows;
    // Ten rows have to be more than the list shows at once; with nothing to scroll to, the arrow
    // checks below would mean nothing.
    for (int i = 0; i < 10; ++i) {
        rows.push_back(Value::map({{"materialId", "1"}, {"amount", std::to_string(i)}}));
    }
    list->setDataProvider(ui::ListProvider::createFrom(rows));
    settle();

    const auto make4 = [&] {
        std::vector<Ref<ui::Button>> made;
        for (int i = 0; i < 4; ++i) {
            made.push_back(cast<ui::Button>(factory->generateCustom("Button", "btn_black")));
        }
        return made;
    };
    const auto buttons = make4();
    const auto arrows = make<ListControlArrows>(list, buttons[0], buttons[1], buttons[2], buttons[3]);
    const auto enabled = [&] {
        std::vector<bool> states;
        for (const auto& button : buttons) {
            states.push_back(button->enabled());
        }
        return states;
    };
    EXPECT_THAT(enabled(), ElementsAre(true, false, true, false)) << "next, previous, end, begin";
    // The third button jumps to the end, after which only the two arrows that lead back stay
    // enabled.
    buttons[2]->onTriggered().dispatch();
    settle();
    EXPECT_EQ(list->scrollPosition(), list->maxScrollPosition());
    EXPECT_THAT(enabled(), ElementsAre(false, true, false, true));
    arrows->setVisible(false);
    EXPECT_FALSE(buttons[0]->visible());
    arrows->dispose();

    const auto pages = make4();
    // This controller hides arrows where the other one disables them, and one button may fill two
    // roles. The list was left at its end, so the first pair still has somewhere to go and the
    // second is hidden until the tap below.
    const auto paging = make<ListArrowsController>(list, pages[0], pages[0], pages[1], pages[1]);
    EXPECT_TRUE(pages[0]->visible());
    EXPECT_FALSE(pages[1]->visible());
    pages[0]->onTriggered().dispatch();
    settle();
    EXPECT_TRUE(pages[1]->visible());
    content->dispose();
}

} // namespace
} // namespace duzeva::game
