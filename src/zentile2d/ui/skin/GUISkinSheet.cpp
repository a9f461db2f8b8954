/*
 * Converts between a list of skins and one prototype that holds a child prototype per skin.
 * getPrototype fills the default child group from the list; bindPrototype creates an instance of
 * each child in that group and keeps those that are skins.
 */
#include "zentile2d/ui/skin/GUISkinSheet.h"

#include "zentile2d/proto/GPrototypeFactory.h"
#include "zentile2d/ui/skin/GUISkin.h"

namespace duzeva::zentile {

namespace {

constexpr const char* PROTOTYPE_NAME = "skinSheet";
constexpr const char* ALL_CHILDREN = "*";

} // namespace

void GUISkinSheet::describe(ClassBuilder<GUISkinSheet>& c) {
    c.path("com.zentile2d.ui.skin.GUISkinSheet")
        .extension(GPrototypeInfo{.name = PROTOTYPE_NAME, .defaultChildGroup = ALL_CHILDREN});
}

Ref<GPrototype> GUISkinSheet::getPrototype(GPrototype* prototype) {
    const auto filled = GPrototypeFactory::z2d_getPrototype(prototype, this, PROTOTYPE_NAME);
    for (const auto& skin : z2d_skins) {
        filled->addChild(skin->getPrototype(), ALL_CHILDREN);
    }
    return filled;
}

void GUISkinSheet::bindPrototype(GPrototype* prototype) {
    GPrototypeFactory::z2d_bindPrototype(this, prototype, PROTOTYPE_NAME);
    // Skins are appended, so binding a sheet of two skins twice leaves four.
    for (const auto& child : prototype->getGroup(ALL_CHILDREN)) {
        if (const auto skin = as<GUISkin>(GPrototypeFactory::createInstance(child))) {
            z2d_skins.push_back(skin);
        }
    }
}

} // namespace duzeva::zentile
