/*
 * Carries a layout's shared `type` to and from prototypes under the name "layout"; a derived
 * layout calls these methods for that part and handles its own settings under its own name.
 */
#include "zentile2d/ui/layout/GUILayout.h"

#include "zentile2d/proto/GPrototypeFactory.h"

namespace duzeva::zentile {

void GUILayout::describe(ClassBuilder<GUILayout>& c) {
    c.path("com.zentile2d.ui.layout.GUILayout")
        .extension(GPrototypeInfo{.name = "layout"})
        .property("type", &GUILayout::type, &GUILayout::setType);
}

Ref<GPrototype> GUILayout::getPrototype(GPrototype* prototype) {
    return GPrototypeFactory::z2d_getPrototype(prototype, this, "layout");
}

void GUILayout::bindPrototype(GPrototype* prototype) {
    GPrototypeFactory::z2d_bindPrototype(this, prototype, "layout");
}

} // namespace duzeva::zentile
