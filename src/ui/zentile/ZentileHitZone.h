#pragma once

#include "ui/base/UIHitZone.h"

namespace duzeva::zentile {
class GUIElement;
}

namespace duzeva::ui {

/// Turns the pointer events of a control's element into the hit zone's signals.
class ZentileHitZone final : public UIHitZone {
public:
    ZentileHitZone(UIControl* target, UIFramework* framework);

    bool clickable() const { return isConnected(TRIGGERED) || isConnected(DOWN) || isConnected(UP); }
    void dispose() override;

protected:
    void onConstructed() override;
    void connect(SignalType type) override;

private:
    void onZentileOver();
    void uncount();

    Ref<zentile::GUIElement> _element;
    /// Whether the zone is in the framework's count of buttons under the pointer.
    bool _buttonOn = false;
};

} // namespace duzeva::ui
