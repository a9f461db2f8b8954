#include "game/app/startup/InitStationAndMainUICommand.h"

#include "core/async/ITask.h"
#include "core/async/TasksContext.h"
#include "core/context/IApplicationContext.h"
#include "core/net/AbstractError.h"
#include "core/time/TimeUtils.h"
#include "game/core/ICoreModel.h"
#include "game/core/connection/IConnectionService.h"
#include "game/core/connection/RequestMessages.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/gui/PopupId.h"
#include "game/model/gui/ScreenName.h"
#include "game/model/messages/MessageViewData.h"
#include "game/model/minigame/IMiniGameModel.h"
#include "game/model/minigame/MiniGameEvent.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/player/MessagesData.h"
#include "game/model/player/PackagesOffer.h"
#include "game/model/purchases/IPurchaseService.h"
#include "game/model/purchases/PurchaseEvents.h"
#include "game/model/rewards/TimedRewardModel.h"
#include "game/model/specialride/ISpecialTrainRideModel.h"
#include "game/model/station/BalloonsModel.h"
#include "game/model/station/IGameHintsService.h"
#include "game/model/station/IStationModel.h"
#include "game/model/tracking/ITrackingService.h"
#include "game/services/gui/GUIService.h"
#include "game/services/messages/WhatsNewService.h"
#include "game/view/gui/RootUIController.h"
#include "game/view/hints/GameHints.h"
#include "game/view/widgets/AttributeRendererFactory.h"
#include "game/view/widgets/AttributeRendererId.h"
#include "game/view/widgets/ZentileAttributeRenderer.h"
#include "host/FrameLoop.h"
#include "runtime/ClassBuilder.h"
#include "ui/view/UIFactory.h"
#include "ui/zentile/ZentileUIControl.h"

namespace duzeva::game {

namespace {

constexpr const char* STEP_NAME = "InitStationAndMainUI";
/// Enough for the profit tooltips of a busy station, so that the first ones cost no view building.
constexpr int PRECREATED_ATTRIBUTE_ROWS = 30;

/// Done on the first frame after the first one drawn once the game no longer loads, which was the first one that a
/// player could use: the desktop may leave the frame in which the load ends undrawn, and the next one must not wait
/// for work that nobody asked for yet. Without a frame loop (a game without a window) it is done at once. A game that
/// is let go of meanwhile (a restart) leaves it undone, so the steps after it never run.
class AfterLoadingTask final : public core::async::ITask {
public:
    explicit AfterLoadingTask(Ref<core::IApplicationContext> context) : _context(std::move(context)) {}

    void run(const core::async::DoneCallback& onDone) override {
        _onDone = onDone;
        poll();
    }

private:
    void poll() {
        if (_context->isDestroyed()) {
            return;
        }
        const host::FrameLoop* frames = host::findService<host::FrameLoop>();
        if (frames && (frames->isLoading() || !frames->hasDrawnSinceLoading())) {
            core::TimeUtils::setTimeout(bound(this, &AfterLoadingTask::poll), 0);
            return;
        }
        _onDone(true, std::nullopt);
    }

