/*
 * Opens screens, popups and dialogs through gui and checks which controller each layer of the root
 * shows, which ones are blocked and who receives the back key. Small probe controllers take over a
 * few ids and record their life cycle, while the remaining ids keep the game's own controllers.
 * Requests go in through gui, the root's three contexts hold the open controllers, and an action
 * responder carries each answer back to the opener. Most tests show the main screen first, because
 * popups wait for it and the back key acts on whatever is on top.
 */
#include "GameUITest.h"

#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/AlertData.h"
#include "game/model/gui/DialogId.h"
#include "game/model/gui/IViewController.h"
#include "game/model/gui/PopupId.h"
#include "game/model/gui/ProgressModalDialogData.h"
#include "game/model/gui/ScreenName.h"
#include "game/view/gui/BaseViewController.h"
#include "game/view/gui/ControllersFactory.h"
#include "game/view/gui/UIControllersContext.h"
#include "game/view/widgets/AttributeRendererFactory.h"
#include "game/view/widgets/AttributeRendererId.h"
#include "game/view/widgets/ZentileAttributeRenderer.h"
#include "ui/pkg/UIPackageConfig.h"
#include "ui/view/View.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::game {
namespace {

using testing::ElementsAre;

/// A controller that counts what is done to it.
class Probe : public BaseViewController {
public:
    static void describe(ClassBuilder<Probe>& c) {
        // The probes borrow a small layout of the game, as the tests look at the controllers'
        // state and not at what is drawn.
        c.base<BaseViewController>().view(&Probe::_view, "notEnoughResourcesRow");
    }

    void created() override {
        BaseViewController::created();
        // Counted apart from the calls, so a reused instance shows as one creation with several
        // "init" entries.
        ++createdCount;
    }
    void init() override {
        // The base goes first when starting and last when ending, so a probe records its call
        // while the base is still set up.
        BaseViewController::init();
        calls.push_back("init");
    }
    void deinit() override {
        calls.push_back("deinit");
        BaseViewController::deinit();
    }
    void destroy() override {
        calls.push_back("destroy");
        BaseViewController::destroy();
    }
    bool cancelable() const override { return true; }

    int createdCount = 0;
    std::vector<std::string> calls;
};

class Hud final : public Probe {
public:
    ControllerKind kind() const override { return ControllerKind::MainHud; }
    bool cancelable() const override { return false; }
};
// The probes differ only in type, which is how current<T>() tells which of them a layer is
// showing.
class Shop final : public Probe {};
class LevelUp final : public Probe {};
class DailyReward final : public Probe {};
class BuyMore final : public Probe {};

// The first class mapped to an id is the one made, so the probes go in before the game's own controllers.
void registerProbes(ControllerTables& tables) {
    tables.screens->mapClass<Hud>(ScreenName::MAIN_UI);
    tables.screens->mapClass<Shop>(ScreenName::SHOP);
    tables.popups->mapClass<LevelUp>(PopupId::LEVEL_UP);
    tables.popups->mapClass<DailyReward>(PopupId::DAILY_REWARD);
    tables.dialogs->mapClass<BuyMore>(DialogId::BUY_MORE);
    // Fills the ids that have no probe, among them ALERT and PROGRESS_MODAL, which the tests open
    // as the game's real controllers.
    registerControllers(tables);
}

class Controllers : public GameUITest {
protected:
    // A derived fixture may pass its own registration; by default the probes go in ahead of the
    // game's controllers. The package is loaded before the root starts, since views are made from
    // it.
    explicit Controllers(RootUIController::Registration registration = registerProbes) {
        load(false);
        startRoot(std::move(registration));
    }

    template <class T>
    Ref<T> current(const Ref<UIControllersContext>& layer) const {
        // Gives null when the layer shows a controller of another type, so a plain truth check
        // covers both presence and type.
        return as<T>(layer->currentController());
    }

