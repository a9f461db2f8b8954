/*
 * Builds the client's material settings from one JSON text: three plain lists, and two lookups
 * from material id to wagon category and to icon. Both lookups are filled by `textsByMaterial` and
 * read through `lookUp`, so they treat duplicates and unknown ids alike. Everything is set during
 * construction and only read afterwards.
 */
#include "game/definitions/data/ClientConfigStructure.h"

#include "core/util/ReflectUtil.h"
#include "game/core/definitions/DefinitionParser.h"
#include "runtime/Exception.h"
#include "runtime/Json.h"

#include <fmt/format.h>

#include <utility>

namespace duzeva::game {

namespace ReflectUtil = core::ReflectUtil;

namespace {

/// The text under `key` of each entry, by the entry's material id. A later entry replaces an earlier one.
std::map<std::string, std::string> textsByMaterial(const Value& entries, const char* key) {
    if (!entries.isList()) {
        throw Exception(fmt::format("The client configuration has no array of each material's {}.", key));
    }
    std::map<std::string, std::string> texts;
    for (const Value& entry : entries.items()) {
        const std::string materialId = ReflectUtil::getTextField(entry, "id");
        if (const auto value = ReflectUtil::getStringField(entry, key)) {
            texts[materialId] = *value;
        } else {
            // The last entry decides even when it has no text: an entry giving "wood" a wagon,
            // followed by one for "wood" without a wagon, leaves "wood" out of the map.
            texts.erase(materialId);
        }
    }
    return texts;
}

// Gives a copy of the text, or nothing for an unknown material.
std::optional<std::string> lookUp(const std::map<std::string, std::string>& texts, const std::string& materialId) {
    const auto found = texts.find(materialId);
    return found == texts.end() ? std::nullopt : std::optional(found->second);
}

} // namespace

ClientConfigMaterialFilter::ClientConfigMaterialFilter(const Value& entries)
    : _materialWagonsMap(textsByMaterial(entries, "wagon")) {}

std::optional<std::string> ClientConfigMaterialFilter::getWagonId(const std::string& materialId) const {
    return lookUp(_materialWagonsMap, materialId);
}

std::optional<std::string> ClientConfigMaterialFilter::getMaterialIdFromWagon(const std::string& wagonId) const {
    // The map is keyed by material, so the reverse lookup is a linear search. It runs in key
    // order: when several materials share a wagon category, the one whose id sorts first wins,
    // whatever their order in the JSON.
    for (const auto& [materialId, wagon] : _materialWagonsMap) {
        if (wagon == wagonId) {
            return materialId;
        }
    }
    return std::nullopt;
}

ClientConfigMaterialIcon::ClientConfigMaterialIcon(const Value& entries)
    : _materialIconsMap(textsByMaterial(entries, "icon")) {}

std::optional<std::string> ClientConfigMaterialIcon::getIcon(const std::string& materialId) const {
    return lookUp(_materialIconsMap, materialId);
}

// Parses the text once and hands the result to the private constructor, since the const members
// can be set only in an initialiser list. `_id` is not const, so it can follow in the body.
ClientConfigStructure::ClientConfigStructure(std::string id, std::string_view text)
    : ClientConfigStructure(parseJson(text)) {
    _id = std::move(id);
}

ClientConfigStructure::ClientConfigStructure(const Value& json)
    : minigameMatAnimIcons(textsOf(ReflectUtil::getArrayField(json, "minigame_mat_anim_icons"))),
      materialScreenOrder(textsOf(ReflectUtil::getArrayField(json, "material_screen_order"))),
      materialAll(textsOf(ReflectUtil::getArrayField(json, "material_all"))),
      materialFilter(ReflectUtil::getObjectField(json, "material_filter")),
      materialIcon(ReflectUtil::getObjectField(json, "material_icons")) {}

} // namespace duzeva::game
