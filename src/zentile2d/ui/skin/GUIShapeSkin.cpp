/*
 * Draws a polygon straight to the context, outside the deferred batching of the base class. Its
 * clones hold the same texture and the same vertex and uv lists as the origin, but have their own
 * colour, blend mode and rotation.
 */
#include "zentile2d/ui/skin/GUIShapeSkin.h"

#include "zentile2d/Zentile2D.h"
#include "zentile2d/context/IGContext.h"
#include "zentile2d/proto/GPrototypeFactory.h"
#include "zentile2d/textures/GTexture.h"

namespace duzeva::zentile {

void GUIShapeSkin::describe(ClassBuilder<GUIShapeSkin>& c) {
    c.base<GUISkin>().path("com.zentile2d.ui.skin.GUIShapeSkin");
}

GUIShapeSkin::GUIShapeSkin(const std::string& id, GTexture* texture, List<double>* vertices, List<double>* uvs,
                           GUIShapeSkin* origin)
    : GUISkin(id, origin), texture(texture), z2d_vertices(vertices), z2d_uvs(uvs) {}

bool GUIShapeSkin::render(double left, double top, double, double, double, double, double, double) {
    // The base render is not called, so this skin never waits in the queue and is drawn in call
    // order. If the texture or a list is null nothing is drawn, yet the result is still true.
    if (texture && z2d_vertices && z2d_uvs) {
        IGContext& context = *Zentile2D::getInstance()->getContext();
        context.drawPoly(texture, blendMode, z2d_vertices->items(), z2d_uvs->items(), left, top, 1, 1, rotation, red,
                         green, blue, alpha);
    }
    return true;
}

Ref<GUISkin> GUIShapeSkin::clone() {
    // Passing originOrSelf makes a clone of a clone a sibling under the same origin.
    const auto copy = make<GUIShapeSkin>("", texture, z2d_vertices, z2d_uvs, as<GUIShapeSkin>(originOrSelf()));
    copyColorTo(*copy);
    copy->blendMode = blendMode;
    copy->rotation = rotation;
    return copy;
}

Ref<GPrototype> GUIShapeSkin::getPrototype(GPrototype* prototype) {
    return GUISkin::getPrototype(GPrototypeFactory::z2d_getPrototype(prototype, this, "GUIShapeSkin"));
}

void GUIShapeSkin::bindPrototype(GPrototype* prototype) {
    GUISkin::bindPrototype(prototype);
    GPrototypeFactory::z2d_bindPrototype(this, prototype, "GUIShapeSkin");
}

} // namespace duzeva::zentile
