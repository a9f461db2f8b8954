/*
 * Builds three controller contexts, for screens, popups and dialogs, and keeps the station in step
 * with what they show. A request goes to one context, whose init and removal signals come back to
 * handlers here; these may let a queued popup out, and then uiChange recomputes the blocked flags
 * and the station's state and dispatches onChange. Popups wait in a queue, which showPopupInternal
 * releases one by one. Injection must come before init, and init before anything is opened.
 */
#include "game/view/gui/RootUIController.h"

#include "core/context/IApplicationContext.h"
#include "game/core/Config.h"
#include "game/core/StaticContext.h"
#include "game/core/localization/ILocalization.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/AlertData.h"
#include "game/model/gui/DialogId.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/gui/IViewController.h"
#include "game/model/station/BuildableEvents.h"
#include "game/model/station/IProfitTooltipService.h"
#include "game/model/station/IStationController.h"
#include "game/model/station/IStationModel.h"
#include "game/view/edit/EditModeController.h"
#include "game/view/gui/ControllerTables.h"
#include "game/view/gui/ControllersFactory.h"
#include "game/view/gui/UIControllersContext.h"
#include "game/view/gui/ZentilePopupContainer.h"
#include "game/view/widgets/AttributeRendererFactory.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/base/UIFramework.h"
#include "ui/pkg/UIPackageConfig.h"
#include "ui/stage/INativeStage.h"
#include "ui/view/UIFactory.h"
#include "ui/view/ViewFactory.h"

#include <limits>

