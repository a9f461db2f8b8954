/*
 * Reads an extension with all its levels from one row, where the levels come as a JSON object
 * keyed by level number. initBy turns that object into a list in level order and, in step with it,
 * a list of the old ids. Lookups by level go through levelAt, which turns a level counted from 1
 * into a list position.
 */
#include "game/definitions/ExtensionDefinition2.h"

#include "core/util/ReflectUtil.h"
#include "game/core/definitions/DefinitionParser.h"
#include "game/definitions/ValueNames.h"
#include "runtime/Text.h"

#include <fmt/format.h>

#include <algorithm>

namespace duzeva::game {

namespace ReflectUtil = core::ReflectUtil;

// The texts are optionals, so a field that the JSON lacks can stay empty instead of failing the
// whole level.
ExtensionLevelDefinition ExtensionLevelDefinition::parseFromJson(const Value& json) {
    return {
        .oldId = ReflectUtil::getStringField(json, "_old_extension_id"),
        .level = ReflectUtil::getIntField(json, "extension_level"),
        .value = ReflectUtil::getStringField(json, "value"),
        .finalValue = ReflectUtil::getStringField(json, "final_value"),
        .nameLocaKey = ReflectUtil::getStringField(json, "name_loca_key"),
        .descriptionLocaKey = ReflectUtil::getStringField(json, "description_loca_key"),
    };
}

void ExtensionDefinition2::initBy(const DefinitionRow& row, const DefinitionParser& parser) {
    Definition::initBy(row, parser);
    _descriptionLokaKey = parser.getText(row, "description_loca_key");
    _affecting = parser.getJSONTexts(row, "affecting");
    _stationIndex = parser.getValueInt(row, ValueNames::STATION_INDEX);
    _thumbnailId = parser.getText(row, ValueNames::THUMB);
    _subcategoryInFilter = parser.getValueString(row, "subcategory_in_filter");
    const Value levels = parser.getJSONObject(row, "levels");
    // Keys are tried as "1", "2", "3" until one is missing, so a gap ends the list: with keys "1",
    // "2" and "4" only two levels are read. The key sets a level's position, not its
    // extension_level field.
    for (int level = 1; !levels[std::to_string(level)].isNull(); ++level) {
        _levels.push_back(ExtensionLevelDefinition::parseFromJson(levels[std::to_string(level)]));
        // An empty text is stored for a level without an old id, so that both lists keep the same
        // length and index.
        _oldExtensionsIds.push_back(_levels.back().oldId.value_or(""));
    }
}

Value ExtensionDefinition2::getFilterData(const std::string& name) const {
    if (name == "object_type") {
        return ObjectType::EXTENSION; // Filters show both forms of extension as one type.
    }
    if (name == "subcategory_in_filter") {
        return _subcategoryInFilter;
    }
    return Definition::getFilterData(name);
}

std::string ExtensionDefinition2::toString() const {
    return fmt::format("[ExtensionDefinition2 id:{} affecting:{} stationIndex:{} numLevels:{} levels:{}]", id(),
                       text::join(_affecting, ","), _stationIndex, numLevels(), text::join(_oldExtensionsIds, ","));
}

bool ExtensionDefinition2::isAffecting(const std::string& kind) const {
    return std::ranges::count(_affecting, kind) > 0;
}

// One match is enough: an extension that affects "theme" and "rail_count" counts as visual too.
bool ExtensionDefinition2::isVisualStationExtension() const {
    return isAffecting("day_part") || isAffecting("weather") || isAffecting("theme");
}

// Never fails on a bad level. With three levels, level 3 reads index 2, while 0 and 4 give
// NO_LEVEL, whose optionals are all empty. NO_LEVEL is static because a reference to it is
// returned.
const ExtensionLevelDefinition& ExtensionDefinition2::levelAt(int level) const {
    static const ExtensionLevelDefinition NO_LEVEL;
    return level >= 1 && level <= numLevels() ? _levels[static_cast<std::size_t>(level - 1)] : NO_LEVEL;
}

} // namespace duzeva::game
