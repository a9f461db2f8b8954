#pragma once

#include "game/core/ObjectType.h"
#include "game/core/definitions/Definition.h"

#include <string>

namespace duzeva::game {

class CountdownDestinationDefinition;

/// The variants of destinations that have a name.
struct DestinationVariantEn {
    static constexpr int DEFAULT = 0;
};

/// A place that local trains of one era and cargo type travel to, and the small station there.
class DestinationDefinition final : public Definition {
public:
    static constexpr const char* OBJECT_TYPE = ObjectType::DESTINATION;

    /// Never offered for sending a train again.
    static constexpr int VARIANT_DESTINATION_SESONED_EXPIRED = 3;
    static constexpr int VARIANT_DESTINATION_MAGLEV_ONLY = 8;

    using Definition::Definition;

    void initBy(const DefinitionRow& row, const DefinitionParser& parser) override;

    const std::string& eraId() const { return _eraId; }
    const std::string& locoEraId() const { return _locoEraId; }
    const std::string& cargoType() const { return _cargoType; }
    const std::string& stationTemplateId() const { return _stationTemplateId; }
    int profitMultiplier() const { return _profitMultiplier; }
    /// The experience for each wagon, before any multiplier.
    int clickXP() const { return _clickXP; }
    const std::string& thumbnailId() const { return _thumbnailId; }
    const std::string& trainrideThemeId() const { return _trainrideThemeId; }
    /// Only players who have this variant are offered the destination.
    int variant() const { return _variant; }
    int stationWidth() const { return _stationWidth; }
    int railCount() const { return _railCount; }
    int maglevRailCount() const { return _maglevRailCount; }
    int hyperloopRailCount() const { return _hyperloopRailCount; }
    bool hasElectrification() const { return _hasElectrification; }
    bool hasSpecialMark() const { return _hasSpecialMark; }
    int speedUpGems() const { return _speedUpGems; }
    bool isLocked() const { return _isLocked; }
    /// A rating from 1 to 4.
    int effectivity() const { return _effectivity; }
    bool showEffectivityWarning() const { return _showEffectivityWarning; }
    int minLevel() const { return _minLevel; }
    /// No limit unless above 0.
    int maxLevel() const { return _maxLevel; }
    /// The season, in milliseconds of server time. Both ends belong to it.
    double startTime() const { return _startTime; }
    double endTime() const { return _endTime; }
    /// Empty for a destination without a countdown.
    const std::string& countdownDestinationDefId() const { return _countdownDestinationDefId; }

    /// The trip time in seconds, at the current train speed.
    int time() const;

    bool isSeasonal() const { return _endTime - _startTime > 0; }

    /// True when it is linked to a countdown that is in force.
    bool isCountdownType() const;
    Ref<CountdownDestinationDefinition> countdownDestinationDef() const;
    void setCountdownDestinationDefReference(CountdownDestinationDefinition* countdown);

private:
    std::string _eraId;
    std::string _locoEraId;
    std::string _cargoType;
    double _time = 0;
    std::string _stationTemplateId;
    int _profitMultiplier = 0;
    int _clickXP = 0;
    std::string _thumbnailId;
    std::string _trainrideThemeId;
    int _variant = DestinationVariantEn::DEFAULT;
    int _stationWidth = 0;
    int _railCount = 0;
    int _maglevRailCount = 0;
    int _hyperloopRailCount = 0;
    bool _hasElectrification = false;
    bool _hasSpecialMark = false;
    int _speedUpGems = 0;
    bool _isLocked = false;
    int _effectivity = 0;
    bool _showEffectivityWarning = false;
    int _minLevel = 0;
    int _maxLevel = 0;
    double _startTime = 0;
    double _endTime = 0;
    std::string _countdownDestinationDefId;
    Weak<CountdownDestinationDefinition> _countdownDestinationDef;
};

} // namespace duzeva::game