namespace duzeva::game {

namespace {

// The largest int, held as a double because the contexts take their maximum width as one.
constexpr double UNLIMITED_WIDTH = std::numeric_limits<int>::max();
constexpr int PROFIT_TOOLTIPS_AHEAD = 18;

} // namespace

void RootUIController::describe(ClassBuilder<RootUIController>& c) {
    c.inject(&RootUIController::context)
        .inject(&RootUIController::uiFactory)
        .inject(&RootUIController::stationController)
        .inject(&RootUIController::stationModel)
        .inject(&RootUIController::guiService)
        .inject(&RootUIController::profitTooltipService);
}

// The stage listeners come last because the resize and back handlers use all three contexts
// without a null check.
void RootUIController::init() {
    postConstruct();
    if (const auto stage = ui::NativeStageWrapper::instance()) {
        stage->onResize.add(bound(this, &RootUIController::onNativeStageResize));
        stage->onBackButtonDown.add(bound(this, &RootUIController::onBackButtonDown));
    }
}

void RootUIController::postConstruct() {
    ui::UIFramework* framework = uiFactory->framework();
    _tooltipLayer = framework->createLayer();
    framework->addChildAt(_tooltipLayer, 0);
    if (profitTooltipService) {
        profitTooltipService->init(uiFactory, _tooltipLayer, PROFIT_TOOLTIPS_AHEAD);
    }

    ControllerTables tables;
    _registration(tables);

    // On mobile, screens get no wider than the configured width, cut to a whole number: 1136.5
    // becomes 1136. Popups and dialogs are not limited on any platform.
    const double screensWidth = ui::ViewFactory::isMobile()
                                    ? static_cast<double>(static_cast<int>(uiFactory->config()->width))
                                    : UNLIMITED_WIDTH;
    // Kept beside the context so that hasScreen can look an id up without creating a controller.
    _screensFactory = tables.screens;
    _screensContext = makeContext(screensWidth, ui::ViewFactory::stretchUIHeight(), tables.screens);
    _screensContext->onControllerInit().add(bound(this, &RootUIController::onControllerInit));
    _screensContext->onControllerRemoved().add(bound(this, &RootUIController::onControllerRemoved));

    _popupsContext = makeContext(UNLIMITED_WIDTH, true, tables.popups);
    _popupsContext->onControllerInit().add(bound(this, &RootUIController::onControllerInit));
    _popupsContext->onControllerRemoved().add(bound(this, &RootUIController::onControllerRemoved));
    // From here on addController only queues a popup; it opens when showPopupInternal takes it
    // out.
    _popupsContext->setUseBuffer(true);

    _dialogsContext = makeContext(UNLIMITED_WIDTH, true, tables.dialogs);
    _dialogsContext->onControllerInit().add(bound(this, &RootUIController::onControllerInit));
    // Dialogs have their own removal handler, since closing one does not change what
    // showPopupInternal tests: the screen, edit mode and the open popup.
    _dialogsContext->onControllerRemoved().add(bound(this, &RootUIController::onDialogRemoved));

    framework->initTooltipLayer();
}

// Makes one layer with its context. The layer is also recorded in _layers, so that destroy can
// dispose of it after the context. Injection supplies the context's own members, among them the UI
// factory, which it needs before it can open anything.
Ref<UIControllersContext> RootUIController::makeContext(double maxWidth, bool stretchHeight,
                                                        Ref<IControllersFactory> factory) {
    const auto layer = make<ZentilePopupContainer>(uiFactory->framework());
    _layers.push_back(layer);
    auto controllers = make<UIControllersContext>(layer, maxWidth, stretchHeight);
    controllers->setControllersFactory(factory);
    context->injectInto(controllers);
    return controllers;
}

void RootUIController::createScreenControllerToCache(const std::string& screenName) {
    _screensContext->createControllersToCache(screenName);
}

void RootUIController::createPopupControllerToCache(const std::string& popupId) {
    _popupsContext->createControllersToCache(popupId);
}

void RootUIController::showViewScreen(const std::string& screenName, IViewData* data) {
    _screensContext->addController(screenName, data);
    // The new screen may be the main HUD, in which case a popup that was queued earlier can come
    // out now.
    showPopupInternal();
}

// False as well before init, when there is no table yet.
bool RootUIController::hasScreen(const std::string& screenName) const {
    return _screensFactory && _screensFactory->getClass(screenName) != nullptr;
}

void RootUIController::closeScreens() {
    _screensContext->closeAll();
    showPopupInternal();
}

void RootUIController::showPopup(const std::string& popupId, IViewData* data) {
    _popupsContext->addController(popupId, data);
    // Opens the popup at once when the HUD is the current screen, edit mode is off and no popup is
    // open. Otherwise it stays queued behind those that came before it.
    showPopupInternal();
}

Ref<ActionResponder> RootUIController::showDialog(const std::string& dialogId, IViewData* data) {
    // This context does not queue, so the dialog is open when the responder is returned, and the
    // caller can listen to it for the player's choice.
    return _dialogsContext->addController(dialogId, data);
}

std::string RootUIController::getCurrentDialogControllerId() const {
    return _dialogsContext->currentControllerId();
}

Ref<ActionResponder> RootUIController::getCurrentDialogResponder() const {
    const auto dialog = _dialogsContext->currentController();
    return dialog ? dialog->actionResponder() : nullptr;
}

bool RootUIController::isMainHudShown() const {
    const auto screen = _screensContext->currentController();
    return screen != nullptr && screen->kind() == ControllerKind::MainHud;
}

bool RootUIController::isStationShown() const {
    return !_dialogsContext->hasShowed() && !_popupsContext->hasShowed() && isMainHudShown();
}

void RootUIController::onNativeStageResize(int, int) {
    // The new size is not passed on: each context reads it from the framework.
    _dialogsContext->callStageResize();
    _popupsContext->callStageResize();
    _screensContext->callStageResize();
}

void RootUIController::onControllerInit(IViewController*) {
    uiChange();
}

void RootUIController::onControllerRemoved(IViewController*) {
    // The next popup comes out before the state is reported, so the last onChange already counts
    // it. Opening that popup runs uiChange once through onControllerInit, and the call below runs
    // it again, so listeners can hear the same state twice.
    showPopupInternal();
    uiChange();
}

void RootUIController::onDialogRemoved(IViewController*) {
    uiChange();
}

// With three popups queued over the HUD, the first opens and makes hasShowed true, which holds the
// other two back. Closing it leads here again through onControllerRemoved and lets the second out.
// A missing station model counts as not being in edit mode.
void RootUIController::showPopupInternal() {
    const bool inEditMode = stationModel && stationModel->inEditMode();
    if (isMainHudShown() && !inEditMode && !_popupsContext->hasShowed()) {
        _popupsContext->showFromBuffer();
    }
}

void RootUIController::uiChange() {
    // What hung open over the last screen, dialog or popup would stand over the next one.
    uiFactory->framework()->dismissAll();
    const bool dialog = _dialogsContext->hasShowed();
    const bool popup = _popupsContext->hasShowed();
    const bool screen = _screensContext->hasShowed();
    // A popup is blocked only by a dialog, a screen by either. Both tests guard the access to the
    // current controller.
    if (popup) {
        _popupsContext->currentController()->isblocked(dialog);
    }
    if (screen) {
        _screensContext->currentController()->isblocked(dialog || popup);
    }
    // Without a screen the kind falls back to Other, so the station counts as uncovered only under
    // a main HUD or a train ride.
    const auto screenKind = screen ? _screensContext->currentController()->kind() : ControllerKind::Other;
    const bool stationScreen = screen && screenKind != ControllerKind::Other;
    const bool station = stationScreen && !popup && !dialog;
    if (stationController) {
        // With a dialog over the HUD, the station is disabled and marked as behind an overlay, and
        // it is visible only in the browser. With a screen of kind Other it is not marked as
        // behind an overlay either.
        stationController->setStationVisible(station || Config::IS_BROWSER());
        stationController->setStationBehindOverlay(stationScreen && !station);
        stationController->setStationEnabled(station);
    }
    // Last, so that listeners find the blocked flags and the station up to date.
    onChange.dispatch(screen, popup, dialog);
}

// The back key first puts a moved item back, then cancels one that is being placed, and only then leaves edit mode.
void RootUIController::onBackButtonInEditMode() {
    // The caller has already tested stationModel, which is used below without a check; the station
    // controller may be missing, and then edit mode simply ends.
    const auto editMode = stationController ? stationController->getEditModeController() : nullptr;
    if (editMode && EditModeController::movingDummy) {
        editMode->finishBuildingLoop(true, nullptr);
        return;
    }
    if (editMode && editMode->hasDummyBuildable()) {
        context->dispatch(make<StationBuildableEvent>(StationBuildableEvent::BUILDABLE_CANCEL));
        return;
    }
    stationModel->endEditMode();
}

// The back key closes what hangs open over the screens (a tapped tooltip, the experience panel) before anything else.
void RootUIController::onBackButtonDown(Callback<> preventDefault) {
    // Called before every other step, so the platform's default for the key is held off even when
    // the press ends up doing nothing.
    preventDefault();
    if (uiFactory->framework()->dismissAll()) {
        return;
    }
    if (_dialogsContext->hasShowed()) {
        // The result is ignored on purpose of the order: a dialog that cannot be cancelled still
        // uses up the press, and nothing beneath it reacts.
        _dialogsContext->callCancelRequest();
        return;
    }
    if (_popupsContext->hasShowed()) {
        _popupsContext->callCancelRequest();
        return;
    }
    if (!_screensContext->hasShowed()) {
        return;
    }
    switch (_screensContext->currentController()->kind()) {
    case ControllerKind::MainHud:
        break;
    case ControllerKind::TrainRide:
        // The key does nothing during a train ride.
        return;
    case ControllerKind::Other:
        _screensContext->callCancelRequest();
        return;
    }
    if (stationModel) {
        const std::string mainStation = stationModel->getPlayerMainStationUid();
        if (stationModel->inEditMode()) {
            onBackButtonInEditMode();
            return;
        }
        // At another station the first press only goes back to the main one; it takes a further
        // press there to be asked about quitting.
        if (stationModel->currentStationUid() != mainStation) {
            stationModel->changeCurrentStation(mainStation);
            return;
        }
    }
    const auto stage = ui::NativeStageWrapper::instance();
    // Where the stage cannot be closed, the question is not shown at all.
    if (stage && stage->canBeClosed()) {
        openQuitGameDialog();
    }
}

void RootUIController::openQuitGameDialog() {
    const auto localization = StaticContext::getLocalization();
    const auto alert =
        AlertData::create(localization->getString("HUD69"), localization->getString("HUD72"), AlertData::INFO,
                          {AlertActionData::create(ActionResponder::ACTION_YES, localization->getString("HUD70")),
                           AlertActionData::create(ActionResponder::ACTION_CLOSE, localization->getString("HUD71"))},
                          true);
    const auto responder = guiService->showNewDialog(DialogId::ALERT, alert);
    if (!responder) {
        return;
    }
    // Listens for one action only, and captures nothing, so it does not depend on this controller
    // still being there when the player answers.
    responder->onAction().addOnce(unowned([](ActionResponder*, std::string action) {
        if (action != ActionResponder::ACTION_YES) {
            return;
        }
        if (const auto stage = ui::NativeStageWrapper::instance()) {
            stage->closeApplication();
        }
    }));
}

void RootUIController::destroy() {
    // A repeated call must stop here, before it uses contexts that are already destroyed.
    if (_destroyed) {
        return;
    }
    _destroyed = true;
    // The listeners go first, so that no resize or back key reaches a context that is being taken
    // down. They are removed with the same object and method pairs with which init added them.
    if (const auto stage = ui::NativeStageWrapper::instance()) {
        stage->onResize.remove(bound(this, &RootUIController::onNativeStageResize));
        stage->onBackButtonDown.remove(bound(this, &RootUIController::onBackButtonDown));
    }
    // Contexts go before layers, because destroying a context takes its current view out of its
    // layer.
    _screensContext->destroy();
    _dialogsContext->destroy();
    _popupsContext->destroy();
    for (const auto& layer : _layers) {
        layer->dispose();
    }
    _layers.clear();
    if (_tooltipLayer) {
        _tooltipLayer->dispose();
        _tooltipLayer = nullptr;
    }
    // Pooled attribute rows belong to this game's UI package.
    AttributeRendererFactory::clearCached();
    clearMembersLater();
    unbindAll();
}

} // namespace duzeva::game
