/*
 * Draws a spine centred in the element's bounds. An origin subscribes to the global update and
 * advances the spine; clones hold the same spine and only draw it.
 */
#include "zentile2d/ui/skin/GUISpineSkin.h"

#include "zentile2d/Zentile2D.h"
#include "zentile2d/proto/GPrototypeFactory.h"
#include "zentile2d/spine/GSpine.h"

namespace duzeva::zentile {

void GUISpineSkin::describe(ClassBuilder<GUISpineSkin>& c) {
    c.base<GUISkin>().path("com.zentile2d.ui.skin.GUISpineSkin");
}

GUISpineSkin::GUISpineSkin(const std::string& id, GSpine* spine, GUISpineSkin* origin)
    : GUISkin(id, origin), spine(spine) {
    // A clone must not subscribe: the spine is shared, so an origin with two subscribed clones
    // would advance it three times per update.
    if (!origin) {
        Zentile2D::getInstance()->onUpdate.add(bound(this, &GUISpineSkin::update_handler));
    }
}

void GUISpineSkin::update_handler(double deltaTime) {
    if (spine) {
        spine->update(deltaTime);
    }
}

bool GUISpineSkin::render(double left, double top, double right, double bottom, double, double, double, double) {
    if (spine) {
        // Bounds from 100 to 300 give the centre 200. The scale stays 1, so the element's size
        // does not affect the drawing.
        spine->render(left + (right - left) / 2, top + (bottom - top) / 2, 1, 1, alpha);
    }
    return true;
}

Ref<GUISkin> GUISpineSkin::clone() {
    // A clone of a clone gets the same origin, not the clone it was copied from.
    const auto copy = make<GUISpineSkin>("", spine, as<GUISpineSkin>(originOrSelf()));
    copyColorTo(*copy);
    return copy;
}

void GUISpineSkin::dispose() {
    Zentile2D::getInstance()->onUpdate.remove(bound(this, &GUISpineSkin::update_handler));
    GUISkin::dispose();
}

Ref<GPrototype> GUISpineSkin::getPrototype(GPrototype* prototype) {
    return GUISkin::getPrototype(GPrototypeFactory::z2d_getPrototype(prototype, this, "GUISpineSkin"));
}

void GUISpineSkin::bindPrototype(GPrototype* prototype) {
    GUISkin::bindPrototype(prototype);
    GPrototypeFactory::z2d_bindPrototype(this, prototype, "GUISpineSkin");
}

} // namespace duzeva::zentile
