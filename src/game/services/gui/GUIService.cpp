/*
 * Passes UI requests on to a root controller and, while there is none, drops them or answers false
 * or null. The reference is put in by setRootUIController and taken out by destroy, so requests
 * before and after the root's life take the same empty path.
 */
#include "game/services/gui/GUIService.h"

#include "core/log/Logger.h"
#include "game/model/gui/DialogId.h"
#include "game/services/gui/IRootUIController.h"

namespace duzeva::game {

void GUIService::describe(ClassBuilder<GUIService>& c) {
    c.preDestroy(&GUIService::destroy);
}

GUIService::GUIService() : _logger(core::Logger::getLogger(classOf<GUIService>())) {}

void GUIService::setRootUIController(IRootUIController* controller) {
    _rootUIController = controller;
}

void GUIService::destroy() {
    // The local reference keeps the root alive through its own destroy. The member is already null
    // by then, so calls that come back into this service meanwhile are dropped, and a second
    // destroy does nothing.
    if (const Ref<IRootUIController> root = _rootUIController) {
        _rootUIController = nullptr;
        root->destroy();
    }
}

void GUIService::showViewScreen(const std::string& screenName, Ref<IViewData> data) {
    if (_rootUIController) {
        _rootUIController->showViewScreen(screenName, data);
    }
}

bool GUIService::hasScreen(const std::string& screenName) const {
    return _rootUIController && _rootUIController->hasScreen(screenName);
}

void GUIService::closeScreens() {
    if (_rootUIController) {
        _rootUIController->closeScreens();
    }
}

void GUIService::showPopupWindow(const std::string& popupId, Ref<IViewData> data) {
    if (_rootUIController) {
        _rootUIController->showPopup(popupId, data);
    }
}

// Callers must allow for null, which they get when there is no root.
Ref<ActionResponder> GUIService::showNewDialog(const std::string& dialogId, Ref<IViewData> data) {
    if (!_rootUIController) {
        return nullptr;
    }
    return _rootUIController->showDialog(dialogId, data);
}

Ref<ActionResponder> GUIService::showProgressModalDialog(Ref<IViewData> data) {
    if (!_rootUIController) {
        return nullptr;
    }
    // A repeated request gets the responder of the wait dialog already on top, and its own data is
    // not used.
    if (_rootUIController->getCurrentDialogControllerId() == DialogId::PROGRESS_MODAL) {
        _logger->warn("Progress modal is already opened!");
        return _rootUIController->getCurrentDialogResponder();
    }
    return _rootUIController->showDialog(DialogId::PROGRESS_MODAL, data);
}

bool GUIService::isStationShown() const {
    return _rootUIController && _rootUIController->isStationShown();
}

} // namespace duzeva::game
