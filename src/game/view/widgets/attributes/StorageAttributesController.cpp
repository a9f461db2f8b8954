/*
 * Fills the rows for a building, flag, locomotive or wagon, with the base class clearing the old
 * ones and choosing the add method. It sets no states and adds no rows for purchase experience or
 * an ownership limit. Several bonuses are read from the item and not from its definition, so the
 * two sources must not be swapped. The choice made at construction decides whether locomotives and
 * wagons also list their train sets.
 */
#include "game/view/widgets/attributes/StorageAttributesController.h"

#include "core/util/NumberFormatUtil.h"
#include "game/core/ObjectType.h"
#include "game/core/util/TimeFormatUtil.h"
#include "game/definitions/BuildingDefinition.h"
#include "game/definitions/EraLevelDefinition.h"
#include "game/definitions/FlagDefinition.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/WagonDefinition.h"
#include "game/model/items/BuildingItemDTO.h"
#include "game/model/items/FlagItemDTO.h"
#include "game/model/items/LocoItemDTO.h"
#include "game/model/items/WagonItemDTO.h"
#include "game/view/gui/UITextureSkinFactory.h"
#include "game/view/widgets/AttributeRendererFactory.h"
#include "game/view/widgets/AttributeRendererId.h"
#include "game/view/widgets/IAttributeRenderer.h"
#include "game/view/widgets/attributes/AttributeRowFormats.h"
#include "ui/view/UIFactory.h"

namespace duzeva::game {

using namespace AttributeRowFormats;

StorageAttributesController::StorageAttributesController(ui::UIFactory* uiFactory,
                                                         AttributeRendererFactory* attributeRendererFactory,
                                                         bool showSets)
    : ItemKindAttributesController(uiFactory, attributeRendererFactory), _showSets(showSets) {}

void StorageAttributesController::update(const BaseItemDTO* data) {
    // The result can be ignored: when there is no item to show, the rows have already been
    // cleared.
    showRowsOfKind(data);
}

IAttributeRenderer& StorageAttributesController::row(const char* rendererId, const Value& value) {
    return *_attributeRendererFactory->create(rendererId, std::vector<Value>{value});
}

IAttributeRenderer& StorageAttributesController::labelled(const Value& value, const std::string& icon,
                                                          const char* label) {
    auto& made = row(AttributeRendererId::ATT_GENERIC_LABEL_ICON_VALUE, value);
    // The icon is set in every case here, so a row whose icon comes from loadMaterialIcon is made
    // with row() instead.
    made.setIcon(icon).setLabel(text(label));
    return made;
}

void StorageAttributesController::addBuilding(const BaseItemDTO* data) {
    const auto building = cast<BuildingItemDTO>(data);
    const auto definition = cast<BuildingDefinition>(data->definition());
    // With a special ability the size and the description replace the income row, so the method
    // returns before it.
    if (definition->hasSpecialAbility()) {
        labelled(std::to_string(building->gridSize()), smallIcon("grid"), "TTST14");
        row(AttributeRendererId::BUILDING_SECIAL_TEXT, building->specialAbilityLocDesc());
        return;
    }
    // A building without an owner, such as a timed reward, is the player's like everywhere else; only another's
    // building earns the reduced share.
    labelled(passengersPerHour(definition->generatingPeoplePerHour(), data->isPlayers()), smallIcon("passengers_plus"),
             "TTST15");
    labelled(std::to_string(building->gridSize()), smallIcon("grid"), "TTST14");
}

void StorageAttributesController::addFlag(const BaseItemDTO* data) {
    const auto item = cast<FlagItemDTO>(data);
    const auto flag = cast<FlagDefinition>(data->definition());
    labelled(percent(flag->capacityIncrease()), smallIcon("flag_limit"), "SW43");
    // The income boost comes from the item, while the capacity increase and the life time come
    // from the definition.
    labelled(percent(item->peopleBoostPct()), smallIcon("flag_income"), "SW42");
    labelled(TimeFormatUtil::formatFlagLifeTime(flag->lifeTime()), smallIcon("flag_duration"), "SW44");
    // A limit of 0 means there is nothing to count against, so the row is left out. With 1 of 3 in
    // use it reads "1 / 3".
    if (data->isPlayers() && data->stationsFlagsLimit() != 0) {
        row(AttributeRendererId::FLAGS, pair(data->stationsFlagsLimitCount(), data->stationsFlagsLimit()));
    }
}

void StorageAttributesController::addLocomotive(const BaseItemDTO* data) {
    // Tier backgrounds, the order of the rows and the handling of items that are not a LocoItemDTO
    // all lie in the shared function.
    addLocomotiveRows(*_attributeRendererFactory, _uiFactory, data, _showSets);
}

void StorageAttributesController::addWagon(const BaseItemDTO* data) {
    const auto item = cast<WagonItemDTO>(data);
    const auto wagon = cast<WagonDefinition>(data->definition());
    const std::string& type = wagon->wagonType();
    if (type == "xp") {
        // The percentage is the item's capacity, taken as it is, so a zero is shown too.
        labelled(percent(item->capacity()), smallIcon("xp"), "SW19");
    } else if (type == "passenger_and_mail") {
        const int people = wagon->capacityPeople();
        const int post = wagon->capacityPost();
        // Remembers whether the wagon holds anything, since the bonus row further down makes sense
        // only beside a capacity row.
        bool added = true;
        if (people >= 1 && post >= 1) {
            row(AttributeRendererId::WAGON_PASS_MAIL_NUM, std::to_string(people))
                .setAdditionalAttributes({{Value(std::to_string(post))}});
        } else if (post > 0) {
            row(AttributeRendererId::ATT_GENERIC_ICON_VALUE, std::to_string(post)).setIcon(smallIcon("4"));
        } else if (people > 0) {
            row(AttributeRendererId::ATT_GENERIC_ICON_VALUE, std::to_string(people)).setIcon(smallIcon("3"));
        } else {
            added = false;
        }
        // A wagon with neither people nor post gets no bonus row, whatever the item's capacity is.
        if (added && item->capacity() > 0) {
            labelled(percent(item->capacity()), smallIcon("1"), "SW19");
        }
    } else if (type == "cargo") {
        // A capacity below 1 gives an empty value, yet the row is still made to carry the label
        // and the icon of the material.
        auto& cargo = row(AttributeRendererId::ATT_GENERIC_LABEL_ICON_VALUE,
                          item->capacity() < 1 ? std::string() : percent(item->capacity()));
        cargo.setLabel(text("SW12"));
        loadMaterialIcon(cargo, _uiFactory, wagon->materialId());
    }
    // Both conditions must hold: the panel was built to show sets and the item belongs to one.
    // This applies to every wagon type, also one that got no rows above.
    if (_showSets && item->hasTrainSet()) {
        for (int i = 0; i < static_cast<int>(item->trainSetNamesLocalized().size()); ++i) {
            // A missing label becomes empty text, so there is one row for each name in the list.
            row(AttributeRendererId::ATT_GENERIC, item->getSetLabel(i).value_or(""));
        }
    }
}

} // namespace duzeva::game
