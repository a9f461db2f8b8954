#include "game/app/login/GUIStateController.h"

#include "game/app/login/LoginGuiLoader.h"
#include "game/view/base/BaseContext.h"
#include "game/view/root/UIFactoryLoader.h"
#include "game/view/widgets/ScreenPicture.h"
#include "host/FrameLoop.h"
#include "ui/base/UIFramework.h"
#include "ui/stage/INativeStage.h"
#include "ui/util/UIUtils.h"
#include "ui/view/UIFactory.h"
#include "ui/view/View.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::game {

GUIStateController::GUIStateController(const std::string& viewName)
    : _factory(LoginGuiLoader::uiFactory()), _view(_factory->generateView(viewName)) {}

void GUIStateController::mapComponents() {
    ui::ViewFactory::mapComponents(this, _view->componentsMap());
}

void GUIStateController::leaveOn(ui::IHaveInteraction* button, const char* action) {
    button->onTriggered().add(bound(this, [this, action] { _action.dispatch(action); }));
}

void GUIStateController::enterState() {
    init();
    controllerInit();
}

void GUIStateController::exitState() {
    controllerExit();
}

void GUIStateController::dispose() {
    if (_isShown) {
        exitState();
    }
    _view->dispose();
    clearMembersLater();
    LoginState::dispose();
}

void GUIStateController::controllerInit() {
    // The player has a screen to look at, and the desktop goes back to the display's pace.
    host::setLoading(false);
    _isShown = true;
    _factory->framework()->addChildAt(_view->root(), UIFactoryLoader::ON_TOP);
    if (BaseContext::instance()->isProgressShown()) {
        BaseContext::instance()->hideProgress();
    }
    ui::NativeStageWrapper::instance()->onResize.add(bound(this, &GUIStateController::onNativeStageResize));
    onNativeStageResize();
}

void GUIStateController::controllerExit() {
    _isShown = false;
    ui::NativeStageWrapper::instance()->onResize.remove(bound(this, &GUIStateController::onNativeStageResize));
    _factory->framework()->removeChild(_view->root());
}

void GUIStateController::onNativeStageResize() {
    // As high as the screen too, as the loading screen before it: a window squarer than 16:9 is taller in units than
    // the view's own 720, and left a black band below it.
    const int width = ui::UIUtils::getUIWidth(_factory->framework());
    const int height = ui::UIUtils::getUIHeight(_factory->framework());
    _view->root()->setWidth(width);
    _view->root()->setHeight(height);
    if (const auto picture = as<ui::IBaseControl>(_view->componentsMap().get("imgBackground"))) {
        coverScreenWithPicture(*picture, width, height);
    }
}

} // namespace duzeva::game
