/*
 * Turns an item into a column of attribute rows, with one method for each kind of item that has
 * rows of its own. `update` goes through `showRowsOfKind` first and adds the amount after it. The
 * methods append through the shared row factory, so the order of the calls is the order on screen.
 * Figures come mostly from the item's definition, and from the item itself where it holds its own.
 */
#include "game/view/widgets/AttributesController.h"

#include "core/util/NumberFormatUtil.h"
#include "game/core/ObjectType.h"
#include "game/core/util/TimeFormatUtil.h"
#include "game/definitions/BuildingDefinition.h"
#include "game/definitions/EraLevelDefinition.h"
#include "game/definitions/FlagDefinition.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/WagonDefinition.h"
#include "game/model/items/BuildingItemDTO.h"
#include "game/model/items/LocoItemDTO.h"
#include "game/model/items/WagonItemDTO.h"
#include "game/view/gui/UITextureSkinFactory.h"
#include "game/view/widgets/AttributeRendererFactory.h"
#include "game/view/widgets/AttributeRendererId.h"
#include "game/view/widgets/attributes/AttributeRowFormats.h"
#include "ui/view/UIFactory.h"

namespace duzeva::game {

using namespace AttributeRowFormats;

AttributesController::AttributesController(ui::UIFactory* uiFactory, AttributeRendererFactory* rows)
    : ItemKindAttributesController(uiFactory, rows) {}

void AttributesController::update(const BaseItemDTO* data) {
    // False ends the update, so such an item gets no amount row either.
    if (!showRowsOfKind(data)) {
        return;
    }
    // The amount is a text, and an empty one means that there is nothing to show. Created last,
    // its row stands below the others.
    if (!data->amount().empty()) {
        _attributeRendererFactory->create(AttributeRendererId::ATT_GENERIC, std::vector<Value>{data->amount()});
    }
}

void AttributesController::addLabelIconValue(const Value& value, const char* materialId, const char* label) {
    _attributeRendererFactory->create(AttributeRendererId::ATT_GENERIC_LABEL_ICON_VALUE, std::vector<Value>{value})
        ->setIcon(smallIcon(materialId))
        .setLabel(text(label));
}

// A building with a special ability shows its grid size and the ability's text, and no passengers.
// Any other building shows passengers first and grid size second.
void AttributesController::addBuilding(const BaseItemDTO* data) {
    const auto building = as<BuildingItemDTO>(data);
    if (!building) {
        return;
    }
    if (building->hasSpecialAbility()) {
        addLabelIconValue(building->gridSize(), "grid", "TTST14");
        // The item already holds the text in the player's language.
        _attributeRendererFactory->create(AttributeRendererId::BUILDING_SECIAL_TEXT,
                                          std::vector<Value>{building->specialAbilityLocDesc()});
        return;
    }
    // The definition gives the base rate; whether the building is the player's own goes along to
    // the formatter.
    const int perHour = cast<BuildingDefinition>(data->definition())->generatingPeoplePerHour();
    addLabelIconValue(passengersPerHour(perHour, data->isPlayers()), "passengers_plus", "TTST15");
    addLabelIconValue(building->gridSize(), "grid", "TTST14");
}

void AttributesController::addFlag(const BaseItemDTO* data) {
    const auto flag = cast<FlagDefinition>(data->definition());
    addLabelIconValue(percent(flag->capacityIncrease()), "flag_limit", "SW43");
    addLabelIconValue(percent(flag->incomeIncrease()), "flag_income", "SW42");
    addLabelIconValue(TimeFormatUtil::formatFlagLifeTime(flag->lifeTime()), "flag_duration", "SW44");
}

void AttributesController::addLocomotive(const BaseItemDTO* data) {
    addLocomotiveRows(*_attributeRendererFactory, _uiFactory, data, true);
}

void AttributesController::addWagon(const BaseItemDTO* data) {
    const auto wagon = cast<WagonDefinition>(data->definition());
    // Null when the data is not a wagon item. The rows then rest on the definition alone, and the
    // train sets are left out.
    const auto item = as<WagonItemDTO>(data);
    // Returns the row without icon or caption, because the cargo branch takes its icon from
    // another source than the rest.
    const auto labelled = [&](const Value& value) {
        return _attributeRendererFactory->create(AttributeRendererId::ATT_GENERIC_LABEL_ICON_VALUE,
                                                 std::vector<Value>{value});
    };
    const std::string& type = wagon->wagonType();
    // Each figure gets a row only when it is above 0: with 40 people, no post and a bonus of 10,
    // the panel shows a people row and a bonus row. The two capacity rows use the model without a
    // caption.
    if (type == "passenger_and_mail") {
        if (wagon->capacityPeople() > 0) {
            _attributeRendererFactory
                ->create(AttributeRendererId::ATT_GENERIC_ICON_VALUE, std::vector<Value>{wagon->capacityPeople()})
                ->setIcon(smallIcon("3"));
        }
        if (wagon->capacityPost() > 0) {
            _attributeRendererFactory
                ->create(AttributeRendererId::ATT_GENERIC_ICON_VALUE, std::vector<Value>{wagon->capacityPost()})
                ->setIcon(smallIcon("4"));
        }
        // The item's own figure goes before the definition's, and either one is shown as a
        // percentage.
        const int bonus = item ? item->capacity() : wagon->bonusPct();
        if (bonus > 0) {
            labelled(percent(bonus))->setIcon(smallIcon("1")).setLabel(text("SW19"));
        }
    } else if (type == "cargo") {
        // Unlike the bonus above, this row is made even when the bonus is 0, since it also tells
        // which material the wagon carries.
        const auto row = labelled(percent(wagon->bonusPct()));
        row->setLabel(text("SW12"));
        // The icon depends on the wagon's material, so it is loaded into the finished row through
        // the UI factory.
        loadMaterialIcon(*row, _uiFactory, wagon->materialId());
    } else if (type == "xp") {
        labelled(percent(wagon->bonusPct()))->setIcon(smallIcon("xp")).setLabel(text("SW19"));
    }
    // A wagon type that matches no branch still gets this far and can show its train sets.
    if (!item) {
        return;
    }
    // One row for each set. The count comes from the localized names and the text from
    // `getSetLabel`, so both must follow the same index.
    for (int i = 0; i < static_cast<int>(item->trainSetNamesLocalized().size()); ++i) {
        _attributeRendererFactory->create(AttributeRendererId::ATT_GENERIC, std::vector<Value>{item->getSetLabel(i)});
    }
}

} // namespace duzeva::game
