#include "game/view/station/ResendStationController.h"

#include "core/time/TimeUtils.h"
#include "game/core/StaticContext.h"
#include "game/core/StationViewConfig.h"
#include "game/core/connection/ITimeService.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/DestinationDefinition.h"
#include "game/definitions/MaterialsCollection.h"
#include "game/model/destinations/IDestinationManager.h"
#include "game/model/friends/FriendModel.h"
#include "game/model/friends/FriendVO.h"
#include "game/model/gui/AlertData.h"
#include "game/model/gui/DialogId.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/materials/IMaterialsModel.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/specialride/ISpecialTrainRideModel.h"
#include "game/model/station/ExtensionModel.h"
#include "game/model/station/IExtensionsModel.h"
#include "game/model/station/IProfitTooltipService.h"
#include "game/model/station/IStationModel.h"
#include "game/model/station/StationEvents.h"
#include "game/model/station/StationType.h"
#include "game/model/station/StationVO.h"
#include "game/model/train/ITrainRideModel.h"
#include "game/model/train/ITrainsModel.h"
#include "game/model/train/MaterialsAndXpLoad.h"
#include "game/model/train/TrainEvents.h"
#include "game/model/train/TrainState.h"
#include "game/model/train/TrainType.h"
#include "game/view/dialogs/NotEnoughResourcesAlertController.h"
#include "game/view/station/IResendViewDelegate.h"
#include "game/view/tooltip/ProfitTooltipController.h"
#include "runtime/Sort.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/base/UIFramework.h"
#include "ui/util/UITween.h"
#include "ui/view/UIFactory.h"
#include "ui/view/View.h"
#include "zentile2d/Zentile2D.h"
#include "zentile2d/input/GMouseInput.h"