    Ref<core::IApplicationContext> _context;
    core::async::DoneCallback _onDone;
};

} // namespace

void InitStationAndMainUICommand::describe(ClassBuilder<InitStationAndMainUICommand>& c) {
    c.base<AsyncCommand>()
        .inject(&InitStationAndMainUICommand::_stationModel)
        .inject(&InitStationAndMainUICommand::_guiService)
        .inject(&InitStationAndMainUICommand::_playerModel)
        .inject(&InitStationAndMainUICommand::_coreModel)
        .inject(&InitStationAndMainUICommand::_timedRewardModel)
        .inject(&InitStationAndMainUICommand::_connection)
        .inject(&InitStationAndMainUICommand::_balloonsModel)
        .inject(&InitStationAndMainUICommand::_specialTrainRideModel)
        .inject(&InitStationAndMainUICommand::_miniGameModel)
        .inject(&InitStationAndMainUICommand::_trackingService)
        .inject(&InitStationAndMainUICommand::_gameHintsService)
        .inject(&InitStationAndMainUICommand::_whatsNewService)
        .inject(&InitStationAndMainUICommand::_purchaseService)
        .inject(&InitStationAndMainUICommand::_uiFactory);
}

void InitStationAndMainUICommand::execute() {
    _trackingService->trackPreloaderStep(STEP_NAME, false);
    _coreModel->hideCoreStatus();
    // A game without a window has a GUI service of its own, which only notes what is asked of it.
    const auto gui = as<GUIService>(_guiService);
    const auto rootUI = gui ? make<RootUIController>() : nullptr;
    if (rootUI) {
        context->injectInto(rootUI);
        rootUI->init();
        gui->setRootUIController(rootUI);
    }
    // The station's trains and chests place the hint arrow through this, from the first station shown on.
    if (_gameHintsService) {
        GameHints::view = _gameHintsService->overlay();
    }
    {
        // The station's interface shows as soon as the load ends: its pictures are decoded meanwhile, beside the
        // load's frames.
        const ui::DecodeShownSoon soon;
        _guiService->showViewScreen(ScreenName::MAIN_UI);
    }
    // The command may be let go of as it completes, so the screens' caching is set going first; it waits for the
    // station's first usable frame, so that a launch does not wait for screens that nobody has opened yet.
    if (rootUI && canEnterStation()) {
        cacheUI(rootUI);
    }
    startGame();
}

bool InitStationAndMainUICommand::canEnterStation() const {
    return !_playerModel->isMarkedForRemoval() && !_stationModel->getPlayerMainStationUid().empty();
}

void InitStationAndMainUICommand::cacheUI(RootUIController* controller) {
    const auto tasks = make<core::async::TasksContext>(context);
    // The station's profit tooltips take these rows from its first frame on.
    AttributeRendererFactory::clearCached();
    AttributeRendererFactory::precreateCached(make<ZentileUIFactory>(_uiFactory, nullptr).get(),
                                              AttributeRendererId::ATT_PB_GENERIC_VALUE_ICON,
                                              PRECREATED_ATTRIBUTE_ROWS);
    tasks->addTask(make<AfterLoadingTask>(context));
    tasks->addFunction(
        bound(controller, [controller] { controller->createScreenControllerToCache(ScreenName::TRAIN_MANAGEMENT); }));
    tasks->addFunction(
        bound(controller, [controller] { controller->createScreenControllerToCache(ScreenName::SHOP); }));
    tasks->addFunction(
        bound(controller, [controller] { controller->createScreenControllerToCache(ScreenName::STORAGE); }));
    tasks->addFunction(
        bound(controller, [controller] { controller->createPopupControllerToCache(PopupId::NEWS_SYSTEM); }));
    tasks->execute();
}

void InitStationAndMainUICommand::startGame() {
    // The loading screen has gone. The desktop goes back to the display's pace once the station's scenery has loaded,
    // or now, when there is no station to show.
    if (_playerModel->isMarkedForRemoval()) {
        host::setLoading(false);
        _guiService->showViewScreen(ScreenName::DELETE_ACCOUNT_VIEW);
        return;
    }
    const std::string mainStation = _stationModel->getPlayerMainStationUid();
    if (mainStation.empty()) {
        host::setLoading(false);
        _coreModel->reportError(ErrorType::FATAL, core::AbstractError::m("No main station!"));
        return;
    }
    _stationModel->changeCurrentStation(mainStation);

    if (const auto offer = _playerModel->packagesOffer(); offer && !offer->isBought) {
        context->dispatch(make<ShowPackageOfferEvent>(ShowPackageOfferEvent::OPEN_PACKAGE_OFFER));
    }
    if (const auto messages = _playerModel->messages(); messages && messages->isForced()) {
        _guiService->showPopupWindow(PopupId::NEWS_SYSTEM, make<NewsSystemViewData>(messages->webUrl()));
    }
    if (_timedRewardModel->hasTimedReward()) {
        _guiService->showPopupWindow(PopupId::TIMED_REWARD);
    }
    _connection->sendRequestMessage(make<PingMessage>());
    _balloonsModel->init();
    // A ride that waits to be resumed comes first.
    if (!_specialTrainRideModel->resume()) {
        _whatsNewService->showIfAvailable();
    }
    if (!_miniGameModel->miniGameData()) {
        context->dispatch(make<MiniGameEvent>(MiniGameEvent::REQUEST_DATA));
    }
    _purchaseService->onStationPlayable();
    _trackingService->trackPreloaderStep(STEP_NAME, true);
    dispatchComplete(true);
}

} // namespace duzeva::game
