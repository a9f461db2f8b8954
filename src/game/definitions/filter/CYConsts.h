#pragma once

#include <map>
#include <optional>
#include <string>

namespace duzeva::game {

/// The fixed category ids of the construction yard, which the player's shop uses as reference ids too, and how
/// materials map to wagon categories.
struct CYConsts {
    static constexpr const char* CAT_LOCOMOTIVES = "locomotives";
    static constexpr const char* CAT_ALL = "all";
    static constexpr const char* CAT_WAGONS_CARGO = "wagons_cargo";
    static constexpr const char* CAT_WAGONS_PASSANDMAIL = "wagons_passandmail";
    static constexpr const char* CAT_WAGONS_XP = "wagons_xp";
    static constexpr const char* CAT_WAGONS_SET = "wagons_set";

    static constexpr const char* LOCOMOTIVES_STEAM = "locomotives_steam";
    static constexpr const char* LOCOMOTIVES_DIESEL = "locomotives_diesel";
    static constexpr const char* LOCOMOTIVES_ELECTRIC = "locomotives_electric";
    static constexpr const char* LOCOMOTIVES_MAGLEV = "locomotives_maglev";
    static constexpr const char* LOCOMOTIVES_HYPERLOOP = "locomotives_hyperloop";

    static constexpr const char* WAGONS_CARGO_ALL = "wagons_cargo_all";
    static constexpr const char* WAGONS_PASSANDMAIL_ALL = "wagons_passandmail_all";
    /// Gold travels in passenger and mail wagons.
    static constexpr const char* WAGONS_CARGO_GOLD = WAGONS_PASSANDMAIL_ALL;

    /// Era id to the item id of its locomotives.
    static const std::map<std::string, std::string>& locomotivesEraMap();
    /// Material id to the wagon item id, where the client configuration names none.
    static const std::map<std::string, std::string>& wagonsMaterialMap();

    static std::optional<std::string> getLocomotiveEraId(const std::string& eraId);
    /// The configured wagon category of a material, else the built-in one.
    static std::optional<std::string> getWagonsId(const std::string& materialId);
    static std::optional<std::string> getMaterialIdFromWagon(const std::string& wagonId);
};

} // namespace duzeva::game
