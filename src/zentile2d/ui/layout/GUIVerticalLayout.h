#pragma once

#include "zentile2d/ui/layout/GUILayout.h"

namespace duzeva::zentile {

/// Stacks the children, each as wide as the element. Spare room goes to the earlier ones first, each up to its
/// preferred height.
class GUIVerticalLayout : public GUILayout {
public:
    static void describe(ClassBuilder<GUIVerticalLayout>& c);

    GUIVerticalLayout() { type = GUILayoutType::VERTICAL; }

    void calculateWidth(GUIElement* element) override;
    void invalidateWidth(GUIElement* element) override;
    void calculateHeight(GUIElement* element) override;
    void invalidateHeight(GUIElement* element) override;

    Ref<GPrototype> getPrototype(GPrototype* prototype = nullptr) override;
    void bindPrototype(GPrototype* prototype) override;

    /// After each child.
    double gap = 0;
    /// The element prefers the largest width that a child prefers.
    bool useChildrenWidth = false;
    bool skipLastGap = false;

private:
    double gapAfter(const GUIElement& element, const GUIElement& child) const;
};

} // namespace duzeva::zentile
