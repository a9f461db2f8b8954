/*
 * Gives the control an empty display group as its node and describes the properties that views may
 * set, so that views with skeleton controls can use this class.
 */
#include "ui/displaylist/FlashSpineUIControl.h"

#include "display/DisplayGroup.h"
#include "ui/zentile/SpineBoneBinding.h"

namespace duzeva::ui {

FlashSpineUIControl::FlashSpineUIControl(UIFramework* framework) : FlashUIControl(framework) {
    setNode(make<display::DisplayGroup>());
}

void FlashSpineUIControl::describe(ClassBuilder<FlashSpineUIControl>& c) {
    using Spine = FlashSpineUIControl;
    // Properties without a getter are write-only, as their values are not kept.
    c.base<UIControl>()
        .writeOnly("triggerButton", &Spine::setTriggerButton)
        .writeOnly("json", &Spine::setJson)
        .property("bindings", &Spine::bindings, &Spine::setBindings)
        .typed("Array<SpineBoneBinding>")
        .property("animation", &Spine::animation, &Spine::setAnimation)
        .writeOnly("playOnStart", &Spine::setPlayOnStart);
}

} // namespace duzeva::ui
