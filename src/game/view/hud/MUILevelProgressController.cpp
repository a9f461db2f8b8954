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
#include "ui/control/button/Button.h"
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
    addContextListener(PlayerModelEvent::EXPERIENCE_CHANGED,
                       bound(this, &MUILevelProgressController::onPlayerExperienceChanged));
    if (!scExperience || !btnLevel) {
        return;
    }
    scExperience->setVisible(false);
    if (Config::IS_BROWSER()) {
        btnLevel->onMouseOver().add(bound(this, &MUILevelProgressController::onBtnLevelMouseOver));
        btnLevel->onMouseOut().add(bound(this, &MUILevelProgressController::onBtnLevelMouseOut));
    } else {
        btnLevel->onTriggered().add(bound(this, &MUILevelProgressController::onBtnLevelTriggered));
    }
}

void MUILevelProgressController::init() {
    BaseViewController::init();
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

void MUILevelProgressController::hideExperience() {
    if (scExperience && btnLevel) {
        scExperience->setVisible(false);
    }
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
    _experience = playerModel->getExperience();
    _xpRange = playerModel->duzevaPlayer()->experienceToReachNextLevel();
    updateExperience();
}

void MUILevelProgressController::updateExperience() {
    if (pbarLevelProgress) {
        pbarLevelProgress->setMax(_xpRange);
        pbarLevelProgress->setValue(_experience);
    }
    if (lblExperience) {
        const double missing = std::max(_xpRange - _experience, 0.0);
        _hostView->updateLocalizedProperty(lblExperience, "text", {core::NumberFormatUtil::toInteger(missing)});
    }
}

void MUILevelProgressController::onBtnLevelTriggered() {
    scExperience->setVisible(!scExperience->visible());
}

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
    _controller = addSubController(make<MUILevelProgressController>(_hostView));
}

void MUILevelProgressMobileController::onOpenLevelInfo() {
    guiService->showNewDialog(DialogId::LEVEL_INFO);
}

} // namespace duzeva::game
