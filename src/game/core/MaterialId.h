#pragma once

#include <string>

namespace duzeva::game {

/// The ids of the basic materials. Event materials take theirs from their definitions.
struct MaterialId {
    static constexpr const char* GOLD = "1";
    static constexpr const char* GEM = "2";
    static constexpr const char* PEOPLE = "3";
    static constexpr const char* POST = "4";
    static constexpr const char* WOOD = "5";
    static constexpr const char* NAILS = "6";

    // Pseudo ids: values that are shown beside materials, but never held in a balance
    static constexpr const char* _XP = "xp";
    static constexpr const char* _WAGON = "wagon";
    static constexpr const char* _PASSENGER = "passengers_plus";
    static constexpr const char* _GRID = "grid";
    static constexpr const char* _FLAG_LIMIT = "flag_limit";
    static constexpr const char* _FLAG_INCOME = "flag_income";
    static constexpr const char* _FLAG_DURATION = "flag_duration";
    static constexpr const char* _WHISTLE = "whistle";
    static constexpr const char* _MUSEUM = "musem";

    /// Orders ids by their number, pseudo ids first. Two different pseudo ids each come before the other, so sort with
    /// the runtime's stable sort.
    static int sortMaterialById(const std::string& a, const std::string& b);

    /// The localization key of a material's name: "MAN001" for gold.
    static std::string getLocaFor(const std::string& materialId);
};

} // namespace duzeva::game
