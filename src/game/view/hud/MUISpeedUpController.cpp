/*
 * Shows the time until the closest train arrives and lets the player ask for it to be sped up.
 * updateClosestTrain fetches the train from the model and keeps it; updateClosestTrainBtn draws
 * the button from the kept train, the visibility switch and the server time. No timer is
 * registered here, so the caption moves on only when updateClosestTrainBtn is called again.
 */
#include "game/view/hud/MUISpeedUpController.h"

#include "game/core/connection/ITimeService.h"
#include "game/core/util/TimeFormatUtil.h"
#include "game/model/station/StationEvents.h"
#include "game/model/train/ITrainsModel.h"
#include "game/model/train/TrainEvents.h"
#include "game/model/train/TrainModel.h"
#include "runtime/Number.h"
#include "ui/control/button/Button.h"
#include "ui/view/View.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::game {

void MUISpeedUpController::describe(ClassBuilder<MUISpeedUpController>& c) {
    c.base<BaseViewController>()
        .inject(&MUISpeedUpController::timeService)
        .inject(&MUISpeedUpController::trainsModel)
        .component(&MUISpeedUpController::btnSpeedUp, "btnSpeedUp");
}

MUISpeedUpController::MUISpeedUpController(ui::View* hostView) : _hostView(hostView) {}

void MUISpeedUpController::created() {
    BaseViewController::created();
    ui::ViewFactory::mapComponents(this, _hostView->componentsMap());
    addContextListener(TrainsModelEvent::TRAIN_IN_DESTINATION_CHANGED,
                       bound(this, &MUISpeedUpController::onTrainInDestinationChanged));
    addContextListener(StationModelEvent::STATION_CHANGED, bound(this, &MUISpeedUpController::onCurrentStationChanged));
    btnSpeedUp->onTriggered().add(bound(this, &MUISpeedUpController::onSpeedUpTrain));
}

void MUISpeedUpController::init() {
    BaseViewController::init();
    updateClosestTrain();
}

void MUISpeedUpController::onCurrentStationChanged(core::DispatcherEvent* event) {
    updateClosestTrain();
}

void MUISpeedUpController::onTrainInDestinationChanged(core::DispatcherEvent* event) {
    updateClosestTrain();
}

void MUISpeedUpController::updateClosestTrain() {
    // The train is looked up again in init, when the trains at destinations change and when the
    // station changes. Between these the kept one is used, which may be null.
    _closestTrain = trainsModel->getClosestTrain();
    updateClosestTrainBtn();
}

void MUISpeedUpController::setVisibility(bool value) {
    _visibility = value;
    // Only the drawing depends on the switch, so the kept train is not fetched again.
    updateClosestTrainBtn();
}

void MUISpeedUpController::updateClosestTrainBtn() {
    if (!_visibility || !_closestTrain) {
        btnSpeedUp->setVisible(false);
        return;
    }
    // The fraction is dropped toward zero, so the countdown reads "00:00:00" until a whole second has passed
    // since the arrival; only then does the button go.
    const int seconds = toInt((_closestTrain->arrival() - timeService->currentServerTime()) / 1000);
    // An arrival 500 ms ago gives 0 and still shows the button; one 1,000 ms ago gives -1 and
    // hides it.
    if (seconds < 0) {
        btnSpeedUp->setVisible(false);
        return;
    }
    btnSpeedUp->setText(TimeFormatUtil::formatTime(seconds));
    btnSpeedUp->setVisible(true);
}

void MUISpeedUpController::onSpeedUpTrain() {
    // The event carries the uid of the kept train, the same one whose time is on the button, so
    // there must be one.
    if (_closestTrain) {
        dispatch(make<TrainEvent>(TrainEvent::SPEED_UP_TRAIN, _closestTrain->uid()));
    }
}

} // namespace duzeva::game
