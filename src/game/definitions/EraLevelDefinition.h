#pragma once

#include "game/core/ObjectType.h"
#include "game/core/definitions/Definition.h"
#include "game/definitions/SoundConfigData.h"
#include "game/definitions/TimedDefinition.h"

#include <string>

namespace duzeva::game {

class ILocalization;

/// The load and experience multipliers of an era level. The table gives the first four in percent, and the
/// international ones as plain factors.
class EraSettingDefinition : public Definition {
public:
    using Definition::Definition;

    void initBy(const DefinitionRow& row, const DefinitionParser& parser) override;

    double itLoadMultiplierCargo() const { return _itLoadMultiplierCargo; }
    double itLoadMultiplierPeople() const { return _itLoadMultiplierPeople; }
    double itXpMultiplierCargo() const { return _itXpMultiplierCargo; }
    double itXpMultiplierPeople() const { return _itXpMultiplierPeople; }

    double loadMultiplierCargo() const { return _loadPercentCargo / 100.0; }
    double loadMultiplierPeople() const { return _loadPercentPeople / 100.0; }
    double localMultiplierCargo() const { return (_localBonusCargo + 100.0) / 100; }
    double localMultiplierPeople() const { return (_localBonusPeople + 100.0) / 100; }

private:
    int _loadPercentCargo = 0;
    int _loadPercentPeople = 0;
    int _localBonusCargo = 0;
    int _localBonusPeople = 0;
    double _itLoadMultiplierCargo = 0;
    double _itLoadMultiplierPeople = 0;
    double _itXpMultiplierCargo = 0;
    double _itXpMultiplierPeople = 0;
};

/// Replaces the multipliers of an era level for a while.
class EraSettingOverrideDefinition final : public EraSettingDefinition, public TimedOverride {
public:
    static constexpr const char* OBJECT_TYPE = ObjectType::ERA_SETTING_OVERRIDE;

    using EraSettingDefinition::EraSettingDefinition;

    void initBy(const DefinitionRow& row, const DefinitionParser& parser) override;

    const std::string& eraId() const { return _eraId; }
    int level() const { return _level; }

private:
    std::string _eraId;
    int _level = 0;
};

/// One tier of one era, shared by all its locomotives. The id is made of the two, as in "82_3".
class EraLevelDefinition final : public Definition, public IHasTimedDefinitionPart {
public:
    static constexpr const char* OBJECT_TYPE = ObjectType::ERA_LEVEL;

    using Definition::Definition;

    void initBy(const DefinitionRow& row, const DefinitionParser& parser) override;

    const std::string& eraId() const { return _eraId; }
    /// From 1 to 6.
    int level() const { return _level; }
    /// How many of the player's train slots such a train takes.
    int slotOccupation() const { return _slotOccupation; }
    /// The material in which a dispatch is paid.
    const std::string& chargeMaterialId() const { return _chargeMaterialId; }

    /// Null when the row has none.
    const Ref<SoundConfigData>& soundConfig() const { return _soundConfig; }

    void setTimedDefinitionPart(ITimedDefinition* part) override { _setting.setOverride(part); }

    double loadMultiplierCargo() const { return _setting.active()->loadMultiplierCargo(); }
    double loadMultiplierPeople() const { return _setting.active()->loadMultiplierPeople(); }
    double localMultiplierCargo() const { return _setting.active()->localMultiplierCargo(); }
    double localMultiplierPeople() const { return _setting.active()->localMultiplierPeople(); }
    double itLoadMultiplierCargo() const { return _setting.active()->itLoadMultiplierCargo(); }
    double itLoadMultiplierPeople() const { return _setting.active()->itLoadMultiplierPeople(); }
    double itXpMultiplierCargo() const { return _setting.active()->itXpMultiplierCargo(); }
    double itXpMultiplierPeople() const { return _setting.active()->itXpMultiplierPeople(); }

    /// "Common" to "Legendary", the same in every language. Throws for an unknown level.
    static std::string getLevelLocalizedNameStatic(int level);
    std::string getLevelLocalizedName() const;
    std::string getEraLocalizedName(ILocalization* localization) const;

    /// The level's name and the era's: "Epic Diesel".
    std::string getLocalizedName(ILocalization* localization) const;

private:
    std::string _eraId;
    int _level = 0;
    int _slotOccupation = 0;
    std::string _chargeMaterialId;
    TimedSetting<EraSettingDefinition> _setting;
    Ref<SoundConfigData> _soundConfig;
};

} // namespace duzeva::game
