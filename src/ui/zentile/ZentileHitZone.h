#pragma once

#include "ui/base/UIHitZone.h"

namespace duzeva::zentile {
class GUIElement;
}

namespace duzeva::ui {

class UIControl;

/// Turns the pointer events of a control's element into the hit zone's signals.
class ZentileHitZone final : public UIHitZone {
public:
    ZentileHitZone(UIControl* target, UIFramework* framework);

    void dispose() override;

protected:
    void onConstructed() override;
    void connect(SignalType type) override;

private:
    Ref<zentile::GUIElement> _element;
};

} // namespace duzeva::ui