namespace duzeva::game {

namespace {

constexpr const char* PLAYER_OWNER = "player";
// The tooltip's looks for a resend that the player can, and cannot, pay in full.
constexpr int PROFIT_TYPE_RESEND = 5;
constexpr int PROFIT_TYPE_RESEND_WARNING = 6;
constexpr int SPIN_MS = 700;
/// Between the resend button and the unload button.
constexpr double BUTTON_GAP = 10;

} // namespace

void ResendStationController::describe(ClassBuilder<ResendStationController>& c) {
    c.base<BaseViewController>()
        .view(&ResendStationController::_view, VIEW)
        .component(&ResendStationController::btnResend, "btnResend")
        .component(&ResendStationController::imgResend, "imgResend")
        .component(&ResendStationController::btnUnload, "btnUnload")
        .inject(&ResendStationController::guiService)
        .inject(&ResendStationController::trainsModel)
        .inject(&ResendStationController::materialsModel)
        .inject(&ResendStationController::extensionsModel)
        .inject(&ResendStationController::destinationManager)
        .inject(&ResendStationController::stationModel)
        .inject(&ResendStationController::playerModel)
        .inject(&ResendStationController::profitTooltipService)
        .inject(&ResendStationController::friendModel)
        .inject(&ResendStationController::trainRideModel)
        .inject(&ResendStationController::specialTrainRideModel);
}

ResendStationController::ResendStationController(ui::ICanHaveChildren* uiView, IResendViewDelegate* stationViewDelegate)
    : _uiView(uiView), _stationViewDelegate(stationViewDelegate) {}

void ResendStationController::created() {
    BaseViewController::created();
    zentile::Zentile2D::getInstance()->onMouseInput.add(bound(this, &ResendStationController::onTouchEvent));
    for (const char* type : {TrainsModelEvent::TRAIN_SUBSTATE_CHANGED, TrainsModelEvent::TRAIN_STATE_CHANGED,
                             TrainsModelEvent::TRAIN_TYPE_CHANGED}) {
        addContextListener(type, bound(this, &ResendStationController::onStateChanged));
    }
    btnResend->onTriggered().add(bound(this, &ResendStationController::onResendClick));
    btnUnload->onTriggered().add(bound(this, &ResendStationController::onUnloadClick));
    _uiView->addChild(view());
    refreshButtonState();
}

void ResendStationController::destroy() {
    for (const char* type : {TrainsModelEvent::TRAIN_SUBSTATE_CHANGED, TrainsModelEvent::TRAIN_STATE_CHANGED,
                             TrainsModelEvent::TRAIN_TYPE_CHANGED}) {
        removeContextListener(type, bound(this, &ResendStationController::onStateChanged));
    }
    zentile::Zentile2D::getInstance()->onMouseInput.remove(bound(this, &ResendStationController::onTouchEvent));
    removeWarningTooltip();
    if (_uiView && view()) {
        _uiView->removeChild(view());
    }
    _uiView = nullptr;
    _stationViewDelegate = nullptr;
    BaseViewController::destroy();
}

void ResendStationController::onStateChanged(core::DispatcherEvent*) {
    refreshButtonState();
}

void ResendStationController::refreshButtonState() {
    // A shown button must not be pressed for trains that have changed until the next frame has looked at them. A
    // hidden one cannot be pressed, and trains change in many frames: it keeps its look.
    for (const auto& button : {btnResend, btnUnload}) {
        if (button->visible()) {
            button->setEnabled(false);
        }
    }
    if (_recalcNextFrame) {
        return;
    }
    _recalcNextFrame = true;
    core::TimeUtils::onNextFrame(bound(this, &ResendStationController::refreshButtonStateDelayed));
}

void ResendStationController::refreshButtonStateDelayed() {
    _recalcNextFrame = false;
    if (!_uiView) {
        return;
    }
    hideButton();
    btnResend->setEnabled(true);
    const auto extensions = extensionsModel->getExtensionModel(PLAYER_OWNER);
    const bool inRide =
        (trainRideModel && trainRideModel->isActive()) || (specialTrainRideModel && specialTrainRideModel->isActive());
    const auto station = stationModel->getStation(stationModel->currentStationUid());
    if (stationModel->inEditMode() || !extensions || !extensions->hasExtensionAffecting(ALLOW_RESEND) || inRide ||
        !station || station->stationType() != StationType::PLAYER) {
        return;
    }
    if (station->uniqueId() == stationModel->getPlayerMainStationUid()) {
        recalculateResendableTrains();
        if (_resendableTrains.empty() && _nonResendableTrains.empty()) {
            removeWarningTooltip();
            _isButtonFirstTimeClicked = false;
        } else {
            _view->setCurrentState(_nonResendableTrains.empty() ? STATE_DEFAULT : STATE_ACTIVE_WARNING);
            btnResend->setVisible(true);
            imgResend->setVisible(true);
            updateResendPosition();
        }
    }
    if (station->uniqueId() == stationModel->getPlayerITStationUid()) {
        recalculateFriendITTrains();
        if (!_friendITsWaitingForUnload.empty()) {
            btnUnload->setVisible(true);
            btnUnload->setEnabled(true);
            updateResendPosition();
        }
    }
}

void ResendStationController::hideButton() {
    btnResend->setVisible(false);
    imgResend->setVisible(false);
    btnUnload->setVisible(false);
}

void ResendStationController::setVisible(bool value) {
    if (const auto root = view()) {
        root->setVisible(value);
    }
}

bool ResendStationController::isAvailable(const DestinationDefinition& destination, double serverTime) const {
    if (destination.isCountdownType()) {
        const auto state = destinationManager->getCountdownDestinationState(&destination);
        if (state != CountdownDestinationState::ACTIVE && state != CountdownDestinationState::READY) {
            return false;
        }
    }
    if (destination.variant() == DestinationDefinition::VARIANT_DESTINATION_SESONED_EXPIRED) {
        return false;
    }
    if (destination.isSeasonal() && (serverTime < destination.startTime() || serverTime > destination.endTime())) {
        return false;
    }
    const int level = playerModel->getLevel();
    return level >= destination.minLevel() && !(destination.maxLevel() > 0 && destination.maxLevel() < level);
}

void ResendStationController::recalculateResendableTrains() {
    _resendableTrains.clear();
    _nonResendableTrains.clear();
    _allResendableAndNonresendableTrains.clear();
    _allIdleTrains.clear();
    _materialsMissingIds.clear();
    _materialsMissing.clear();
    std::map<std::string, double> remaining;

    TrainList waiting = trainsModel->getTrainsOnStation(TrainType::LOCAL);
    stableSort(waiting,
               [](const Ref<TrainModel>& a, const Ref<TrainModel>& b) { return a->arrivalTime() < b->arrivalTime(); });
    const double serverTime = destinationManager->getTimeService()->currentServerTime();
    for (const auto& train : waiting) {
        if (train->subState() != TrainSubState::IDLE || train->railId() == TrainModel::NO_RAIL) {
            continue;
        }
        const auto& destination = train->destinationLastDef();
        if (!destination) {
            _allIdleTrains.push_back(train);
            continue;
        }
        if (!isAvailable(*destination, serverTime)) {
            continue;
        }
        _allIdleTrains.push_back(train);
        const std::string material = train->chargeMaterialId();
        if (!remaining.contains(material)) {
            remaining[material] = materialsModel->getMaterialAmount(PLAYER_OWNER, material);
        }
        remaining[material] -= train->dispatchTax();
        _allResendableAndNonresendableTrains.push_back(train);
        if (remaining[material] >= 0) {
            _resendableTrains.push_back(train);
        } else {
            _nonResendableTrains.push_back(train);
            _materialsMissingIds.push_back(material);
            _materialsMissing[material] =
                materialsModel->getMaterialAmount(PLAYER_OWNER, material) - remaining[material];
        }
    }
}

void ResendStationController::recalculateFriendITTrains() {
    _friendITsWaitingForUnload.clear();
    for (const auto& train : trainsModel->getTrainsOnStation(TrainType::FRIEND_IT)) {
        const auto sender = friendModel ? friendModel->getFriend(train->senderId()) : nullptr;
        if (!sender || !sender->isMrBill()) {
            _friendITsWaitingForUnload.push_back(train);
        }
    }
}

// Presses

void ResendStationController::onResendClick() {
    if (!_stationViewDelegate || !_stationViewDelegate->isStationDraggable()) {
        return;
    }
    _touchCounter = 1;
    recalculateResendableTrains();
    if (!_isButtonFirstTimeClicked) {
        clickoutTrains(TrainList(_allIdleTrains));
        refreshButtonState();
        createWarningTooltip();
        startRotatingAnimation();
        _isButtonFirstTimeClicked = true;
        return;
    }
    if (!_resendableTrains.empty()) {
        resendTrains();
    } else {
        const auto missing = make<MaterialsCollection>();
        for (const std::string& material : _materialsMissingIds) {
            if (missing->getMaterialAmount(material) == 0) {
                missing->addMaterial(material, _materialsMissing[material]);
            }
        }
        if (!_materialsMissingIds.empty()) {
            const auto localization = StaticContext::getLocalization();
            const auto alert = AlertData::createError(localization->getString("SM09"), localization->getString("SM08"));
            alert->setContentController(make<NotEnoughResourcesAlertController>());
            alert->setData(missing);
            guiService->showNewDialog(DialogId::ALERT, alert);
        }
    }
    _isButtonFirstTimeClicked = false;
    removeWarningTooltip();
    refreshButtonState();
}

void ResendStationController::clickoutTrains(const TrainList& trains) {
    for (const auto& train : trains) {
        if (train->isEmpty()) {
            continue;
        }
        dispatch(make<StationTrainEvent>(StationTrainEvent::TRAIN_CLICKED, train->uid()));
    }
}

void ResendStationController::resendTrains() {
    const TrainList trains = _resendableTrains;
    for (const auto& train : trains) {
        if (!train->isEmpty()) {
            continue;
        }
        const auto send =
            make<SendTrainEvent>(SendTrainEvent::SEND_TO_DESTINATION, train->uid(), train->destinationLastDef()->id());
        send->ignoreEmptyTrain = true;
        dispatch(send);
    }
    const auto profit = trainsModel->getLocalTrainsProfit(trains);
    if (!profit || !profitTooltipService) {
        return;
    }
    const auto tooltip = profitTooltipService->getFromPoolOrCreate();
    tooltip->setProfit(profit).setBottomIcon(false).setProfitType(PROFIT_TYPE_RESEND);
    tooltip->render();
    const auto root = view();
    tooltip->animate({_lastResendPosition.x, _lastResendPosition.y - (root ? root->height() : 0) / 2},
                     ProfitTooltipController::DEFAULT_MOVE_DISTANCE);
}

void ResendStationController::onUnloadClick() {
    removeWarningTooltip();
    const TrainList trains = std::exchange(_friendITsWaitingForUnload, {});
    for (const auto& train : trains) {
        dispatch(make<StationTrainEvent>(StationTrainEvent::TRAIN_CLICKED, train->uid()));
    }
}

void ResendStationController::onTouchEvent(zentile::GMouseInput* input) {
    if (input->type != zentile::GMouseInputType::MOUSE_UP) {
        return;
    }
    --_touchCounter;
    // The release of the press itself keeps the offer; the next one anywhere withdraws it.
    if (btnResend->enabled() && _touchCounter < 0) {
        removeWarningTooltip();
        _isButtonFirstTimeClicked = false;
    }
}

// The warning

void ResendStationController::createWarningTooltip() {
    const auto profit = trainsModel->getLocalTrainsProfit(_allResendableAndNonresendableTrains);
    if (!profit || !profitTooltipService) {
        return;
    }
    removeWarningTooltip();
    _tooltip = profitTooltipService->getFromPoolOrCreate();
    _tooltip->setProfit(profit)
        .setNegativeMaterialIds(_materialsMissingIds)
        .setBottomIcon(true)
        .setProfitType(_materialsMissingIds.empty() ? PROFIT_TYPE_RESEND : PROFIT_TYPE_RESEND_WARNING);
    _tooltip->render();
    updateResendPosition();
}

void ResendStationController::removeWarningTooltip() {
    if (_tooltip) {
        std::exchange(_tooltip, nullptr)->close();
    }
}

// The spin

void ResendStationController::startRotatingAnimation() {
    if (_animationTween) {
        stopRotatingAnimation();
    }
    _animationTween = make<ui::UITween>(_uiFactory->framework());
    _animationTween->target = imgResend.get();
    _animationTween->property = "rotation";
    _animationTween->onStop.add(bound(this, &ResendStationController::stopRotatingAnimation));
    _animationTween->start(360, SPIN_MS, {});
    btnResend->setEnabled(false);
}

void ResendStationController::stopRotatingAnimation() {
    if (const auto tween = std::exchange(_animationTween, nullptr)) {
        tween->onStop.remove(bound(this, &ResendStationController::stopRotatingAnimation));
        tween->stop();
    }
    imgResend->setRotation(0);
    btnResend->setEnabled(true);
}

// Placing

void ResendStationController::cameraUpdated(double cameraX, double, double planeScale) {
    if (!_stationViewDelegate) {
        return;
    }
    const zentile::GPoint anchor = _stationViewDelegate->getMostRightTrainPosition();
    // From the middle of the screen and up from its foot, in stage pixels, then in units of the UI.
    const double screenX = cameraX * planeScale + anchor.x * planeScale;
    const double screenY = StationViewConfig::BOTTOM_OFFSET + anchor.y * planeScale;
    const auto& framework = _uiFactory->framework();
    const double scale = framework->deviceScale();
    _lastResendPosition = {framework->stageWidth() / scale * 0.5 + screenX / scale,
                           (framework->stageHeight() - screenY) / scale};
    updateResendPosition();
}

void ResendStationController::updateResendPosition() {
    const auto root = view();
    if (!root) {
        return;
    }
    root->setX(_lastResendPosition.x);
    root->setY(_lastResendPosition.y);
    btnResend->setX(-btnResend->width() / 2);
    btnResend->setY(-btnResend->height() / 2);
    btnUnload->setY(-btnUnload->height() / 2);
    btnUnload->setX(-btnUnload->width() / 2 + (btnResend->visible() ? btnResend->width() + BUTTON_GAP : 0));
    if (_tooltip) {
        _tooltip->setPosition(_lastResendPosition.x, _lastResendPosition.y - btnResend->height() / 2);
    }
}

} // namespace duzeva::game
