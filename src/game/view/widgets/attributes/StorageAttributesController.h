#pragma once

#include "game/view/widgets/attributes/ItemKindAttributesController.h"

namespace duzeva::game {

class AttributeRendererFactory;
class IAttributeRenderer;

/// The attribute rows of an item that the player holds: what a building earns, a flag's bonuses, what a locomotive
/// pulls and costs to send, what a wagon holds. Other kinds of item show none.
class StorageAttributesController final : public ItemKindAttributesController {
public:
    StorageAttributesController(ui::UIFactory* uiFactory, AttributeRendererFactory* attributeRendererFactory,
                                bool showSets);

    void update(const BaseItemDTO* data) override;

private:
    void addBuilding(const BaseItemDTO* data) override;
    void addFlag(const BaseItemDTO* data) override;
    void addLocomotive(const BaseItemDTO* data) override;
    void addWagon(const BaseItemDTO* data) override;
    IAttributeRenderer& row(const char* rendererId, const Value& value);
    IAttributeRenderer& labelled(const Value& value, const std::string& icon, const char* label);

    bool _showSets;
};

} // namespace duzeva::game
