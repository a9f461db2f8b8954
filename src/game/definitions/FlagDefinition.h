#pragma once

#include "game/core/ObjectType.h"
#include "game/definitions/BuildableDefinition.h"

#include <string>

namespace duzeva::game {

/// A flag: it raises a station's passenger income and limit for as long as it stands.
class FlagDefinition final : public BuildableDefinition {
public:
    static constexpr const char* OBJECT_TYPE = ObjectType::FLAG;

    using BuildableDefinition::BuildableDefinition;

    void initBy(const DefinitionRow& row, const DefinitionParser& parser) override;
    std::string toString() const override;

    /// In seconds.
    int lifeTime() const { return _lifeTime; }
    /// How many of the player's flag places it takes.
    int flagUpkeep() const { return _flagUpkeep; }
    /// In percent.
    int incomeIncrease() const { return _incomeIncrease; }
    /// In percent.
    int capacityIncrease() const { return _capacityIncrease; }

private:
    int _lifeTime = 0;
    int _placeXp = 0;
    int _flagUpkeep = 0;
    int _incomeIncrease = 0;
    int _capacityIncrease = 0;
};

} // namespace duzeva::game
