/*
 * Shares the view handling of its subclasses: hands out the view's root, maps components onto the
 * controller, and sizes the root to the stage.
 */
#include "game/view/root/RootViewController.h"

#include "ui/base/IBaseControl.h"
#include "ui/view/View.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::game {

Ref<ui::IBaseControl> RootViewController::view() const {
    return _view->root();
}

void RootViewController::created() {
    ui::ViewFactory::mapComponents(this, _view->componentsMap());
}

void RootViewController::updateSize(double stageWidth, double stageHeight, double, bool stretchHeight) {
    view()->setWidth(stageWidth);
    // Otherwise the view keeps its own height.
    if (stretchHeight) {
        view()->setHeight(stageHeight);
    }
}

} // namespace duzeva::game
