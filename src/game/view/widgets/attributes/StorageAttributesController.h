#pragma once

#include "game/view/widgets/AttributesController.h"

namespace duzeva::ui {
class UIFactory;
} // namespace duzeva::ui

namespace duzeva::game {

class AttributeRendererFactory;
class IAttributeRenderer;

/// The attribute rows of an item that the player holds: what a building earns, a flag's bonuses, what a locomotive
/// pulls and costs to send, what a wagon holds. Other kinds of item show none.
class StorageAttributesController final : public IAttributesController {
public:
    StorageAttributesController(ui::UIFactory* uiFactory, AttributeRendererFactory* attributeRendererFactory,
                                bool showSets);

    void clear();
    void update(const BaseItemDTO* data) override;

private:
    void addBuilding(const BaseItemDTO* data);
    void addFlag(const BaseItemDTO* data);
    void addLocomotive(const BaseItemDTO* data);
    void addWagon(const BaseItemDTO* data);
    IAttributeRenderer& row(const char* rendererId, const Value& value);
    IAttributeRenderer& labelled(const Value& value, const std::string& icon, const char* label);

    Ref<ui::UIFactory> _uiFactory;
    Ref<AttributeRendererFactory> _attributeRendererFactory;
    bool _showSets;
};

} // namespace duzeva::game
