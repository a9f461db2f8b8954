#pragma once

#include "game/view/widgets/attributes/ItemKindAttributesController.h"

namespace duzeva::game {

/// The attribute panel of a reward: what the item is worth, row by row, by its kind. A building shows its passengers
/// and width, a flag its bonuses and life time, a locomotive its profit, power, slots, tax, experience and train
/// sets, a wagon its capacities and bonus; anything given more than once shows the amount last.
class AttributesController final : public ItemKindAttributesController {
public:
    AttributesController(ui::UIFactory* uiFactory, AttributeRendererFactory* rows);

    void update(const BaseItemDTO* data) override;

private:
    /// A captioned row with a material's small icon.
    void addLabelIconValue(const Value& value, const char* materialId, const char* label);
    void addBuilding(const BaseItemDTO* data) override;
    void addFlag(const BaseItemDTO* data) override;
    void addLocomotive(const BaseItemDTO* data) override;
    void addWagon(const BaseItemDTO* data) override;
};

} // namespace duzeva::game
