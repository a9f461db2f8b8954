#pragma once

#include "game/model/items/BaseItemDTO.h"

namespace duzeva::game {

/// A building or a decoration. The building's values read as 0 for a decoration.
class BuildingItemDTO final : public BaseItemDTO {
public:
    using BaseItemDTO::BaseItemDTO;

    int generatingPeoplePerHour() const;
    /// The width that the building covers on the grid.
    int gridSize() const;
    bool hasSpecialAbility() const;

    const std::string& specialAbilityLocDesc() const { return _specialAbilityLocDesc; }
    void setSpecialAbilityLocDesc(std::string value) { _specialAbilityLocDesc = std::move(value); }

private:
    std::string _specialAbilityLocDesc;
};

} // namespace duzeva::game
