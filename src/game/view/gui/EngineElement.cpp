/*
 * Checks both the control's class and its framework before asking for the element, so a null
 * control gives null too, as dynamic_cast passes null through.
 */
#include "game/view/gui/EngineElement.h"

#include "ui/base/UIControl.h"
#include "ui/zentile/ZentileFramework.h"
#include "ui/zentile/ZentileUIControl.h"
#include "zentile2d/ui/element/GUIElement.h"

namespace duzeva::game {

Ref<zentile::GUIElement> engineElementOf(const ui::IBaseControl* control) {
    const auto* built = dynamic_cast<const ui::UIControl*>(control);
    if (!built || !as<ui::ZentileFramework>(built->framework())) {
        return nullptr;
    }
    return ui::elementOf(control);
}

} // namespace duzeva::game
