/*
 * Describes an element's properties by name and carries them to and from prototypes.
 * `getPrototype` writes the described properties, the batch priority and, recursively, the
 * children; `bindPrototype` reads them back in that order and creates the children from their
 * prototypes. States reach the element by the same kind of data: `setState` applies a named state
 * from `z2d_prototypeStates` and passes the name down the tree. Binding and applying a state both
 * call `noteDrawChange` themselves.
 */
#include "zentile2d/ui/element/GUIElement.h"

#include "runtime/Text.h"
#include "zentile2d/proto/GPrototypeFactory.h"
#include "zentile2d/proto/GPrototypeStates.h"
#include "zentile2d/textures/GTextureManager.h"
#include "zentile2d/ui/skin/GUISkin.h"

namespace duzeva::zentile {

namespace {

// The key that `getPrototype` writes and `bindPrototype` looks up, apart from the described
// properties.
constexpr const char* BATCH_PRIORITY = "batchPriority";

/// The registered textures of a text like "@first,@second".
std::vector<Ref<GTexture>> texturesOf(const std::string& references) {
    std::vector<Ref<GTexture>> textures;
    for (const std::string& reference : text::split(references, ",")) {
        // The first character is dropped unchecked, as a reference is taken to begin with `@`. A
        // name with no registered texture is left out: "@a,@b,@c" with `b` unknown gives the
        // textures of `a` and `c`, in that order.
        if (const auto texture = GTextureManager::getTexture(text::utf16Substring(reference, 1))) {
            textures.push_back(texture);
        }
    }
    return textures;
}

} // namespace

// Properties listed with a setter are written through it; those listed with just a field, such as
// `mouseEnabled`, are written directly, so nothing else hears of the change.
void GUIElement::describe(ClassBuilder<GUIElement>& c) {
    c.path("com.zentile2d.ui.element.GUIElement")
        .extension(GPrototypeInfo{.name = PROTOTYPE_NAME, .defaultChildGroup = PROTOTYPE_DEFAULT_CHILD_GROUP})
        .constructor<GUISkin*>()
        .property("alpha", &GUIElement::getAlpha, &GUIElement::setAlpha)
        .property("expand", &GUIElement::expand, &GUIElement::setExpand)
        .property("flushBatch", &GUIElement::flushBatch, &GUIElement::setFlushBatch)
        .property("mouseChildren", &GUIElement::mouseChildren)
        .property("mouseEnabled", &GUIElement::mouseEnabled)
        .property("mousePaddingBottom", &GUIElement::mousePaddingBottom, &GUIElement::setMousePaddingBottom)
        .property("mousePaddingLeft", &GUIElement::mousePaddingLeft, &GUIElement::setMousePaddingLeft)
        .property("mousePaddingRight", &GUIElement::mousePaddingRight, &GUIElement::setMousePaddingRight)
        .property("mousePaddingTop", &GUIElement::mousePaddingTop, &GUIElement::setMousePaddingTop)
        .property("name", &GUIElement::name)
        .property("useMask", &GUIElement::useMask, &GUIElement::setUseMask)
        .property("useWorldAlpha", &GUIElement::useWorldAlpha, &GUIElement::setUseWorldAlpha)
        .property("useWorldColor", &GUIElement::useWorldColor, &GUIElement::setUseWorldColor);

    // Through the setters, so that a tween's every step stamps what the tree draws.
    c.property("red", &GUIElement::getRed, &GUIElement::setRed).flags(GPrototypeExtras::NOT_IN_PROTOTYPE);
    c.property("green", &GUIElement::getGreen, &GUIElement::setGreen).flags(GPrototypeExtras::NOT_IN_PROTOTYPE);
    c.property("blue", &GUIElement::getBlue, &GUIElement::setBlue).flags(GPrototypeExtras::NOT_IN_PROTOTYPE);
    // Through the setters, so that a tween's every step marks the element for layout.
    c.property("anchorX", &GUIElement::anchorX, &GUIElement::setAnchorX).flags(GPrototypeExtras::NOT_IN_PROTOTYPE);
    c.property("anchorY", &GUIElement::anchorY, &GUIElement::setAnchorY).flags(GPrototypeExtras::NOT_IN_PROTOTYPE);
    // On an element laid out by `GUIHorizontalLayout`, the next measuring overwrites both
    // preferred sizes.
    c.property("preferredWidth", &GUIElement::preferredWidth, &GUIElement::setPreferredWidth)
        .flags(GPrototypeExtras::NOT_IN_PROTOTYPE);
    c.property("preferredHeight", &GUIElement::preferredHeight, &GUIElement::setPreferredHeight)
        .flags(GPrototypeExtras::NOT_IN_PROTOTYPE);
}

bool GUIElement::hasState(std::string_view state) const {
    return z2d_prototypeStates && z2d_prototypeStates->hasState(state);
}

// Children change before `onStateChanged` fires, so a listener finds the whole subtree already in
// the new state. The signal fires even when this element has no such state or is already in it.
void GUIElement::setState(const std::string& state) {
    setPrototypeState(state);
    forEachChild([&state](GUIElement& child) { child.setState(state); });
    onStateChanged.dispatch(state);
}

// `z2d_currentState` moves on only when `applyState` succeeds, so a state the element lacks leaves
// the current one in force and stamps nothing.
void GUIElement::setPrototypeState(const std::string& state) {
    if (state != z2d_currentState && z2d_prototypeStates && z2d_prototypeStates->applyState(this, state)) {
        z2d_currentState = state;
        // A state sets the described fields straight.
        noteDrawChange();
    }
}

// Holds just the described properties, without the batch priority and the children that
// `getPrototype` adds.
Ref<GPrototype> GUIElement::getPrototypeDefault(GPrototype* prototype) {
    return GPrototypeFactory::z2d_getPrototype(prototype, this, PROTOTYPE_NAME);
}

Ref<GPrototype> GUIElement::getPrototype(GPrototype* prototype) {
    const auto filled = getPrototypeDefault(prototype);
    std::vector<std::string> references;
    // A missing priority and an empty one both become an empty text, which `bindPrototype` reads
    // back as no priority. Textures `a` and `b` become "@a,@b".
    for (const auto& texture : batchPriority.value_or(std::vector<Ref<GTexture>>())) {
        references.push_back("@" + texture->z2d_id);
    }
    filled->createPrototypeProperty(BATCH_PRIORITY, "String", GPrototypeExtras::IGNORE_AUTO_BIND,
                                    text::join(references, ","));
    forEachChild([&](GUIElement& child) { filled->addChild(child.getPrototype(), PROTOTYPE_DEFAULT_CHILD_GROUP); });
    return filled;
}

void GUIElement::bindPrototype(GPrototype* prototype) {
    GPrototypeFactory::z2d_bindPrototype(this, prototype, PROTOTYPE_NAME);
    noteDrawChange();
    // A prototype without this property leaves the priority as it was, while one with an empty
    // text clears it.
    if (const auto priority = prototype->getProperty(BATCH_PRIORITY)) {
        const auto references = fromValue<std::string>(priority->value);
        batchPriority.reset();
        if (!references.empty()) {
            // A priority turns `flushBatch` on whatever the prototype said of it, so this has to
            // come after the described properties are bound.
            flushBatch = true;
            batchPriority = texturesOf(references);
        }
    }
    // With this flag the child prototypes are left for other code to bind; creating them here as
    // well would add them twice.
    if (z2d_useCustomChildPrototypeBinding) {
        return;
    }
    for (const auto& childPrototype : prototype->getGroup(PROTOTYPE_DEFAULT_CHILD_GROUP)) {
        // An instance that is not a `GUIElement` is passed over.
        if (const auto child = as<GUIElement>(GPrototypeFactory::createInstance(childPrototype))) {
            addChild(child);
        }
    }
}

} // namespace duzeva::zentile
