/*
 * Translates between the ids of the locomotive eras, the old numbers for them and the text keys of
 * their names, by a linear search in one constant table. A value without a row throws, with the
 * function and the value in the message. Only `toEraLevelId` joins its parts without looking at
 * the table.
 */
#include "game/definitions/LocomotiveEraId.h"

#include "game/core/localization/ILocalization.h"
#include "runtime/Exception.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace duzeva::game {
namespace {

struct Era {
    const char* id;
    const char* oldId;
    const char* nameLocaKey;
};

// The lookups all read this table, so an era without a row here is unknown to them and throws.
constexpr std::array ERAS{
    Era{LocomotiveEraId::STEAM, "1", "SW54"},     Era{LocomotiveEraId::DIESEL, "2", "SW55"},
    Era{LocomotiveEraId::ELECTRIC, "3", "SW56"},  Era{LocomotiveEraId::MAGLEV, "4", "SW57"},
    Era{LocomotiveEraId::HYPERLOOP, "5", "SW59"},
};

} // namespace

std::string LocomotiveEraId::getFromOldId(const std::string& oldId) {
    // Tested before the search, which has no row for "0" and would throw.
    if (oldId == "0") {
        return {};
    }
    const auto era = std::ranges::find(ERAS, oldId, &Era::oldId);
    if (era == ERAS.end()) {
        throw Exception("LocomotiveEraId.getFromOldId: " + oldId);
    }
    return era->id;
}

std::string LocomotiveEraId::getFromString(const std::string& id) {
    if (std::ranges::find(ERAS, id, &Era::id) == ERAS.end()) {
        throw Exception("LocomotiveEraId.getFromString: " + id);
    }
    return id;
}

// Keeps order and duplicates. One unknown id throws, and the whole list is lost.
std::vector<std::string> LocomotiveEraId::getFromStringArray(const std::vector<std::string>& ids) {
    std::vector<std::string> eras;
    for (const std::string& id : ids) {
        eras.push_back(getFromString(id));
    }
    return eras;
}

// Neither part is checked: an empty era with level 3 gives "_3".
std::string LocomotiveEraId::toEraLevelId(const std::string& eraId, int level) {
    return fmt::format("{}_{}", eraId, level);
}

std::string LocomotiveEraId::getLocalizedName(const std::string& eraId, ILocalization* localization) {
    const auto era = std::ranges::find(ERAS, eraId, &Era::id);
    if (era == ERAS.end()) {
        throw Exception("LocomotiveEraId.getLocalizedName: " + eraId);
    }
    return localization->getString(era->nameLocaKey);
}

} // namespace duzeva::game
