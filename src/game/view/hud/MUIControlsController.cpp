/*
 * Wires up to four buttons of the host's view to their actions: created() binds the controls by id
 * and then hooks a handler on each one that the view has. Save and zoom act on the current
 * StationView and skip that part when there is none, while full screen only sends out an event.
 * Save also takes its own button out of use for SAVE_REENABLE_DELAY_MS, which keeps quick repeated
 * presses from flushing the tasks again and again.
 */
#include "game/view/hud/MUIControlsController.h"

#include "core/time/TimeUtils.h"
#include "game/core/connection/IConnectionService.h"
#include "game/model/hud/HudEvents.h"
#include "game/view/gui/OptionalControls.h"
#include "game/view/station/StationView.h"
#include "game/view/station/camera/StationViewCamera.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/view/View.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::game {

void MUIControlsController::describe(ClassBuilder<MUIControlsController>& c) {
    c.base<BaseViewController>()
        .inject(&MUIControlsController::connectionService)
        .component(&MUIControlsController::btnSave, "btnSave")
        .component(&MUIControlsController::btnFull, "btnFull")
        .component(&MUIControlsController::btnZoomin, "btnZoomin")
        .component(&MUIControlsController::btnZoomout, "btnZoomout")
        .extension(OptionalControls{{"btnSave", "btnFull", "btnZoomin", "btnZoomout"}});
}

MUIControlsController::MUIControlsController(ui::View* hostView) : _hostView(hostView) {}

void MUIControlsController::created() {
    BaseViewController::created();
    // The mapping has to come before the tests below: they look at the pointers it fills, and a
    // button that is still null gets no handler.
    ui::ViewFactory::mapComponents(this, _hostView->componentsMap());
    if (btnSave) {
        btnSave->onTriggered().add(bound(this, &MUIControlsController::onSaveTrigger));
    }
    if (btnFull) {
        btnFull->onTriggered().add(bound(this, &MUIControlsController::onFullscreenTrigger));
    }
    if (btnZoomin) {
        btnZoomin->onTriggered().add(bound(this, &MUIControlsController::onZoomInTrigger));
    }
    if (btnZoomout) {
        btnZoomout->onTriggered().add(bound(this, &MUIControlsController::onZoomOutTrigger));
    }
}

void MUIControlsController::onSaveTrigger() {
    btnSave->setEnabled(false);
    connectionService->forceSendAllTasks();
    if (const auto station = StationView::getInstance()) {
        station->saveCameraData();
    }
    // The button comes back whether or not the tasks have arrived; the connection resends by itself.
    core::TimeUtils::setTimeout(bound(this, &MUIControlsController::onSaveReEnable), SAVE_REENABLE_DELAY_MS);
}

// Needs no test of btnSave, since only that button's own handler starts the timeout.
void MUIControlsController::onSaveReEnable() {
    btnSave->setEnabled(true);
}

void MUIControlsController::onFullscreenTrigger() {
    // Nothing in the game answers this yet; a platform with a full-screen mode would.
    dispatch(make<MUIControlsEvent>(MUIControlsEvent::FULLSCREEN_TRIGGER));
}

void MUIControlsController::onZoomInTrigger() {
    zoom(ZOOM_IN_FACTOR);
}

void MUIControlsController::onZoomOutTrigger() {
    zoom(ZOOM_OUT_FACTOR);
}

// The factor multiplies the camera's scale, so steps compound: from 1.0, three presses of zoom in
// give 1.331, not 1.3.
void MUIControlsController::zoom(double factor) {
    if (const auto station = StationView::getInstance()) {
        // About the middle of the screen.
        station->cameraController()->zoom(factor, {0, 0});
    }
}

} // namespace duzeva::game
