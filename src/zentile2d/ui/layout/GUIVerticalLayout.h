#pragma once

#include "zentile2d/ui/layout/GUILayout.h"

namespace duzeva::zentile {

/// Stacks the children, each as wide as the element. Spare room goes to the earlier ones first, each up to its
/// preferred height.
class GUIVerticalLayout : public GUILayout {
public:
    static void describe(ClassBuilder<GUIVerticalLayout>& c);

    GUIVerticalLayout() { setType(GUILayoutType::VERTICAL); }

    void calculateWidth(GUIElement* element) override;
    void invalidateWidth(GUIElement* element) override;
    void calculateHeight(GUIElement* element) override;
    void invalidateHeight(GUIElement* element) override;

    Ref<GPrototype> getPrototype(GPrototype* prototype = nullptr) override;
    void bindPrototype(GPrototype* prototype) override;

    /// After each child.
    double gap() const { return z2d_gap; }
    /// The element prefers the largest width that a child prefers.
    bool useChildrenWidth() const { return z2d_useChildrenWidth; }
    bool skipLastGap() const { return z2d_skipLastGap; }
    void setGap(double value) { change(z2d_gap, value); }
    void setUseChildrenWidth(bool value) { change(z2d_useChildrenWidth, value); }
    void setSkipLastGap(bool value) { change(z2d_skipLastGap, value); }

private:
    double z2d_gap = 0;
    bool z2d_useChildrenWidth = false;
    bool z2d_skipLastGap = false;

    double gapAfter(const GUIElement& element, const GUIElement& child) const;
};

} // namespace duzeva::zentile
