/*
 * Opens the hyperloop refit question and the question about selling from the station, and checks
 * their texts and the answers they give to whoever opened them. A shared helper opens a dialog,
 * listens on its responder, notes the view's state and presses one button, so most cases come down
 * to a button and the action expected from it. Each answer is checked as the whole list heard, so
 * a second action sent while closing would fail too.
 */
#include "GameDialogsFixture.h"
#include "game/definitions/DecorationDefinition.h"
#include "game/definitions/ExtensionDefinition2.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/DialogId.h"
#include "game/model/station/BuildableDTO.h"
#include "game/model/station/ExtensionData.h"
#include "game/model/station/StationViewData.h"
#include "game/view/dialogs/station/HyperloopRefitConfirmDialog.h"
#include "game/view/dialogs/station/SellFromStationDialog.h"
#include "ui/base/ControlInterfaces.h"

#include <gmock/gmock.h>

#include <iostream>

namespace duzeva::game {
namespace {

using testing::ElementsAre;

class StationDialogs : public GameDialogs {
protected:
    /// Opens the dialog and presses one of its buttons; gives what the opener heard.
    std::vector<std::string> openAndPress(const char* dialogId, Ref<IViewData> data, const std::string& button,
                                          const std::string& screenshotName = "") {
        // The responder exists once the dialog is open, and the listener must be on it before the
        // press. It writes to a local vector, so the answer has to arrive within the press and the
        // settling below.
        const auto responder = open(dialogId, std::move(data));
        std::vector<std::string> heard;
        responder->onAction().add(
            unowned([&heard](ActionResponder*, const std::string& action) { heard.push_back(action); }));
        // Read before the press: afterwards the dialog may have closed, and topDialog() would give
        // null or another dialog.
        shownState = topDialog()->mainView()->currentState();
        if (!screenshotName.empty()) {
            std::cout << "screenshot: " << screenshot(screenshotName).string() << "\n";
        }
        press(button);
        settle(2);
        return heard;
    }

    // The view state seen by the latest openAndPress; the next call overwrites it, so it is
    // checked right after the call it belongs to.
    std::string shownState;
};

TEST_F(StationDialogs, TheRefitQuestionSaysWhichWayTheRailsGoAndOnlyConfirmingAgrees) {
    start();
    const auto refit =
        make<HyperloopRefitConfirmDialogData>(make<ExtensionData>(game.definition<ExtensionDefinition2>("590"), 1));
    // The same data serves three openings, one for each way out: cancel gives no, confirm gives
    // yes and the close button gives close, which an opener can tell apart from no.
    EXPECT_THAT(openAndPress(DialogId::HYPERLOOP_REFIT_CONFIRM, refit, "btnCancel", "refit-tablet"),
                ElementsAre(ActionResponder::ACTION_NO));
    // The sample's refit takes hyperloop rails back to classic ones.
    EXPECT_EQ(shownState, HyperloopRefitConfirmDialog::STATE_STANDARD);
    EXPECT_FALSE(topDialog());
    EXPECT_THAT(openAndPress(DialogId::HYPERLOOP_REFIT_CONFIRM, refit, "btnConfirm"),
                ElementsAre(ActionResponder::ACTION_YES));
    EXPECT_THAT(openAndPress(DialogId::HYPERLOOP_REFIT_CONFIRM, refit, "btnClose"),
                ElementsAre(ActionResponder::ACTION_CLOSE));
}

TEST_F(StationDialogs, SellingFromTheStationNamesEachItemAndItsPrice) {
    start(true, 1560, 720);
    const auto bench = BuildableDTO::createFromDefinition(game.definition<DecorationDefinition>("1"), "", "", 0, 1);
    const auto responder = open(DialogId::SELL_BUILDABLE_FROM_STATION, bench);
    const auto dialog = topDialog();
    ASSERT_TRUE(as<SellFromStationDialog>(dialog));
    EXPECT_EQ(control<ui::IHaveText>("lblInfoText")->text(),
              "Do you want to sell Bench for 4 gold? It leaves your station for good.");
    std::cout << "screenshot: " << screenshot("sell-from-station-phone").string() << "\n";
    // Closed from the opener's side, through the responder and without a button.
    responder->close();
    settle(2);

    const auto flowers = BuildableDTO::createFromDefinition(game.definition<DecorationDefinition>("2"), "", "", 0, 1);
    EXPECT_THAT(openAndPress(DialogId::SELL_BUILDABLE_FROM_STATION, flowers, "btnConfirm"),
                ElementsAre(ActionResponder::ACTION_YES));
    // The dialog has closed by now, so its text is read through the pointer kept from the first
    // opening. That works because the same controller was used again and its view keeps the last
    // text.
    EXPECT_EQ(dialog->mainView()->component<ui::IHaveText>("lblInfoText")->text(),
              "Do you want to sell Flower bed for 6 gold? It leaves your station for good.");
}

} // namespace
} // namespace duzeva::game
