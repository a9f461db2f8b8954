#pragma once

#include "game/core/ObjectType.h"
#include "game/definitions/BuildableDefinition.h"
#include "game/definitions/IThemeReference.h"

#include <optional>
#include <string>

namespace duzeva::game {

/// A building: it draws passengers to the station, and may give the player a special ability.
class BuildingDefinition final : public BuildableDefinition, public IThemeReference {
public:
    static constexpr const char* OBJECT_TYPE = ObjectType::BUILDING;

    using BuildableDefinition::BuildableDefinition;

    void initBy(const DefinitionRow& row, const DefinitionParser& parser) override;
    Value getFilterData(const std::string& name) const override;
    std::string toString() const override;

    int generatingPeoplePerHour() const { return _generatingPeoplePerHour; }
    const std::optional<std::string>& themeId() const override { return _themeId; }
    /// The key of a player bonus, or empty.
    const std::string& specialAbility() const { return _specialAbility; }
    int specialValue() const { return _specialValue; }

    bool hasSpecialAbility() const { return !_specialAbility.empty(); }

    /// The key of the text that describes the special ability. Empty when there is no such text.
    std::string specialAbilityLoca() const;

private:
    int _generatingPeoplePerHour = 0;
    std::optional<std::string> _themeId;
    std::string _specialAbility;
    int _specialValue = 0;
};

} // namespace duzeva::game
