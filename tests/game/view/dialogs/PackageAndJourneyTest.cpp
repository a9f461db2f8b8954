/*
 * Opens the bought-package dialog and the two countdown-destination popups in a running game and
 * reads back what their controls show. The package test builds its data from JSON and opens one
 * dialog controller three times, so anything left over from an earlier package would show. The
 * popup tests need a changed definitions table, which their fixture puts in place in its
 * constructor, before the test body starts the game. They then ask the GUI for popups over the
 * main screen and check what was shared, the time shown and that repeated openings keep no more
 * objects.
 */
#include "GameDialogsFixture.h"
#include "game/core/ObjectType.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/CountdownDestinationDefinition.h"
#include "game/definitions/DestinationDefinition.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/OrderPackageData.h"
#include "game/model/destinations/DestinationViewData.h"
#include "game/model/gui/DialogId.h"
#include "game/model/gui/PopupId.h"
#include "game/model/gui/ScreenName.h"
#include "game/model/purchases/BoughtPackageReceivedDialogDTO.h"
#include "game/services/content/ResourcesIdsFactory.h"
#include "game/view/dialogs/purchase/BoughtPackageReceivedDialog.h"
#include "game/view/gui/ControllerTables.h"
#include "game/view/gui/ControllersFactory.h"
#include "game/view/popups/CountdownDestFinishedControllerZentile.h"
#include "game/view/popups/CountdownDestUnlockedControllerZentile.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Json.h"
#include "runtime/Text.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/button/ToggleButton.h"

#include <gmock/gmock.h>

#include <iostream>

namespace duzeva::game {
namespace {

using testing::IsEmpty;

/// What a package bought in the gem store gave, with its products in the JSON of the server's list.
class BoughtPackage : public GameDialogs {
protected:
    // The products come as comma-separated JSON objects without the surrounding brackets, since
    // the format string supplies the list. Doubled braces are fmt's escape for single ones, so a
    // single product X becomes {"id": "9", "product": {"1": [X]}}.
    Ref<BoughtPackageReceivedDialogDTO> package(std::string_view products) const {
        return make<BoughtPackageReceivedDialogDTO>(
            make<OrderPackageData>(parseJson(fmt::format(R"({{"id": "9", "product": {{"1": [{}]}}}})", products))));
    }

