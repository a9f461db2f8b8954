#pragma once

#include "ui/displaylist/FlashUIControl.h"

namespace duzeva::ui {

class IHaveInteraction;
class SpineBoneBinding;

/// The skeleton control of the display-list backend: it takes what views give skeleton controls and plays nothing.
/// Its display object is an empty group that only takes its place, size and opacity.
class FlashSpineUIControl final : public FlashUIControl {
public:
    explicit FlashSpineUIControl(UIFramework* framework);

    static void describe(ClassBuilder<FlashSpineUIControl>& c);

    void setTriggerButton(IHaveInteraction*) {}
    void setJson(const std::string&) {}
    /// Always empty.
    std::string animation() const { return {}; }
    void setAnimation(const std::string&) {}
    void setPlayOnStart(bool) {}
    /// Always none.
    std::vector<Ref<SpineBoneBinding>> bindings() const { return {}; }
    void setBindings(const std::vector<Ref<SpineBoneBinding>>&) {}
    void play(const std::string&) {}
    /// Always none: nothing plays, so nothing finishes.
    Ref<Object> onAnimationFinished() const { return nullptr; }
};

} // namespace duzeva::ui
