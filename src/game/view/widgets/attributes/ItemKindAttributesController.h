#pragma once

#include "game/view/widgets/IAttributesController.h"

namespace duzeva::ui {
class UIFactory;
} // namespace duzeva::ui

namespace duzeva::game {

class AttributeRendererFactory;

/// An attribute panel whose rows depend on the kind of item: a building, a flag, a locomotive or a wagon. Each
/// subclass says which rows each kind gets; other kinds get none.
class ItemKindAttributesController : public IAttributesController {
public:
    /// Gives the rows back to the pool; owners call it when they close and before they show another item.
    void clear();

protected:
    ItemKindAttributesController(ui::UIFactory* uiFactory, AttributeRendererFactory* rows);

    /// Clears the rows, then adds those of the item's kind. False when there is no item to show.
    bool showRowsOfKind(const BaseItemDTO* data);

    virtual void addBuilding(const BaseItemDTO* data) = 0;
    virtual void addFlag(const BaseItemDTO* data) = 0;
    virtual void addLocomotive(const BaseItemDTO* data) = 0;
    virtual void addWagon(const BaseItemDTO* data) = 0;

    Ref<ui::UIFactory> _uiFactory;
    Ref<AttributeRendererFactory> _attributeRendererFactory;
};

} // namespace duzeva::game