    std::string text(const std::string& id) const { return control<ui::IHaveText>(id)->text(); }
    bool shown(const std::string& id) const { return control<ui::IBaseControl>(id)->visible(); }
};

TEST_F(BoughtPackage, ShowsTheGemsAndTheMainItemAndOnlyWhatTheNextPackageGives) {
    start();
    const auto locomotive = game.definition<LocomotiveDefinition>("3");
    serveThumb(locomotive);
    // Of the four products two must leave no trace: the first gem entry of 50 and the secondary
    // one of 500. The labels checked below hold the 1200 gems, grouped as "1 200", and the
    // locomotive with its amount of 2.
    open(DialogId::BOUGHT_PACKAGE_RECEIVED,
         package(R"({"object_type_id": "material", "object_def_id": "2", "item_type": "gem", "amount": 50},
                    {"object_type_id": "material", "object_def_id": "2", "item_type": "gem", "amount": 1200},
                    {"object_type_id": "locomotive", "object_def_id": "3", "item_type": "main", "amount": 2},
                    {"object_type_id": "material", "object_def_id": "1", "item_type": "secondary", "amount": 500})"));
    const auto dialog = as<BoughtPackageReceivedDialog>(topDialog());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->mainView()->currentState(), BoughtPackageReceivedDialog::STATE_ITEM);
    EXPECT_TRUE(shown("grpGems"));
    // The later of two gem products counts.
    EXPECT_EQ(text("lblAmount"), "1 200");
    EXPECT_EQ(text("lblBonusItem"), texts->getString(locomotive->nameLocaKey()));
    EXPECT_EQ(text("lblBonusItemAmount"), "2");
    EXPECT_TRUE(shown("lblBonusItemAmount"));
    content->settle();
    std::cout << "screenshot: " << screenshot("bought-package-tablet").string() << "\n";
    back();
    EXPECT_FALSE(topDialog());

    // Gems alone: the item's card goes with the state.
    open(DialogId::BOUGHT_PACKAGE_RECEIVED,
         package(R"({"object_type_id": "material", "object_def_id": "2", "item_type": "gem", "amount": 300})"));
    // The same controller serves the second package, so the locomotive's state and picture are
    // still there unless opening resets them. That is why the state and the empty skin are both
    // checked.
    ASSERT_EQ(topDialog(), dialog);
    EXPECT_EQ(dialog->mainView()->currentState(), "default");
    EXPECT_EQ(text("lblAmount"), "300");
    EXPECT_FALSE(control<ui::IHaveSkin>("imgBonusItem")->skin());
    press("btnConfirm");
    settle(2);
    EXPECT_FALSE(topDialog());

    // No gems, and a main item given no amount: its name and picture, without a count.
    open(DialogId::BOUGHT_PACKAGE_RECEIVED,
         package(R"({"object_type_id": "locomotive", "object_def_id": "3", "item_type": "main", "amount": 0})"));
    // Hiding the group is not enough: the label inside it must also drop the 300 of the package
    // before, so it is expected to read 0 although the player can't see it.
    EXPECT_FALSE(shown("grpGems"));
    EXPECT_EQ(text("lblAmount"), "0");
    EXPECT_EQ(dialog->mainView()->currentState(), BoughtPackageReceivedDialog::STATE_ITEM);
    // An amount of 0 hides the count, which the first package had shown as 2, while the item state
    // and the name stay.
    EXPECT_FALSE(shown("lblBonusItemAmount"));
    EXPECT_EQ(text("lblBonusItem"), texts->getString(locomotive->nameLocaKey()));
}

/// Adds a column to one type of the built definitions table, with a value for each row by its id.
std::string withColumn(const std::string& table, const std::string& type, const std::string& column,
                       const std::function<std::string(const std::string& id)>& valueOf) {
    // Each line of the table is one type, written as type:header~row~row with the fields of a
    // header or row parted by ^. Adding column c to "t:id^a~1^x~2^y" gives
    // "t:id^a^c~1^x^v1~2^y^v2", where v1 and v2 are what valueOf returns for ids 1 and 2.
    std::vector<std::string> lines = text::split(table, "\n");
    for (std::string& line : lines) {
        // The colon belongs to the match: without it "destination" would also catch the line of
        // "destination_countdown", whose name begins the same way.
        if (!line.starts_with(type + ":")) {
            continue;
        }
        std::vector<std::string> rows = text::split(line.substr(type.size() + 1), "~");
        const std::vector<std::string> header = text::split(rows[0], "^");
        // The position is taken from the header as it was before the new column is appended.
        // Without an id column it would be one past the last field, and at() then throws for a row
        // of that length instead of reading beyond it.
        const auto idColumn = std::ranges::find(header, "id") - header.begin();
        rows[0] += "^" + column;
        for (std::size_t i = 1; i < rows.size(); ++i) {
            // An empty row has no id to look up and stays empty, so the separators around it come
            // out of the join as they went in.
            if (!rows[i].empty()) {
                rows[i] += "^" + valueOf(text::split(rows[i], "^").at(idColumn));
            }
        }
        line = type + ":" + text::join(rows, "~");
    }
    return text::join(lines, "\n");
}

/// The harbour of the steam era's goods trains is a countdown destination here: open for an hour once a train sets
/// out, then closed for two.
class Journey : public GameDialogs {
protected:
    // Works on a copy of the table and sets the changed text back. The harbour's row is switched
    // on by turning its is_active from 0 to 1; its times of 3600 and 7200 seconds stay.
    Journey() {
        std::string table = *game.definitionsTable;
        const std::string inactive =
            "destination_countdown:active_time^cooldown^id^is_active^name_loca_key~3600^7200^1^0^";
        const auto at = table.find(inactive);
        // If the row is not found exactly as written, at is npos and replace throws
        // std::out_of_range, so a change in the sample table stops these tests here instead of
        // letting them run on an inactive destination.
        table.replace(at, inactive.size(),
                      "destination_countdown:active_time^cooldown^id^is_active^name_loca_key~3600^7200^1^1^");
        // The link is made from the destination's side: 103 points at countdown 1, and every other
        // destination gets the text null in the new column.
        game.definitionsTable = withColumn(table, "destination", "destination_countdown_id",
                                           [](const std::string& id) { return id == "103" ? "1" : "null"; });
    }

    // Has to run first in each test of this fixture: harbour is empty until the definition is read
    // here, and the popups are shown over the main screen.
    void startOverTheHud() {
        start(false, 1280, 800, registerWithStandInHud);
        gameGui->showViewScreen(ScreenName::MAIN_UI);
        settle(2);
        harbour = game.definition<CountdownDestinationDefinition>("1");
        serveBuilt(ResourcesIdsFactory::getDestinationThumbResourceId("harbour"));
    }

