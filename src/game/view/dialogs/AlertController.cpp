#include "game/view/dialogs/AlertController.h"

#include "core/context/IApplicationContext.h"
#include "game/definitions/IMaterialsCollection.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/AlertData.h"
#include "game/view/dialogs/NotEnoughResourcesAlertController.h"
#include "game/view/gui/OptionalControls.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/button/Button.h"
#include "ui/view/UIFactory.h"
#include "ui/view/View.h"
#include "ui/view/ViewFactory.h"

#include <cmath>

namespace duzeva::game::dialog {

ActionButtonHandler::ActionButtonHandler(ui::IHaveInteraction* button, std::string action)
    : _action(std::move(action)) {
    button->onTriggered().addOnce(bound(this, [this] { _onActionButton.dispatch(_action); }));
}

void AlertController::describe(ClassBuilder<AlertController>& c) {
    c.base<BaseViewController>()
        .path("duzeva.game.view.components.dialog.AlertController")
        .view(&AlertController::_view, "customAlert")
        .component(&AlertController::lblCaptionText, "lblCaptionText")
        .component(&AlertController::lblMessage, "lblMessage")
        .component(&AlertController::btnClose, "btnClose")
        .component(&AlertController::scButtons, "scButtons")
        .component(&AlertController::grpContent, "grpContent")
        .component(&AlertController::grpWindow, "grpWindow")
        .component(&AlertController::grpBody, "grpBody")
        .extension(OptionalControls{{"lblMessage", "grpWindow", "grpBody"}});
}

bool AlertController::cancelable() const {
    return _alertData && _alertData->cancelable();
}

void AlertController::init() {
    BaseViewController::init();
    _alertData = as<AlertData>(data());
    if (!_alertData) {
        return;
    }
    btnClose->setVisible(_alertData->showCloseButton);
    if (_alertData->showCloseButton) {
        btnClose->onTriggered().add(bound(this, &AlertController::onBtnClose));
    }
    lblCaptionText->setText(_alertData->title);
    if (lblMessage) {
        lblMessage->setVisible(true);
        lblMessage->setText(_alertData->message);
    }
    embedContent();
    fitWindow();

    if (_alertData->alertType == AlertData::INFO) {
        _view->setCurrentState("INFO");
    } else if (_alertData->alertType == AlertData::WARNING) {
        _view->setCurrentState("WARNING");
    } else {
        _view->changeStateToDefault();
    }
    layOutButtons();
}

void AlertController::embedContent() {
    // Commands cannot reach the view's content controllers, so an alert that carries missing materials but no content
    // of its own gets the list of them. Kept on the data, the same list comes back when the alert is on top again.
    if (!_alertData->contentController() && as<IMaterialsCollection>(_alertData->data())) {
        _alertData->setContentController(make<NotEnoughResourcesAlertController>());
    }
    if (_alertData->contentController() && !_contentController) {
        if (lblMessage) {
            lblMessage->setVisible(false);
        }
        _contentController = _alertData->contentController();
        context->injectInto(_contentController);
        ui::ViewFactory::createViewFor(_contentController, _uiFactory);
        _contentController->created();
        grpContent->addChild(_contentController->view());
        grpContent->setWidth(_contentController->view()->width());
        _contentController->setData(_alertData);
    }
    if (_contentController) {
        _contentController->init();
    }
}

// A content shorter than the body, as a list of two missing materials, closes the window up under it rather than
// leave the rest of the body empty; a message keeps the whole body, in whose middle it stands.
void AlertController::fitWindow() {
    if (!grpWindow || !grpBody) {
        return;
    }
    if (!_room) {
        _room = Room{.body = grpBody->height(),
                     .aboveButtons = scButtons->y() - (grpBody->y() + grpBody->height()),
                     .belowButtons = grpWindow->height() - (scButtons->y() + scButtons->height())};
    }
    const double body =
        _contentController ? std::min(_room->body, std::ceil(_contentController->view()->height())) : _room->body;
    grpBody->setHeight(body);
    grpContent->setHeight(body);
    scButtons->setY(grpBody->y() + body + _room->aboveButtons);
    grpWindow->setHeight(scButtons->y() + scButtons->height() + _room->belowButtons);
}

void AlertController::layOutButtons() {
    // The buttons of the last showing end with it; disposing one also takes it out of the row.
    for (const auto& button : _buttons) {
        button->dispose();
    }
    scButtons->removeChildren();
    _buttons.clear();
    _handlers.clear();
    const auto& actions = _alertData->actions;
    if (actions.empty()) {
        return;
    }
    const double rowWidth = scButtons->width();
    const double count = static_cast<double>(actions.size());
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const auto button = createButton(actions[i].style);
        button->setText(actions[i].text);
        // Named after its answer, so that a scripted player can find it.
        button->setId(actions[i].action);
        if (button->width() < button->textWidth() + BUTTON_TEXT_PADDING) {
            button->setWidth(button->textWidth() + BUTTON_TEXT_PADDING);
        }
        const auto handler = make<ActionButtonHandler>(button, actions[i].action);
        handler->onActionButton().addOnce(bound(this, &AlertController::onActionButton));
        scButtons->addChild(button);
        _buttons.push_back(button);
        _handlers.push_back(handler);

        // Each button places itself by its own width, so the row is even only when the buttons are alike.
        const double slot = button->width() + BUTTON_GAP;
        button->setX(std::trunc((rowWidth - std::trunc(slot * count)) * 0.5) + slot * static_cast<double>(i));
    }
}

Ref<ui::Button> AlertController::createButton(const std::string& style) {
    return cast<ui::Button>(_uiFactory->generateCustom("Button", style));
}

void AlertController::destroyContentController() {
    const Ref<IAlertContentController> content = _contentController;
    if (!content) {
        return;
    }
    _contentController = nullptr;
    grpContent->removeChild(content->view());
    content->deinit();
    content->destroy();
}

void AlertController::onActionButton(std::string action) {
    destroyContentController();
    answer(action);
}

void AlertController::onBtnClose() {
    destroyContentController();
    answer(ActionResponder::ACTION_CLOSE);
}

void AlertController::deinit() {
    destroyContentController();
    BaseViewController::deinit();
}

void AlertController::destroy() {
    for (const auto& button : _buttons) {
        button->dispose();
    }
    _buttons.clear();
    _handlers.clear();
    _alertData = nullptr;
    BaseViewController::destroy();
}

} // namespace duzeva::game::dialog
