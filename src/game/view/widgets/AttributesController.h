#pragma once

#include "runtime/Object.h"

namespace duzeva::ui {
class UIFactory;
} // namespace duzeva::ui

namespace duzeva::game {

class AttributeRendererFactory;
class BaseItemDTO;

/// Fills an item's attribute panel.
class IAttributesController : public virtual Object {
public:
    virtual void update(const BaseItemDTO* data) = 0;
};

/// The attribute panel of a reward: what the item is worth, row by row, by its kind. A building shows its passengers
/// and width, a flag its bonuses and life time, a locomotive its profit, power, slots, tax, experience and train
/// sets, a wagon its capacities and bonus; anything given more than once shows the amount last.
class AttributesController final : public IAttributesController {
public:
    AttributesController(ui::UIFactory* uiFactory, AttributeRendererFactory* rows);

    /// Gives the rows back to the pool; owners call it when they close and before they show another item.
    void clear();
    void update(const BaseItemDTO* data) override;

private:
    /// A captioned row with a material's small icon.
    void addLabelIconValue(const Value& value, const char* materialId, const char* label);
    void addBuilding(const BaseItemDTO* data);
    void addFlag(const BaseItemDTO* data);
    void addLocomotive(const BaseItemDTO* data);
    void addWagon(const BaseItemDTO* data);

    Ref<AttributeRendererFactory> _attributeRendererFactory;
    Ref<ui::UIFactory> _uiFactory;
};

} // namespace duzeva::game