    // Null when no popup is up, which is how the tests see that the last one has closed. The two
    // helpers below use the result unchecked and so need an open popup.
    Ref<BaseViewController> popup() const { return as<BaseViewController>(root->popups()->currentController()); }
    std::string text(const std::string& id) const { return popup()->mainView()->component<ui::IHaveText>(id)->text(); }
    void pressInPopup(const std::string& id) {
        popup()->mainView()->component<ui::IHaveInteraction>(id)->onTriggered().dispatch();
        settle(2);
    }

    Ref<CountdownDestinationDefinition> harbour;
};

TEST_F(Journey, AClosedDestinationIsSharedOnlyWhenTheToggleIsOnAndTwoWaitTheirTurn) {
    startOverTheHud();
    // Both are requested before either is shown, so the second has to wait until the first is
    // answered. Their timestamps lie an hour apart, which lets the share checked at the end be
    // told to come from the second.
    gameGui->showPopupWindow(PopupId::TIMED_DEST_FINISHED, make<CountdownDestFinishedDTO>(harbour, 1700003600));
    gameGui->showPopupWindow(PopupId::TIMED_DEST_FINISHED, make<CountdownDestFinishedDTO>(harbour, 1700007200));
    settle(2);
    const auto finished = as<CountdownDestFinishedControllerZentile>(popup());
    ASSERT_TRUE(finished);
    content->settle();
    settle(2);
    EXPECT_TRUE(finished->mainView()->component<ui::IHaveSkin>("imgDestinationImage")->skin());
    std::cout << "screenshot: " << screenshot("journey-finished-tablet").string() << "\n";
    pressInPopup("btnOk");
    // The toggle has not been touched yet, so confirming the first popup must share nothing.
    EXPECT_THAT(shares->shares, IsEmpty());

    // The second, in the same popup; the toggle keeps what the player chose.
    ASSERT_EQ(popup(), finished);
    finished->mainView()->component<ui::ToggleButton>("btnCheck")->setSelected(true);
    pressInPopup("btnOk");
    EXPECT_FALSE(popup());
    ASSERT_EQ(shares->shares.size(), 1u);
    EXPECT_EQ(shares->shares[0].type, "timed_destination");
    EXPECT_EQ(toJson(shares->shares[0].data), "{}");
    EXPECT_EQ(shares->shares[0].timestampSec, 1700007200);
}

TEST_F(Journey, AnOpenedDestinationTellsHowLongItStaysOpen) {
    startOverTheHud();
    gameGui->showPopupWindow(PopupId::COUNTDOWN_DEST_UNLOCKED, make<CountdownDestUnlockedDTO>(harbour));
    settle(2);
    ASSERT_TRUE(as<CountdownDestUnlockedControllerZentile>(popup()));
    // Each digit has a label of its own. The harbour's active time of 3600 seconds gives the
    // digits 0 1, 0 0 and 0 0, joined here to 01:00:00.
    EXPECT_EQ(text("lblH0") + text("lblH1") + ":" + text("lblM0") + text("lblM1") + ":" + text("lblS0") + text("lblS1"),
              "01:00:00");
    EXPECT_EQ(text("lblTime1"), texts->getString("TIME06"));
    content->settle();
    std::cout << "screenshot: " << screenshot("journey-unlocked-tablet").string() << "\n";
    back();
    EXPECT_FALSE(popup());
}

// The game shows these as a destination that is open for a while closes and opens again, so no script shows them a
// hundred times: shown here as their commands show them, a hundred more after the first leave nothing more behind.
TEST_F(Journey, AHundredMoreOpeningsOfEitherPopupKeepNoMoreObjectsThanTheFirst) {
    startOverTheHud();
    // The assertions return from this lambda alone, not from the test. Checking that the popup is
    // up matters for the count: one that failed to open would leave nothing behind and pass for a
    // popup that cleans up.
    const auto openAndClose = [&](const char* popupId, const Ref<IViewData>& data) {
        gameGui->showPopupWindow(popupId, data);
        settle(2);
        ASSERT_TRUE(popup());
        back();
        ASSERT_FALSE(popup());
    };
    // An empty string means that nothing rose. The data is made inside the lambda, so every
    // opening brings a new object, and a popup that held on to its data would keep one more each
    // time.
    EXPECT_EQ(risesOverReopenings([&] {
                  openAndClose(PopupId::TIMED_DEST_FINISHED, make<CountdownDestFinishedDTO>(harbour, 1700003600));
              }),
              "")
        << "closed";
    EXPECT_EQ(risesOverReopenings(
                  [&] { openAndClose(PopupId::COUNTDOWN_DEST_UNLOCKED, make<CountdownDestUnlockedDTO>(harbour)); }),
              "")
        << "open again";
}

} // namespace
} // namespace duzeva::game
