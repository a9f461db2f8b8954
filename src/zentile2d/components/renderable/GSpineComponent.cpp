/*
 * Connects a `GSpine` to the component system. The engine's `onUpdate` signal moves the animation
 * on, independently of drawing, while `render` places it at the node. Until `setup` has made the
 * spine, updating and drawing do nothing.
 */
#include "zentile2d/components/renderable/GSpineComponent.h"

#include "zentile2d/Zentile2D.h"
#include "zentile2d/input/GMouseInput.h"
#include "zentile2d/node/GNode.h"
#include "zentile2d/proto/GPrototypeFactory.h"
#include "zentile2d/spine/GSpine.h"

namespace duzeva::zentile {

void GSpineComponent::describe(ClassBuilder<GSpineComponent>& c) {
    c.base<GComponent>()
        .path("com.zentile2d.components.renderable.GSpineComponent")
        .property("alpha", &GSpineComponent::alpha)
        .flags(GPrototypeExtras::NOT_IN_PROTOTYPE);
}

void GSpineComponent::init() {
    // The subscription lasts until `onDispose`, so updates arrive whether or not the spine is set
    // up or the node is drawn.
    Zentile2D::getInstance()->onUpdate.add(bound(this, &GSpineComponent::update));
}

void GSpineComponent::setup(std::string_view atlas, GTexture* texture, std::string_view defaultAnimation) {
    _spine = make<GSpine>(atlas, texture, defaultAnimation);
}

void GSpineComponent::update(double deltaTime) {
    if (_spine && autoUpdate) {
        _spine->update(deltaTime);
    }
}

void GSpineComponent::render(GCamera*, bool) {
    if (_spine) {
        const GNode& at = *node();
        // `autoUpdate` is handed on as well, so the spine knows when drawing that its updates are
        // paused.
        _spine->render(at.z2d_worldX, at.z2d_worldY, at.z2d_worldScaleX, at.z2d_worldScaleY, alpha, autoUpdate);
    }
}

std::optional<GRectangle> GSpineComponent::getBounds() {
    // Spans -60 to 40 across and -60 to 0 down, relative to the node.
    return GRectangle{-60, -60, 100, 60};
}

bool GSpineComponent::hitTest(double x, double y) {
    // A box of 60 by 70 around the node's x, edges included. It doesn't depend on `setup`, so a
    // component without a spine can be hit too.
    return x >= -30 && x <= 30 && y >= -66.5 && y <= 3.5;
}

void GSpineComponent::captureMouseInput(GMouseInput* input) {
    input->captured = input->captured || hitTest(input->localX, input->localY);
}

void GSpineComponent::onDispose() {
    // Matches the `add` in `init` by an equal callback, and comes before the spine is disposed, so
    // no update reaches a disposed spine.
    Zentile2D::getInstance()->onUpdate.remove(bound(this, &GSpineComponent::update));
    if (_spine) {
        _spine->dispose();
    }
}

Ref<GPrototype> GSpineComponent::getPrototype(GPrototype* prototype) {
    return GComponent::getPrototype(GPrototypeFactory::z2d_getPrototype(prototype, this, "GSpineComponent"));
}

void GSpineComponent::bindPrototype(GPrototype* prototype) {
    GComponent::bindPrototype(prototype);
    GPrototypeFactory::z2d_bindPrototype(this, prototype, "GSpineComponent");
}

} // namespace duzeva::zentile
