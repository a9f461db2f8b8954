/*
 * Adds the wagon's own columns to those of a train part and answers filter queries about them.
 * `getFilterData` handles the wagon's filter names itself and hands other names to the train part.
 * What the wagon carries is not a column: `peopleType` derives it from the two capacities, and
 * `carriedMaterials` combines that with the wagon type and material.
 */
#include "game/definitions/WagonDefinition.h"

#include "game/core/MaterialId.h"
#include "game/core/definitions/DefinitionParser.h"
#include "game/definitions/ValueNames.h"
#include "game/definitions/WagonType.h"
#include "runtime/Number.h"
#include "runtime/Text.h"

#include <fmt/format.h>

namespace duzeva::game {

void WagonDefinition::initBy(const DefinitionRow& row, const DefinitionParser& parser) {
    TrainPartDefinition::initBy(row, parser);
    _bonusPct = parser.getValueInt(row, ValueNames::BONUS_PCT);
    _clickXP = parser.getValueInt(row, ValueNames::CLICK_XP);
    _isTail = parser.getValueBoolean(row, "is_tail");
    // Wagon type, material and fullness type are kept as pointers to shared texts, as the era is
    // in the base class.
    _wagonType =
        &SharedTexts::of(WagonType::getFromString(text::orNull(parser.getValueString(row, ValueNames::WAGON_TYPE))));
    _materialId = &SharedTexts::of(parser.getText(row, "material_id"));
    _capacityPeople = parser.getValueInt(row, ValueNames::CAPACITY_PEOPLE);
    _capacityPost = parser.getValueInt(row, ValueNames::CAPACITY_POST);
    _xpFullnessType = &SharedTexts::of(parser.getText(row, ValueNames::XP_FULLNESS_TYPE));
    _totalBonus = parser.getValueInt(row, ValueNames::CY_ORDERING_TOTAL_BONUS);
    _themeId = parser.getValueString(row, ValueNames::THEME_ID);
}

Value WagonDefinition::getFilterData(const std::string& name) const {
    if (name == "theme_id") {
        return _themeId;
    }
    if (name == "material_id") {
        // A wagon without a material gives an empty `Value`, so a filter can tell it from one that
        // names a material.
        return materialId().empty() ? Value() : Value(materialId());
    }
    if (name == "wagon_type") {
        return wagonType();
    }
    if (name == "people_type") {
        return peopleType();
    }
    if (name == "is_xp") {
        return wagonType() == WagonType::XP ? 1 : 0;
    }
    if (name == "materials") {
        return carriedMaterials();
    }
    // The train part answers `is_sellable` and `era_id` and passes the rest further up.
    return TrainPartDefinition::getFilterData(name);
}

std::string WagonDefinition::toString() const {
    return fmt::format("[WagonDefinition id:{} bonusPct:{} clickXP:{} sellPrice:{} width:{} wagonType:{} materialId:{} "
                       "capacityPeople:{} capacityPost:{}]",
                       id(), _bonusPct, _clickXP, numberToText(sellPrice()), width(), wagonType(), materialId(),
                       _capacityPeople, _capacityPost);
}

// Looks at the capacities alone, whatever the wagon type: 40 people and 10 post give `TYPE_BOTH`,
// 40 and 0 give `TYPE_PEOPLE`, and 0 and 0 give nothing.
std::optional<std::string> WagonDefinition::peopleType() const {
    if (_capacityPeople > 0) {
        return _capacityPost > 0 ? TYPE_BOTH : TYPE_PEOPLE;
    }
    if (_capacityPost > 0) {
        return TYPE_MAIL;
    }
    return std::nullopt;
}

Value WagonDefinition::carriedMaterials() const {
    // Cargo is settled first, so a cargo wagon lists just its own material and its capacities play
    // no part.
    if (wagonType() == WagonType::CARGO) {
        return Value::list({materialId()});
    }
    // An XP wagon stops here even if it has capacity. Past this point at least one capacity is
    // above zero, so the list below never stays empty.
    if (wagonType() == WagonType::XP || !peopleType()) {
        return {};
    }
    Value materials = Value::list();
    if (_capacityPeople > 0) {
        // People come before post, so a wagon for both gives a list of two in that order.
        materials.push(MaterialId::PEOPLE);
    }
    if (_capacityPost > 0) {
        materials.push(MaterialId::POST);
    }
    return materials;
}

} // namespace duzeva::game
