/*
 * Keeps a font's entry in GFontManager in step with its id and its disposal.
 */
#include "zentile2d/text/GFont.h"

#include "zentile2d/proto/GPrototypeFactory.h"
#include "zentile2d/text/GFontManager.h"

namespace duzeva::zentile {

void GFont::describe(ClassBuilder<GFont>& c) {
    c.path("com.zentile2d.text.GFont");
}

void GFont::setId(const std::string& id) {
    // An empty id goes on even when it equals the present one, so that z2d_addFont reports it.
    if (id == z2d_id && !id.empty()) {
        return;
    }
    // Must run before the id changes, as the entry is found by the old one.
    GFontManager::z2d_removeFont(this);
    z2d_id = id;
    GFontManager::z2d_addFont(this);
}

void GFont::dispose() {
    GFontManager::z2d_removeFont(this);
}

Ref<GPrototype> GFont::getPrototype(GPrototype* prototype) {
    return GPrototypeFactory::z2d_getPrototype(prototype, this, "GFont");
}

void GFont::bindPrototype(GPrototype* prototype) {
    GPrototypeFactory::z2d_bindPrototype(this, prototype, "GFont");
}

} // namespace duzeva::zentile
