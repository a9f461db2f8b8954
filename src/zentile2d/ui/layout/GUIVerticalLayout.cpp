/*
 * Lays out a column in two passes for each axis, with the results kept in the elements. The
 * calculate methods work upwards: children are measured first, and their sizes are combined into
 * the element's minimum and preferred size. The invalidate methods work downwards: the element's
 * final size and position give those of each child, which then passes them on. invalidateHeight
 * needs the minimum heights that calculateHeight stored, so measuring must come first.
 */
#include "zentile2d/ui/layout/GUIVerticalLayout.h"

#include "zentile2d/proto/GPrototypeFactory.h"
#include "zentile2d/ui/element/GUIElement.h"

#include <algorithm>

namespace duzeva::zentile {

void GUIVerticalLayout::describe(ClassBuilder<GUIVerticalLayout>& c) {
    c.base<GUILayout>()
        .path("com.zentile2d.ui.layout.GUIVerticalLayout")
        .extension(GPrototypeInfo{.name = "vertical"})
        .property("gap", &GUIVerticalLayout::gap, &GUIVerticalLayout::setGap)
        .property("useChildrenWidth", &GUIVerticalLayout::useChildrenWidth, &GUIVerticalLayout::setUseChildrenWidth)
        .property("skipLastGap", &GUIVerticalLayout::skipLastGap, &GUIVerticalLayout::setSkipLastGap);
}

void GUIVerticalLayout::calculateWidth(GUIElement* element) {
    double minWidth = 0;
    double preferredWidth = 0;
    element->forEachChild([&](GUIElement& child) {
        child.calculateWidth();
        minWidth = std::max(minWidth, child.z2d_minWidth);
        preferredWidth = std::max(preferredWidth, child.preferredWidth());
    });
    element->z2d_minWidth = minWidth;
    // Overwritten on each measurement: without the flag the preferred width becomes 0, whatever
    // the children prefer.
    element->setPreferredWidth(z2d_useChildrenWidth ? preferredWidth : 0);
}

void GUIVerticalLayout::invalidateWidth(GUIElement* element) {
    element->forEachChild([element](GUIElement& child) {
        child.z2d_worldLeft = element->z2d_worldLeft;
        child.z2d_finalWidth = element->z2d_finalWidth;
        child.z2d_worldRight = child.z2d_worldLeft + child.z2d_finalWidth;
        child.invalidateWidth();
    });
}

void GUIVerticalLayout::calculateHeight(GUIElement* element) {
    double minHeight = 0;
    double preferredHeight = 0;
    element->forEachChild([&](GUIElement& child) {
        child.calculateHeight();
        // Children of 10 and 20 with a gap of 5 give 40, or 35 with skipLastGap.
        minHeight += gapAfter(*element, child) + child.z2d_minHeight;
        preferredHeight += gapAfter(*element, child) + child.preferredHeight();
    });
    element->z2d_minHeight = minHeight;
    element->setPreferredHeight(preferredHeight);
}

void GUIVerticalLayout::invalidateHeight(GUIElement* element) {
    double spare = std::max(0.0, element->z2d_finalHeight - element->z2d_minHeight);
    double offset = 0;
    element->forEachChild([&](GUIElement& child) {
        // With a final height of 90, no gap and two children of minimum 30 and preferred 50, spare
        // is 30: the first gets 20, the second the remaining 10. The inner max keeps a preferred
        // height below the minimum from shrinking the child and adding to spare.
        const double extra = std::min(spare, std::max(0.0, child.preferredHeight() - child.z2d_minHeight));
        child.z2d_worldTop = element->z2d_worldTop + offset;
        child.z2d_worldBottom = child.z2d_worldTop + child.z2d_minHeight + extra;
        child.z2d_finalHeight = child.z2d_worldBottom - child.z2d_worldTop;
        spare -= extra;
        offset += child.z2d_finalHeight + gapAfter(*element, child);
        child.invalidateHeight();
    });
}

// Finds the last child by address, so the child must be one of the element's own. Measuring and
// placing both use this, which keeps their totals equal.
double GUIVerticalLayout::gapAfter(const GUIElement& element, const GUIElement& child) const {
    return z2d_skipLastGap && element.children().back().get() == &child ? 0 : z2d_gap;
}

Ref<GPrototype> GUIVerticalLayout::getPrototype(GPrototype* prototype) {
    return GUILayout::getPrototype(GPrototypeFactory::z2d_getPrototype(prototype, this, "vertical"));
}

void GUIVerticalLayout::bindPrototype(GPrototype* prototype) {
    GUILayout::bindPrototype(prototype);
    GPrototypeFactory::z2d_bindPrototype(this, prototype, "vertical");
}

} // namespace duzeva::zentile
