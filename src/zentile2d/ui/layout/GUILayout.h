#pragma once

#include "zentile2d/proto/IGPrototypable.h"

#include <span>
#include <string_view>

namespace duzeva::zentile {

class GUIElement;

/// Only VERTICAL keeps the children from placing themselves vertically.
enum class GUILayoutType { VERTICAL, HORIZONTAL, GRID_VERTICAL, GRID_HORIZONTAL };

inline std::span<const std::string_view> enumNames(GUILayoutType) {
    static constexpr std::string_view NAMES[] = {"VERTICAL", "HORIZONTAL", "GRID_VERTICAL", "GRID_HORIZONTAL"};
    return NAMES;
}

/// Measures and places the children of any element that has it. This base leaves them as they are.
class GUILayout : public IGPrototypable {
public:
    static void describe(ClassBuilder<GUILayout>& c);

    virtual bool isCalculatingWidth() const { return true; }
    virtual void calculateWidth(GUIElement*) {}
    virtual void invalidateWidth(GUIElement*) {}
    virtual void calculateHeight(GUIElement*) {}
    virtual void invalidateHeight(GUIElement*) {}
    bool isVerticalLayout() const { return z2d_type == GUILayoutType::VERTICAL; }

    Ref<GPrototype> getPrototype(GPrototype* prototype = nullptr) override;
    void bindPrototype(GPrototype* prototype) override;

    GUILayoutType type() const { return z2d_type; }
    void setType(GUILayoutType value) { change(z2d_type, value); }

    /// Counts the changes of any layout's settings. A layout may be shared and knows none of its elements, so a GUI
    /// that sees the count move lays out its whole tree.
    static inline unsigned z2d_changeCount = 0;

protected:
    template <class T>
    void change(T& setting, T value) {
        if (setting != value) {
            setting = value;
            ++z2d_changeCount;
        }
    }

private:
    GUILayoutType z2d_type = GUILayoutType::HORIZONTAL;
};

} // namespace duzeva::zentile
