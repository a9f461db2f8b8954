#include "zentile2d/components/renderable/ui/GUI.h"

#include "zentile2d/Zentile2D.h"
#include "zentile2d/context/IGContext.h"
#include "zentile2d/node/GNode.h"
#include "zentile2d/proto/GPrototypeFactory.h"
#include "zentile2d/ui/element/GUIElement.h"
#include "zentile2d/ui/skin/GUISkin.h"

namespace duzeva::zentile {

void GUI::describe(ClassBuilder<GUI>& c) {
    c.base<GComponent>().path("com.zentile2d.components.renderable.ui.GUI");
}

void GUI::init() {
    root = make<GUIElement>();
    root->z2d_gui = this;
    root->setRoot(root);
    root->mouseEnabled = false;
    root->name = "root";
    const GRectangle& stage = Zentile2D::getInstance()->getContext()->getStageViewRect();
    setBounds({0, 0, stage.width, stage.height});
}

void GUI::setBounds(const GRectangle& bounds) {
    z2d_bounds = bounds;
    invalidate();
}

void GUI::invalidate() {
    const double offsetX = useNodePosition ? node()->z2d_worldX : 0;
    const double offsetY = useNodePosition ? node()->z2d_worldY : 0;
    root->z2d_worldLeft = z2d_bounds.left() + offsetX;
    root->z2d_worldRight = z2d_bounds.right() + offsetX;
    root->z2d_worldTop = z2d_bounds.top() + offsetY;
    root->z2d_worldBottom = z2d_bounds.bottom() + offsetY;
    root->z2d_finalWidth = root->z2d_worldRight - root->z2d_worldLeft;
    root->z2d_finalHeight = root->z2d_worldBottom - root->z2d_worldTop;

    root->calculateWidth();
    root->invalidateWidth();
    root->calculateHeight();
    root->invalidateHeight();
}

void GUI::render(GCamera*, bool) {
    invalidate();
    root->render(1, 1, 1, 1);
    GUISkin::flushBatch();
}

void GUI::captureMouseInput(GMouseInput* input) {
    root->captureMouseInput(input);
}

Ref<GPrototype> GUI::getPrototype(GPrototype* prototype) {
    return GComponent::getPrototype(GPrototypeFactory::z2d_getPrototype(prototype, this, "GUI"));
}

void GUI::bindPrototype(GPrototype* prototype) {
    GComponent::bindPrototype(prototype);
    GPrototypeFactory::z2d_bindPrototype(this, prototype, "GUI");
}

} // namespace duzeva::zentile
