/*
 * Opens alerts, prompts and the wait window through the running UI, then checks the controllers,
 * the controls and the station behind them, or writes a screenshot for viewing. A test loads a
 * package first, starts the root next and only then shows a dialog. Dialogs are closed through
 * their responder or a cancel request, and settle() runs before a later step relies on the closed
 * state.
 */
#include "GameUITest.h"

#include "game/definitions/MaterialsCollection.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/AlertData.h"
#include "game/model/gui/DialogId.h"
#include "game/model/gui/ProgressModalDialogData.h"
#include "game/model/gui/ScreenName.h"
#include "game/view/dialogs/NotEnoughResourcesAlertController.h"
#include "game/view/gui/BaseViewController.h"
#include "game/view/gui/UIControllersContext.h"
#include "support/game/model/TestServices.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/button/Button.h"
#include "ui/list/ListControl.h"
#include "ui/view/View.h"

namespace duzeva::game {
namespace {

using testing::ElementsAre;

class Alerts : public GameUITest {
protected:
    // Sets the content controller itself, together with the data it shows. The returned responder
    // lets a caller close the alert.
    Ref<ActionResponder> openMissingMaterials() {
        const auto missing = make<MaterialsCollection>();
        missing->addMaterial("1", 1200);
        missing->addMaterial("2", 35);
        const auto alert = AlertData::createWarning(
            "Your train needs more to leave the station. Earn them with deliveries, or buy them in the shop.",
            "Not enough materials");
        alert->setContentController(make<NotEnoughResourcesAlertController>())->setData(missing);
        return gui->showNewDialog(DialogId::ALERT, alert);
    }
};

// A phone of 19.5 by 9 and a tablet of 16 by 10, each in its own package.
TEST_F(Alerts, MissingMaterialsOnAPhone) {
    // Declared first so that it lives until the test ends; load() gets the same size. 19.5 by 9 at
    // 80 pixels a unit gives 1560 by 720.
    const host::OffscreenGraphics screen(1560, 720);
    load(true, 1560, 720);
    startRoot();
    openMissingMaterials();
    std::cout << "screenshot: " << screenshot("missing-materials-phone").string() << "\n";
}

TEST_F(Alerts, MissingMaterialsOnATablet) {
    const host::OffscreenGraphics screen(1280, 800);
    load(false, 1280, 800);
    startRoot();
    openMissingMaterials();
    std::cout << "screenshot: " << screenshot("missing-materials-tablet").string() << "\n";
}

TEST_F(Alerts, OverTheStationTheSceneStaysDrawnButTakesNoInputAndElsewhereItIsHidden) {
    const host::OffscreenGraphics screen(1280, 720);
    load(false, 1280, 720);
    const auto station = make<RecordingStationController>();
    // Mapped before startRoot(), so the recording station is already in the context when the root
    // starts.
    context->mapService<IStationController>(station);
    startRoot(registerWithStandInHud);
    const auto ask = [&] { gui->showNewDialog(DialogId::ALERT, AlertData::createPrompt("Sell it?", "Sell")); };

    // Asked before the main screen is shown: the station is hidden, and the overlay flag must stay
    // false.
    ask();
    EXPECT_FALSE(station->isVisible);
    EXPECT_FALSE(station->isBehindOverlay);
    root->dialogs()->callCancelRequest();
    settle();

    gui->showViewScreen(ScreenName::MAIN_UI);
    settle();
    // The station must be active here, or the false flags after the next question would prove
    // nothing.
    EXPECT_TRUE(station->isVisible && station->isEnabled);
    EXPECT_FALSE(station->isBehindOverlay);
    ask();
    EXPECT_FALSE(station->isVisible || station->isEnabled);
    // This flag tells a station under a dialog from one that is simply hidden, since isVisible is
    // false in both cases.
    EXPECT_TRUE(station->isBehindOverlay);
    root->dialogs()->callCancelRequest();
    settle();
    EXPECT_TRUE(station->isVisible && station->isEnabled);
}

TEST_F(Alerts, AQuestionPutsNoLeftOfYesAndTheWaitWindowHasNoButtons) {
    const host::OffscreenGraphics screen(1280, 720);
    load(false, 1280, 720);
    startRoot();
    gui->showNewDialog(DialogId::ALERT,
                       AlertData::createPrompt("Sell the Meadowlark for 1 200 gold? It leaves your station for good.",
                                               "Sell the locomotive"));
    const auto alert = root->dialogs()->currentController();
    const auto row =
        cast<ui::ICanHaveChildren>(as<BaseViewController>(alert)->mainView()->component<ui::Group>("scButtons"));
    // Stops the test here, because the children at 0 and 1 are read next.
    ASSERT_EQ(row->numChildren(), 2);
    const auto no = cast<ui::Button>(row->getChildAt(0));
    const auto yes = cast<ui::Button>(row->getChildAt(1));
    EXPECT_EQ(no->text(), "No");
    EXPECT_EQ(yes->text(), "Yes");
    // Two buttons of 200 in a row of 560: slots of 230 each, centred.
    EXPECT_EQ(no->x(), 50);
    // The two slots take 460 of the 560, leaving 50 on either side, so the second starts at 50 +
    // 230 = 280.
    EXPECT_EQ(yes->x(), 280);
    std::cout << "screenshot: " << screenshot("prompt-tablet").string() << "\n";

    alert->actionResponder()->close();
    gui->showProgressModalDialog(make<ProgressModalDialogData>("HUD93"));
    std::cout << "screenshot: " << screenshot("wait-tablet").string() << "\n";
}

TEST_F(Alerts, OpeningAnAlertAgainAndAgainLeavesNothingBehind) {
    load(false);
    startRoot();
    const auto openAndClose = [&] {
        openMissingMaterials()->close();
        settle(2);
    };
    // One round runs before the count, so that whatever the first opening creates and keeps is in
    // both censuses.
    openAndClose();
    const auto before = Class::census();
    // Without this entry, two equal censuses would say nothing about alerts.
    ASSERT_TRUE(before.contains("AlertController")) << "Objects are counted in this build";
    for (int i = 0; i < 5; ++i) {
        openAndClose();
    }
    // Compares the whole census, so an object of another counted class left by a round fails the
    // test too.
    EXPECT_EQ(Class::census(), before);
}

// The commands attach what is missing but cannot name the view's content, so the alert lists it itself; an alert
// over it and gone again brings the same rows back.
TEST_F(Alerts, AnAlertCarryingMissingMaterialsListsThem) {
    load(false);
    startRoot();
    const auto missing = make<MaterialsCollection>();
    missing->addMaterial("1", 120);
    missing->addMaterial("2", 5);
    // No content controller is set here, unlike in openMissingMaterials(): the alert has to choose
    // one from its data.
    const auto alert = AlertData::createError("You need more to send this train.", "Not enough materials");
    gui->showNewDialog(DialogId::ALERT, alert->setData(missing));
    // Looks up the content and its list afresh on each call, so it also serves after another alert
    // has covered this one. With no content or no items it returns an empty vector, which fails
    // the match instead of crashing.
    const auto rows = [&] {
        const auto content = as<BaseViewController>(alert->contentController());
        if (!content) {
            return std::vector<std::string>{};
        }
        std::vector<std::string> texts;
        const auto& items = content->mainView()->component<ui::ListControl>("listResources")->dataProvider();
        for (int i = 0; items && i < items->length(); ++i) {
            const Value row = items->getItemAt(i);
            texts.push_back(row["materialId"].asText() + ":" + row["amount"].asText());
        }
        return texts;
    };
    const auto shown = as<BaseViewController>(root->dialogs()->currentController());
    EXPECT_THAT(rows(), ElementsAre("1:120", "2:5"));
    EXPECT_FALSE(shown->mainView()->component<ui::IHaveText>("lblMessage")->visible());
    // The window closes up under the two rows, rather than keep the room of a third and more below them empty.
    const auto window = shown->mainView()->component<ui::IBaseControl>("grpWindow");
    const auto body = shown->mainView()->component<ui::IBaseControl>("grpBody");
    const auto buttons = shown->mainView()->component<ui::IBaseControl>("scButtons");
    // For two rows this comes to 64 + 128 - 8 = 184; the next checks build on it, with the buttons
    // 24 below the body and the window ending 32 below the buttons.
    EXPECT_DOUBLE_EQ(body->height(), 64 + 2 * 64 - 8);
    EXPECT_DOUBLE_EQ(buttons->y(), body->y() + body->height() + 24);
    EXPECT_DOUBLE_EQ(window->height(), buttons->y() + buttons->height() + 32);
    const double shortWindow = window->height();

    // A message keeps the whole body, in whose middle it stands.

    const auto message = gui->showNewDialog(DialogId::ALERT, AlertData::createInfo("Your train has arrived."));
    // Fetched after the second alert opens, so this is the controller on top, while `shown` still
    // holds the first.
    const auto over = as<BaseViewController>(root->dialogs()->currentController());
    EXPECT_GT(over->mainView()->component<ui::IBaseControl>("grpWindow")->height(), shortWindow + 64);
    message->close();
    settle(2);
    EXPECT_THAT(rows(), ElementsAre("1:120", "2:5"));

    const auto plain = AlertData::createInfo("Your train has arrived.");
    gui->showNewDialog(DialogId::ALERT, plain->setData(make<ProgressModalDialogData>("HUD93")));
    // Data alone brings no list: with data of another type the alert stays without content.
    EXPECT_FALSE(plain->contentController());
}

} // namespace
} // namespace duzeva::game
