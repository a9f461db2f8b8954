#pragma once

#include "game/core/ObjectType.h"
#include "game/core/definitions/Definition.h"

#include <string>

namespace duzeva::game {

/// A journey past several stations, with a braking game at each.
class SpecialTrainRideJourneyDefinition final : public Definition {
public:
    static constexpr const char* OBJECT_TYPE = ObjectType::SPECIAL_TRAIN_RIDE_JOURNEY;

    using Definition::Definition;

    void initBy(const DefinitionRow& row, const DefinitionParser& parser) override;

    const std::string& eraId() const { return _eraId; }
    const std::string& cargoType() const { return _cargoType; }
    const std::string& themeId() const { return _themeId; }
    /// Whether trains may be offered the journey.
    bool spawnable() const { return _spawnable; }

private:
    std::string _eraId;
    std::string _cargoType;
    std::string _themeId;
    bool _spawnable = false;
};

/// One stop of a special journey.
class SpecialTrainRideStationDefinition final : public Definition {
public:
    static constexpr const char* OBJECT_TYPE = ObjectType::SPECIAL_TRAIN_RIDE_STATION;

    using Definition::Definition;

    void initBy(const DefinitionRow& row, const DefinitionParser& parser) override;
    std::string toString() const override;

    const std::string& journeyId() const { return _journeyId; }
    /// The destination whose station is shown and whose profit counts.
    const std::string& destinationId() const { return _destinationId; }
    const std::string& difficultyLevelId() const { return _difficultyLevelId; }
    /// The lowest comes first.
    int ordering() const { return _ordering; }

private:
    std::string _journeyId;
    std::string _destinationId;
    std::string _difficultyLevelId;
    int _ordering = 0;
};

/// How hard the braking game is at a stop.
class SpecialTrainRideDifficultyLevelDefinition final : public Definition {
public:
    static constexpr const char* OBJECT_TYPE = ObjectType::SPECIAL_TRAIN_RIDE_DIFFICULTY_LEVEL;

    using Definition::Definition;

    void initBy(const DefinitionRow& row, const DefinitionParser& parser) override;
    std::string toString() const override;

    /// How long the scoring zones take to slide across the dial.
    int fieldSpeed() const { return _fieldSpeed; }
    /// The angle that each scoring zone covers.
    int fieldWidth() const { return _fieldWidth; }
    /// How long the arrow takes for one sweep.
    int handlePeriodLength() const { return _handlePeriodLength; }

private:
    int _fieldSpeed = 0;
    int _fieldWidth = 0;
    int _handlePeriodLength = 0;
};

} // namespace duzeva::game
