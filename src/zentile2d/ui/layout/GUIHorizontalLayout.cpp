/*
 * Lays children out in a row from left to right in two passes. `calculateWidth` and
 * `calculateHeight` measure the children first and sum or compare their sizes into the element's
 * own; `invalidateWidth` then shares out the element's final width and descends into each child
 * once it is placed. Measuring must come first, because placing relies on the minimum widths it
 * leaves behind.
 */
#include "zentile2d/ui/layout/GUIHorizontalLayout.h"

#include "zentile2d/proto/GPrototypeFactory.h"
#include "zentile2d/ui/element/GUIElement.h"

#include <algorithm>

namespace duzeva::zentile {

void GUIHorizontalLayout::describe(ClassBuilder<GUIHorizontalLayout>& c) {
    c.base<GUILayout>()
        .path("com.zentile2d.ui.layout.GUIHorizontalLayout")
        .extension(GPrototypeInfo{.name = "horizontal"})
        .property("gap", &GUIHorizontalLayout::gap, &GUIHorizontalLayout::setGap)
        .property("useChildrenHeight", &GUIHorizontalLayout::useChildrenHeight,
                  &GUIHorizontalLayout::setUseChildrenHeight)
        .property("skipLastGap", &GUIHorizontalLayout::skipLastGap, &GUIHorizontalLayout::setSkipLastGap);
}

// With minimums of 50 and 30, preferred widths of 80 and 60, a gap of 10 and the last gap skipped,
// the element gets a minimum of 90 and a preferred width of 150.
void GUIHorizontalLayout::calculateWidth(GUIElement* element) {
    double minWidth = 0;
    double preferredWidth = 0;
    element->forEachChild([&](GUIElement& child) {
        child.calculateWidth();
        minWidth += gapAfter(*element, child) + child.z2d_minWidth;
        preferredWidth += gapAfter(*element, child) + std::max(child.z2d_minWidth, child.preferredWidth());
    });
    element->z2d_minWidth = minWidth;
    element->setPreferredWidth(preferredWidth);
}

// Width beyond the minimum goes to the earlier children first, each up to its preferred width. In
// the example above with a final width of 110, 20 is spare: the first child gets 70, the second
// keeps 30 and starts at 80. Below the minimum, children keep their minimum widths and run past
// the right edge.
void GUIHorizontalLayout::invalidateWidth(GUIElement* element) {
    double spare = std::max(0.0, element->z2d_finalWidth - element->z2d_minWidth);
    double offset = 0;
    element->forEachChild([&](GUIElement& child) {
        const double extra = std::min(spare, std::max(0.0, child.preferredWidth() - child.z2d_minWidth));
        child.z2d_worldLeft = element->z2d_worldLeft + offset;
        child.z2d_worldRight = child.z2d_worldLeft + child.z2d_minWidth + extra;
        child.z2d_finalWidth = child.z2d_worldRight - child.z2d_worldLeft;
        spare -= extra;
        offset += child.z2d_finalWidth + gapAfter(*element, child);
        child.invalidateWidth();
    });
}

// The tallest child decides. Without `useChildrenHeight` the preferred height is 0, while the
// minimum still counts.
void GUIHorizontalLayout::calculateHeight(GUIElement* element) {
    double minHeight = 0;
    double preferredHeight = 0;
    element->forEachChild([&](GUIElement& child) {
        child.calculateHeight();
        minHeight = std::max(minHeight, child.z2d_minHeight);
        preferredHeight = std::max(preferredHeight, child.preferredHeight());
    });
    element->z2d_minHeight = minHeight;
    element->setPreferredHeight(z2d_useChildrenHeight ? preferredHeight : 0);
}

// Sets no top or bottom here; the row leaves vertical placing to the children.
void GUIHorizontalLayout::invalidateHeight(GUIElement* element) {
    element->forEachChild([](GUIElement& child) { child.invalidateHeight(); });
}

// Needs at least one child, which holds when called from inside `forEachChild`. Three children
// with a gap of 10 take 20 in gaps when the last is skipped, and 30 otherwise.
double GUIHorizontalLayout::gapAfter(const GUIElement& element, const GUIElement& child) const {
    return z2d_skipLastGap && element.children().back().get() == &child ? 0 : z2d_gap;
}

Ref<GPrototype> GUIHorizontalLayout::getPrototype(GPrototype* prototype) {
    return GUILayout::getPrototype(GPrototypeFactory::z2d_getPrototype(prototype, this, "horizontal"));
}

// The shared settings are bound first, then the row's own from the same prototype.
void GUIHorizontalLayout::bindPrototype(GPrototype* prototype) {
    GUILayout::bindPrototype(prototype);
    GPrototypeFactory::z2d_bindPrototype(this, prototype, "horizontal");
}

} // namespace duzeva::zentile