    void back() {
        // The callback does nothing; the tests judge a back press only by what the layers show
        // afterwards.
        root->onBackButtonDown(unowned([] {}));
    }
};

TEST_F(Controllers, TwoPopupsOverAScreenWaitForTheHudAndThenShowOneAtATime) {
    gui->showViewScreen(ScreenName::MAIN_UI);
    gui->showViewScreen(ScreenName::SHOP);
    gui->showPopupWindow(PopupId::LEVEL_UP);
    gui->showPopupWindow(PopupId::DAILY_REWARD);
    // Both requests are held back while the shop covers the main screen.
    EXPECT_FALSE(root->popups()->hasShowed());

    // Closing the shop uncovers the main screen and releases the first popup in order of request.
    // The second one waits until the first is closed, and the main screen stays blocked until both
    // are gone.
    gui->closeScreens();
    EXPECT_TRUE(current<LevelUp>(root->popups()));
    EXPECT_TRUE(current<Hud>(root->screens())->blocked());

    root->popups()->currentController()->actionResponder()->close();
    EXPECT_TRUE(current<DailyReward>(root->popups()));
    root->popups()->currentController()->actionResponder()->close();
    EXPECT_FALSE(root->popups()->hasShowed());
    EXPECT_FALSE(current<Hud>(root->screens())->blocked());
    EXPECT_TRUE(gui->isStationShown());
}

TEST_F(Controllers, ADialogOverAPopupBlocksBothAndIsClosedBeforeItsOpenerHearsYes) {
    gui->showViewScreen(ScreenName::MAIN_UI);
    gui->showPopupWindow(PopupId::LEVEL_UP);
    // A dialog does not queue as popups do: it opens at once over the popup and blocks both layers
    // beneath it.
    const auto responder = gui->showNewDialog(DialogId::BUY_MORE);
    EXPECT_TRUE(current<LevelUp>(root->popups())->blocked());
    EXPECT_TRUE(current<Hud>(root->screens())->blocked());
    EXPECT_FALSE(gui->isStationShown());

    back();
    EXPECT_FALSE(root->dialogs()->hasShowed()) << "The back key goes to the dialog, and only to it";
    EXPECT_TRUE(root->popups()->hasShowed());

    const auto second = gui->showNewDialog(DialogId::BUY_MORE);
    // The checks inside the listener would be skipped unnoticed if it never ran, so this flag
    // proves that it did.
    bool heard = false;
    // The dialog is closed and the popup released before the opener is told, so an opener can show
    // something new straight from its listener.
    second->onAction().add(unowned([&](ActionResponder*, std::string action) {
        heard = true;
        EXPECT_EQ(action, ActionResponder::ACTION_YES);
        EXPECT_FALSE(root->dialogs()->hasShowed());
        EXPECT_FALSE(current<LevelUp>(root->popups())->blocked());
    }));
    second->onAction().dispatch(second, ActionResponder::ACTION_YES);
    EXPECT_TRUE(heard);
}

TEST_F(Controllers, OpeningAScreenAgainUsesTheSameInstanceWhichIsCreatedOnce) {
    gui->showViewScreen(ScreenName::MAIN_UI);
    gui->showViewScreen(ScreenName::SHOP);
    // Keeps a reference to the first instance, so it stays alive for the comparison after the
    // screen is closed.
    const Ref first = current<Shop>(root->screens());
    gui->closeScreens();
    gui->showViewScreen(ScreenName::SHOP);
    EXPECT_EQ(current<Shop>(root->screens()), first);
    EXPECT_EQ(first->createdCount, 1);
    // Closing a screen only calls deinit; there is no "destroy" because the controller is kept for
    // the next opening.
    EXPECT_THAT(first->calls, ElementsAre("init", "deinit", "init"));
}

// The screens kept ready are made a few frames after the station first shows: a player may have opened one before.
TEST_F(Controllers, AScreenOpenedBeforeItIsMadeReadyIsTheOneKept) {
    gui->showViewScreen(ScreenName::MAIN_UI);
    gui->showViewScreen(ScreenName::SHOP);
    const Ref first = current<Shop>(root->screens());
    ASSERT_TRUE(first);
    // Asked for once while the screen is open and once more after it has closed. Neither request
    // may put a second instance beside the first.
    root->createScreenControllerToCache(ScreenName::SHOP);
    gui->closeScreens();
    root->createScreenControllerToCache(ScreenName::SHOP);
    // Two rounds, so that a spare instance waiting behind the first would come up in the second.
    for (int opening = 0; opening < 2; ++opening) {
        gui->showViewScreen(ScreenName::SHOP);
        EXPECT_EQ(current<Shop>(root->screens()), first) << opening;
        gui->closeScreens();
    }
    EXPECT_EQ(first->createdCount, 1);
}

TEST_F(Controllers, TheBackKeyIgnoresErrorsAndTheWaitWindowButClosesOtherAlerts) {
    gui->showViewScreen(ScreenName::MAIN_UI);
    gui->showNewDialog(DialogId::ALERT, AlertData::createError("The server is out of reach."));
    back();
    EXPECT_EQ(gui->isStationShown(), false);
    EXPECT_EQ(root->getCurrentDialogControllerId(), DialogId::ALERT);
    // The back key has left the error open, so it has to be closed through its responder before
    // the wait window can be tested on its own.
    root->dialogs()->currentController()->actionResponder()->close();

    const auto wait = gui->showProgressModalDialog();
    EXPECT_EQ(gui->showProgressModalDialog(), wait) << "A second request shares the open one";
    back();
    EXPECT_EQ(root->getCurrentDialogControllerId(), DialogId::PROGRESS_MODAL);
    wait->close();

    std::string answer;
    gui->showNewDialog(DialogId::ALERT, AlertData::createInfo("Your train has arrived."))
        ->onAction()
        .add(unowned([&](ActionResponder*, std::string action) { answer = action; }));
    // For an information alert the back key counts as an answer: the opener hears ACTION_CLOSE and
    // the dialog goes away.
    back();
    EXPECT_EQ(answer, ActionResponder::ACTION_CLOSE);
    EXPECT_FALSE(root->dialogs()->hasShowed());
}

TEST_F(Controllers, TheBackKeyOnTheHudAtHomeAsksBeforeTheGameCloses) {
    gui->showViewScreen(ScreenName::MAIN_UI);
    back();
    ASSERT_EQ(root->getCurrentDialogControllerId(), DialogId::ALERT);
    // The root opened this alert itself, so the test has to fetch the responder from it. Answering
    // yes reaches the stage as one close request.
    const auto quit = root->getCurrentDialogResponder();
    quit->onAction().dispatch(quit, ActionResponder::ACTION_YES);
    EXPECT_EQ(stage->closeRequests, 1);
}

TEST_F(Controllers, AnAnswerForAControllerThatIsClosedAlreadyChangesNothing) {
    gui->showViewScreen(ScreenName::MAIN_UI);
    const auto first = gui->showNewDialog(DialogId::BUY_MORE);
    // The opener closes the dialog again while the context is closing it.
    first->onAction().addOnce(unowned([](ActionResponder* responder, std::string) { responder->close(); }));
    // The listener calls close() a second time while this call is still running, so one controller
    // is closed twice.
    first->close();
    // Two openings at the same time need two controllers. Had the double close put the first one
    // back for reuse twice, both would receive it.
    const auto second = gui->showNewDialog(DialogId::BUY_MORE);
    const auto third = gui->showNewDialog(DialogId::BUY_MORE);
    EXPECT_NE(second->controller(), third->controller()) << "One instance was handed to two openings";
}

/// Every id of the game has its controller by now, so tables that hold only the probes stand for a game in which some
/// are still to be built.
class ControllersOfTheHudAlone : public Controllers {
protected:
    // This registration replaces the default one, so registerControllers() never runs and the main
    // screen is the only id with a controller.
    ControllersOfTheHudAlone()
        : Controllers([](ControllerTables& tables) { tables.screens->mapClass<Hud>(ScreenName::MAIN_UI); }) {}
};

TEST_F(ControllersOfTheHudAlone, AnIdWithoutAControllerFailsAndOpensNothing) {
    // An unknown id, a screen's id and a real dialog's id fail alike, because the dialog table is
    // empty here.
    for (const char* id : {"NO_SUCH_DIALOG", ScreenName::SHOP, DialogId::MINI_GAME_RESULT}) {
        SCOPED_TRACE(id);
        EXPECT_THROW(gui->showNewDialog(id), std::invalid_argument);
    }
    EXPECT_FALSE(root->dialogs()->hasShowed());
}

TEST_F(Controllers, TheEndOfTheGameStopsTheHudThatRanUnderAnotherScreen) {
    // Without the one-at-a-time setting, the HUD runs on under the screens over it.
    ui::ViewFactory::setGuiConfiguration(make<ui::UIPackageConfig>("<config><isMobile>false</isMobile></config>"));
    gui->showViewScreen(ScreenName::MAIN_UI);
    // The reference keeps the controller readable after the gui has been destroyed.
    const Ref hud = current<Hud>(root->screens());
    gui->showViewScreen(ScreenName::SHOP);
    // Puts two rows in the pool first; otherwise the count of zero at the end would prove nothing.
    AttributeRendererFactory::precreateCached(make<ZentileUIFactory>(factory, nullptr),
                                              AttributeRendererId::ATT_GENERIC, 2);
    // The main screen was still running under the shop, so its single "deinit" comes from here and
    // has to precede "destroy".
    gui->destroy();
    EXPECT_THAT(hud->calls, ElementsAre("init", "deinit", "destroy"));
    EXPECT_EQ(AttributeRendererFactory::cachedCount(AttributeRendererId::ATT_GENERIC), 0)
        << "Pooled rows of the ended game's package would be handed to the next";
}

// A controller that draws nothing of its own, such as one that only drives others, is left alone on a resize.
TEST_F(Controllers, FittingAControllerWithoutAViewDoesNothing) {
    // Made directly and not through a context, so no view has been built for it.
    const auto viewless = make<Probe>();
    EXPECT_NO_THROW(viewless->updateSize(1000, 600, 800, false));
    EXPECT_FALSE(viewless->view());
}

// Openers that wait at once share one wait window, and the first to end its wait removes it; over another dialog a
// new wait gets its own.
TEST_F(Controllers, WaitsOneAfterTheOtherShareOneWindow) {
    const auto first = gui->showProgressModalDialog(nullptr);
    const auto second = gui->showProgressModalDialog(make<ProgressModalDialogData>("HUD93"));
    EXPECT_EQ(first.get(), second.get());
    // The openers are not counted: one close() ends the wait for both.
    first->close();
    EXPECT_FALSE(root->dialogs()->hasShowed());

    const auto under = gui->showProgressModalDialog(nullptr);
    gui->showNewDialog(DialogId::ALERT, AlertData::createInfo("Your train has arrived."));
    // The earlier wait window lies under the alert, so it is not reused and the new one ends up on
    // top.
    const auto over = gui->showProgressModalDialog(nullptr);
    EXPECT_NE(under.get(), over.get());
    EXPECT_EQ(root->dialogs()->currentController()->actionResponder(), over.get());
}

} // namespace
} // namespace duzeva::game
