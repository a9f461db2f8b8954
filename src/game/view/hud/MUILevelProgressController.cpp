/*
 * Copies the player's level and experience into the controls of the host's view, and opens and
 * closes the experience panel. Each change event, and init() as well, runs
 * onPlayerExperienceChanged(), which stores the two numbers that updateExperience() then displays.
 * The panel follows the pointer in a browser; elsewhere a tap toggles it, and while it is open a
 * press listener and a dismissable are registered with the framework, which hideExperience() takes
 * away again. The mobile controller puts a dialog on the same button and leaves the rest to a
 * sub-controller on the same view.
 */
#include "game/view/hud/MUILevelProgressController.h"

#include "core/util/NumberFormatUtil.h"
#include "game/core/Config.h"
#include "game/core/StaticContext.h"
#include "game/core/localization/ILocalization.h"
#include "game/model/gui/DialogId.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/player/DuzevaPlayerVO.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/player/PlayerModelEvent.h"
#include "game/view/gui/OptionalControls.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/base/UIFramework.h"
#include "ui/base/UIHitZone.h"
#include "ui/control/button/Button.h"
#include "ui/util/UITime.h"
#include "ui/view/UIFactory.h"
#include "ui/view/View.h"
#include "ui/view/ViewFactory.h"

#include <algorithm>

