/*
 * Reads era levels, their multipliers and the timed overrides of those multipliers, and puts
 * together the display names. A level and its overrides build their id from era and level in the
 * same way, which is how an override can be matched to its level. The level takes its default
 * multipliers from its own row.
 */
#include "game/definitions/EraLevelDefinition.h"

#include "game/core/definitions/DefinitionParser.h"
#include "game/definitions/LocomotiveEraId.h"
#include "game/definitions/ValueNames.h"
#include "runtime/Exception.h"
#include "runtime/Text.h"

#include <fmt/format.h>

#include <array>
#include <iterator>

namespace duzeva::game {

void EraSettingDefinition::initBy(const DefinitionRow& row, const DefinitionParser& parser) {
    // The first four values stay as the table gives them, and the getters convert them: a load of
    // 150 becomes 1.5, while a local bonus of 25 is added to 100 and becomes 1.25.
    _loadPercentCargo = parser.getValueInt(row, "load_multiplier_cargo");
    _loadPercentPeople = parser.getValueInt(row, "load_multiplier_people");
    _localBonusCargo = parser.getValueInt(row, "local_click_bonus_cargo");
    _localBonusPeople = parser.getValueInt(row, "local_click_bonus_people");
    _itLoadMultiplierCargo = parser.getValueInt(row, "it_profit_multiplier_cargo");
    _itLoadMultiplierPeople = parser.getValueInt(row, "it_profit_multiplier_people");
    _itXpMultiplierCargo = parser.getValueInt(row, "it_xp_multiplier_cargo");
    _itXpMultiplierPeople = parser.getValueInt(row, "it_xp_multiplier_people");
}

void EraSettingOverrideDefinition::initBy(const DefinitionRow& row, const DefinitionParser& parser) {
    EraSettingDefinition::initBy(row, parser);
    _eraId = LocomotiveEraId::getFromString(text::orNull(parser.getValueString(row, ValueNames::ERA_ID)));
    _level = parser.getValueInt(row, ValueNames::LEVEL);
    // Needs the era and level set just above. It equals the id of the level that is overridden, so
    // era 82 at level 3 gives "82_3" in both records.
    _id = LocomotiveEraId::toEraLevelId(_eraId, _level);
    readTimeWindow(row, parser);
}

void EraLevelDefinition::initBy(const DefinitionRow& row, const DefinitionParser& parser) {
    _eraId = LocomotiveEraId::getFromString(text::orNull(parser.getValueString(row, ValueNames::ERA_ID)));
    _level = parser.getValueInt(row, ValueNames::LEVEL);
    _slotOccupation = parser.getValueInt(row, "slot_occupation");
    _chargeMaterialId = parser.getText(row, ValueNames::CHARGE_MATERIAL_ID);
    _id = LocomotiveEraId::toEraLevelId(_eraId, _level);
    _nameLocaKey = parser.getText(row, "name_loca_key");
    // The multipliers in this row are the default, for the times when no override applies.
    _setting.readDefault(ObjectType::ERA_SETTING_OVERRIDE, row, parser);
    if (const Value sounds = parser.getJSONObject(row, ValueNames::SOUND_CONFIG); !sounds.isNull()) {
        _soundConfig = SoundConfigData::initBy(sounds);
    }
}

std::string EraLevelDefinition::getLevelLocalizedNameStatic(int level) {
    // The position is the meaning: level 1 is index 0, "Common", and level 6 is index 5,
    // "Legendary". Levels 0 and 7 throw. A new tier goes at the end, and the range check follows
    // the array's size.
    static constexpr std::array NAMES{"Common", "Uncommon", "Grand", "Superb", "Epic", "Legendary"};
    if (level < 1 || level > std::ssize(NAMES)) {
        throw Exception(fmt::format("Unknown era level: {}", level));
    }
    return NAMES[static_cast<std::size_t>(level - 1)];
}

// Parsing accepts any level, so a row with an unknown one throws only here, when its name is asked
// for.
std::string EraLevelDefinition::getLevelLocalizedName() const {
    return getLevelLocalizedNameStatic(_level);
}

std::string EraLevelDefinition::getEraLocalizedName(ILocalization* localization) const {
    return LocomotiveEraId::getLocalizedName(_eraId, localization);
}

std::string EraLevelDefinition::getLocalizedName(ILocalization* localization) const {
    return getLevelLocalizedName() + " " + getEraLocalizedName(localization);
}

} // namespace duzeva::game
