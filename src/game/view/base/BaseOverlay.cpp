#include "game/view/base/BaseOverlay.h"

#include "game/view/base/BaseContext.h"
#include "game/view/widgets/ScreenPicture.h"
#include "ui/view/UIFactory.h"
#include "ui/view/View.h"

namespace duzeva::game {

BaseOverlay::BaseOverlay(const std::string& viewName) : _view(BaseContext::uiFactory()->generateView(viewName)) {}

Ref<ui::IBaseControl> BaseOverlay::view() const {
    return _view->root();
}

void BaseOverlay::resize(int width, int height) {
    // As high as the screen too: a window squarer than 16:9 is taller in units than the views' own 720, where the
    // alert's shade left a band below it undimmed and its window stood above the middle.
    view()->setWidth(width);
    view()->setHeight(height);
}

void BaseOverlay::destroy() {
    _view->dispose();
    unbindAll();
}

WarningController::WarningController() : BaseOverlay("warning"), lblText(_view->component<ui::IHaveText>("lblText")) {}

void BaseProgressController::resize(int width, int height) {
    BaseOverlay::resize(width, height);
    coverScreenWithPicture(*_view->component<ui::IBaseControl>("imgBackground"), width, height);
}

BaseProgressController::BaseProgressController()
    : BaseOverlay("loadingBar"),
      pbLoading(_view->component<ui::IHaveProgress>("pbLoading")),
      grpContent(_view->component<ui::Group>("grpContent")) {
    pbLoading->setMax(1);
    pbLoading->setValue(0);
}

} // namespace duzeva::game
