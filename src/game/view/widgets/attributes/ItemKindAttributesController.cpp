/*
 * Chooses the rows for an item by the object type of its definition and hands the item to the
 * matching virtual method of the subclass. The rows are cleared before the item is checked, so a
 * null item or one without a definition leaves an empty panel.
 */
#include "game/view/widgets/attributes/ItemKindAttributesController.h"

#include "game/core/ObjectType.h"
#include "game/core/definitions/Definition.h"
#include "game/model/items/BaseItemDTO.h"
#include "game/view/widgets/AttributeRendererFactory.h"
#include "ui/view/UIFactory.h"

namespace duzeva::game {

ItemKindAttributesController::ItemKindAttributesController(ui::UIFactory* uiFactory, AttributeRendererFactory* rows)
    : _uiFactory(uiFactory), _attributeRendererFactory(rows) {}

void ItemKindAttributesController::clear() {
    _attributeRendererFactory->clear();
}

bool ItemKindAttributesController::showRowsOfKind(const BaseItemDTO* data) {
    clear();
    if (!data || !data->definition()) {
        return false;
    }
    const std::string& type = data->definition()->objectTypeId();
    if (type == ObjectType::BUILDING) {
        addBuilding(data);
    } else if (type == ObjectType::FLAG) {
        addFlag(data);
    } else if (type == ObjectType::LOCOMOTIVE) {
        addLocomotive(data);
    } else if (type == ObjectType::WAGON) {
        addWagon(data);
    }
    // True means that there was an item, not that rows were added: a type outside the four kinds
    // also ends here.
    return true;
}

} // namespace duzeva::game