namespace duzeva::game {

void MUILevelProgressController::describe(ClassBuilder<MUILevelProgressController>& c) {
    c.base<BaseViewController>()
        .inject(&MUILevelProgressController::playerModel)
        .component(&MUILevelProgressController::lblLevel, "lblLevel")
        .component(&MUILevelProgressController::btnLevel, "btnLevel")
        .component(&MUILevelProgressController::pbarLevelProgress, "pbarLevelProgress")
        .component(&MUILevelProgressController::scExperience, "scExperience")
        .component(&MUILevelProgressController::lblExperience, "lblExperience")
        .extension(OptionalControls{{"lblLevel", "btnLevel", "pbarLevelProgress", "scExperience", "lblExperience"}});
}

MUILevelProgressController::MUILevelProgressController(ui::View* hostView) : _hostView(hostView) {}

void MUILevelProgressController::created() {
    BaseViewController::created();
    ui::ViewFactory::mapComponents(this, _hostView->componentsMap());
    // Added before the early return below, so that a view without the panel or the level button
    // still gets its captions and its bar updated.
    addContextListener(PlayerModelEvent::EXPERIENCE_CHANGED,
                       bound(this, &MUILevelProgressController::onPlayerExperienceChanged));
    if (!scExperience || !btnLevel) {
        return;
    }
    scExperience->setVisible(false);
    // Only the tap goes through showExperience(), so a browser never registers the press listener
    // or the dismissable.
    if (Config::IS_BROWSER()) {
        btnLevel->onMouseOver().add(bound(this, &MUILevelProgressController::onBtnLevelMouseOver));
        btnLevel->onMouseOut().add(bound(this, &MUILevelProgressController::onBtnLevelMouseOut));
    } else {
        btnLevel->onTriggered().add(bound(this, &MUILevelProgressController::onBtnLevelTriggered));
    }
}

void MUILevelProgressController::init() {
    BaseViewController::init();
    // Fills the controls at once, since the event tells only of later changes. The handler doesn't
    // read its argument, so null will do.
    onPlayerExperienceChanged(nullptr);
}

void MUILevelProgressController::deinit() {
    hideExperience();
    BaseViewController::deinit();
}

void MUILevelProgressController::isblocked(bool blocked) {
    BaseViewController::isblocked(blocked);
    if (blocked) {
        hideExperience();
    }
}

// Reached only through the tap handler, which created() hooks when both the panel and the level
// button exist; that is why neither is tested here.
void MUILevelProgressController::showExperience() {
    scExperience->setVisible(true);
    const auto framework = _uiFactory->framework();
    framework->addDismissable(bound(this, &MUILevelProgressController::hideExperience));
    // Waiting a frame keeps the press that opened the panel from closing it.
    framework->uiTime()->nextFrame(bound(this, &MUILevelProgressController::closeAtNextPress));
}

// Undoes what showExperience() registers, by the same pairs of object and method. deinit() and
// isblocked() call it whether or not the panel is open, and also for views that lack the panel or
// the button, hence the test.
void MUILevelProgressController::hideExperience() {
    if (!scExperience || !btnLevel) {
        return;
    }
    scExperience->setVisible(false);
    const auto framework = _uiFactory->framework();
    framework->removeDismissable(bound(this, &MUILevelProgressController::hideExperience));
    framework->onMouseDown().remove(bound(this, &MUILevelProgressController::onPressWhileOpen));
}

void MUILevelProgressController::closeAtNextPress() {
    // The panel may have been closed during the frame of waiting. Listening all the same would
    // leave a press handler behind for a closed panel.
    if (scExperience->visible()) {
        _uiFactory->framework()->onMouseDown().addOnce(bound(this, &MUILevelProgressController::onPressWhileOpen));
    }
}

void MUILevelProgressController::onPressWhileOpen(double x, double y, bool) {
    // A press on the level button is left to its tap, which closes the panel.
    if (btnLevel->visible() && btnLevel->interaction()->hitTest({x, y})) {
        // addOnce() has spent the listener on this press, so it is put back a frame later. If the
        // tap has closed the panel by then, closeAtNextPress() finds it hidden and adds nothing.
        _uiFactory->framework()->uiTime()->nextFrame(bound(this, &MUILevelProgressController::closeAtNextPress));
        return;
    }
    hideExperience();
}

void MUILevelProgressController::onPlayerExperienceChanged(core::DispatcherEvent* event) {
    const std::string caption =
        StaticContext::getLocalization()->getString("HUD39") + " " + std::to_string(playerModel->getLevel());
    if (btnLevel) {
        btnLevel->setText(caption);
    }
    if (lblLevel) {
        lblLevel->setText(caption);
    }
    // Both fields are refreshed before updateExperience(), which works from them alone and doesn't
    // ask the model.
    _experience = playerModel->getExperience();
    _xpRange = playerModel->duzevaPlayer()->experienceToReachNextLevel();
    updateExperience();
}

void MUILevelProgressController::updateExperience() {
    if (pbarLevelProgress) {
        // The maximum goes first, so that the value is set against the range of the current level
        // and not that of the level before.
        pbarLevelProgress->setMax(_xpRange);
        pbarLevelProgress->setValue(_experience);
    }
    if (lblExperience) {
        // With 120 of 500 gathered, 380 are missing; with 510 of 500, the lower bound gives 0
        // instead of -10.
        const double missing = std::max(_xpRange - _experience, 0.0);
        _hostView->updateLocalizedProperty(lblExperience, "text", {core::NumberFormatUtil::toInteger(missing)});
    }
}

// Open, the panel stands over the station like a tapped tooltip: a press anywhere else and the back key close it too.
void MUILevelProgressController::onBtnLevelTriggered() {
    if (scExperience->visible()) {
        hideExperience();
    } else {
        showExperience();
    }
}

// Hovering needs only the visibility: the panel goes when the pointer leaves the button, so there
// is no press to wait for.
void MUILevelProgressController::onBtnLevelMouseOver() {
    scExperience->setVisible(true);
}

void MUILevelProgressController::onBtnLevelMouseOut() {
    scExperience->setVisible(false);
}

void MUILevelProgressMobileController::describe(ClassBuilder<MUILevelProgressMobileController>& c) {
    c.base<BaseViewController>()
        .inject(&MUILevelProgressMobileController::guiService)
        .component(&MUILevelProgressMobileController::btnLevel, "btnLevel")
        .extension(OptionalControls{{"btnLevel"}});
}

MUILevelProgressMobileController::MUILevelProgressMobileController(ui::View* hostView) : _hostView(hostView) {}

void MUILevelProgressMobileController::created() {
    BaseViewController::created();
    ui::ViewFactory::mapComponents(this, _hostView->componentsMap());
    // Before the level display binds the same button, so that a tap opens the dialog first.
    if (btnLevel) {
        btnLevel->onTriggered().add(bound(this, &MUILevelProgressMobileController::onOpenLevelInfo));
    }
    // The sub-controller maps the same view for itself, and so hooks its own handler on the button
    // next to the one above.
    _controller = addSubController(make<MUILevelProgressController>(_hostView));
}

void MUILevelProgressMobileController::onOpenLevelInfo() {
    guiService->showNewDialog(DialogId::LEVEL_INFO);
}

} // namespace duzeva::game
