#pragma once

#include "runtime/Object.h"

namespace duzeva::ui {
class Group;
class ICanHaveChildren;
class UIFactory;
} // namespace duzeva::ui

namespace duzeva::game {

class ProfitTooltipController;

/// A pool of the bubbles that show profits in the station.
class IProfitTooltipService : public virtual Object {
public:
    /// Drops the idle tooltips, and makes `precacheCount` new ones.
    virtual void init(ui::UIFactory* uiFactory, ui::Group* layer, int precacheCount) = 0;

    /// Shows or hides the layer.
    virtual void setVisible(bool value) = 0;

    /// Hands out a tooltip on top of `parent`, or of the layer. It is the caller's until it closes.
    virtual Ref<ProfitTooltipController> getFromPoolOrCreate(ui::ICanHaveChildren* parent = nullptr) = 0;
    virtual void returnToPool(ProfitTooltipController* tooltip) = 0;
};

} // namespace duzeva::game
