#pragma once

#include "ui/base/UIHitZone.h"

namespace duzeva::display {
class DisplayNode;
}

namespace duzeva::ui {

class UIControl;

/// Turns the pointer events of a control's display object into the hit zone's signals. Asking for any signal but the
/// wheel makes the object take the pointer.
class FlashHitZone final : public UIHitZone {
public:
    FlashHitZone(UIControl* target, UIFramework* framework);

    void dispose() override;

protected:
    void onConstructed() override;
    /// The wheel, too, comes from the display object, and not through the framework's wheel targets.
    void connect(SignalType type) override;

private:
    Ref<display::DisplayNode> _sprite;
};

} // namespace duzeva::ui
