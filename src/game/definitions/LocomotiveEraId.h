#pragma once

#include <string>
#include <vector>

namespace duzeva::game {

class ILocalization;

/// The five eras of locomotives. An era's id is also the id of the extension that unlocks it.
struct LocomotiveEraId {
    static constexpr const char* STEAM = "81";
    static constexpr const char* DIESEL = "82";
    static constexpr const char* ELECTRIC = "83";
    static constexpr const char* MAGLEV = "144";
    static constexpr const char* HYPERLOOP = "581";

    /// The era that the old numbers "1" to "5" stand for. "0" is no era and gives the empty text; the rest throw.
    static std::string getFromOldId(const std::string& oldId);

    /// Returns the text if it names an era, and throws if it does not.
    static std::string getFromString(const std::string& id);
    static std::vector<std::string> getFromStringArray(const std::vector<std::string>& ids);

    static std::string getValue(const std::string& eraId) { return eraId; }
    static std::string toExtensionId(const std::string& eraId) { return eraId; }

    /// The id of the era's `EraLevelDefinition` for a level: "82_3".
    static std::string toEraLevelId(const std::string& eraId, int level);

    /// Throws for an unknown era.
    static std::string getLocalizedName(const std::string& eraId, ILocalization* localization);
};

} // namespace duzeva::game
