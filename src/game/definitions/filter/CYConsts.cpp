/*
 * Translates era ids and material ids into the ids of shop items, and wagon ids back into material
 * ids. Eras come from a built-in table alone. Materials ask the loaded client configuration first
 * and turn to a built-in table when it is absent or has no answer. Every lookup gives an empty
 * optional when nothing matches.
 */
#include "game/definitions/filter/CYConsts.h"

#include "game/core/StaticContext.h"
#include "game/core/StaticObjectId.h"
#include "game/definitions/data/ClientConfigStructure.h"

namespace duzeva::game {
namespace {

/// The material filter of the client configuration, when one is loaded.
const ClientConfigMaterialFilter* materialFilter() {
    // The result points into the configuration object and holds no reference to it. Callers must
    // use it at once and not store it.
    const Ref<IStaticDataDatabase> database = StaticContext::getStaticDataDatabase();
    if (!database) {
        return nullptr;
    }
    const auto config =
        as<ClientConfigStructure>(database->getObject(StaticObjectType::CLIENT_CONFIG, StaticObjectId::CLIENT_CONFIG));
    return config ? &config->materialFilter : nullptr;
}

} // namespace

const std::map<std::string, std::string>& CYConsts::locomotivesEraMap() {
    static const std::map<std::string, std::string> map = {{"81", LOCOMOTIVES_STEAM},
                                                           {"82", LOCOMOTIVES_DIESEL},
                                                           {"83", LOCOMOTIVES_ELECTRIC},
                                                           {"144", LOCOMOTIVES_MAGLEV},
                                                           {"581", LOCOMOTIVES_HYPERLOOP}};
    return map;
}

const std::map<std::string, std::string>& CYConsts::wagonsMaterialMap() {
    static const std::map<std::string, std::string> map = {{"1", WAGONS_CARGO_GOLD}};
    return map;
}

std::optional<std::string> CYConsts::getLocomotiveEraId(const std::string& eraId) {
    // For example, "144" gives "locomotives_maglev", while "84" is not in the table and gives
    // none.
    const auto found = locomotivesEraMap().find(eraId);
    if (found == locomotivesEraMap().end()) {
        return std::nullopt;
    }
    return found->second;
}

std::optional<std::string> CYConsts::getWagonsId(const std::string& materialId) {
    if (const ClientConfigMaterialFilter* filter = materialFilter()) {
        if (auto wagonId = filter->getWagonId(materialId)) {
            return wagonId;
        }
    }
    const auto found = wagonsMaterialMap().find(materialId);
    if (found == wagonsMaterialMap().end()) {
        return std::nullopt;
    }
    return found->second;
}

std::optional<std::string> CYConsts::getMaterialIdFromWagon(const std::string& wagonId) {
    if (const ClientConfigMaterialFilter* filter = materialFilter()) {
        if (auto materialId = filter->getMaterialIdFromWagon(wagonId)) {
            return materialId;
        }
    }
    // The table is keyed by material, so the reverse lookup has to walk it. Should two materials
    // share a wagon id, the one whose key sorts first as text is returned. As it stands,
    // "wagons_passandmail_all" gives "1".
    for (const auto& [materialId, mapped] : wagonsMaterialMap()) {
        if (mapped == wagonId) {
            return materialId;
        }
    }
    return std::nullopt;
}

} // namespace duzeva::game
