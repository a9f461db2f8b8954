#pragma once

#include "game/core/ObjectType.h"
#include "game/core/definitions/Definition.h"
#include "game/definitions/TimedDefinition.h"

#include <string>

namespace duzeva::game {

class ContractorEndlessConfDefinition;

/// How long an international train's visit to a contractor takes.
class ContractorSettingDefinition : public Definition {
public:
    using Definition::Definition;

    void initBy(const DefinitionRow& row, const DefinitionParser& parser) override;

    /// In seconds, at the current shipment speed.
    int itTotalDuration() const;

private:
    double _itTotalDuration = 0;
};

/// Replaces the visit time of the contractor of the same id for a while.
class ContractorSettingOverrideDefinition final : public ContractorSettingDefinition, public TimedOverride {
public:
    static constexpr const char* OBJECT_TYPE = ObjectType::CONTRACTOR_OVERRIDE;

    using ContractorSettingDefinition::ContractorSettingDefinition;

    void initBy(const DefinitionRow& row, const DefinitionParser& parser) override;
};

/// A client with a station of its own and a chain of quests for the player.
class ContractorDefinition final : public Definition, public IHasTimedDefinitionPart {
public:
    static constexpr const char* OBJECT_TYPE = ObjectType::CONTRACTOR;

    using Definition::Definition;

    void initBy(const DefinitionRow& row, const DefinitionParser& parser) override;

    /// Names the avatar and the artwork.
    const std::string& resourceId() const { return _resourceId; }
    int fromLevel() const { return _fromLevel; }
    int questCount() const { return _questCount; }
    /// 1 is easy, 2 medium, 3 hard and 4 seasonal.
    int difficulty() const { return _difficulty; }
    int orderId() const { return _orderId; }
    /// The season, in milliseconds of server time.
    double startTime() const { return _startTime; }
    double endTime() const { return _endTime; }
    const std::string& locaName() const { return _locaName; }
    /// The texts of the final contract.
    const std::string& pactioTitleLocaKey() const { return _pactioTitleLocaKey; }
    const std::string& pactioBody1LocaKey() const { return _pactioBody1LocaKey; }
    const std::string& pactioBody2LocaKey() const { return _pactioBody2LocaKey; }
    const std::string& pactioRewardLocaKey() const { return _pactioRewardLocaKey; }
    const std::string& startingScreenLocaKey() const { return _startingScreenLocaKey; }
    bool isEndless() const { return _isEndless; }
    bool isScaled() const { return _isScaled; }
    bool isBoost() const { return _isBoost; }
    bool fleetScale() const { return _fleetScale; }

    void setTimedDefinitionPart(ITimedDefinition* part) override { _setting.setOverride(part); }

    bool isSeasonal() const { return _endTime > 0; }

    /// True when the current quest comes from the server instead of the table.
    bool hasEndlessQuest() const { return _isEndless || _fleetScale; }

    /// An international train's whole visit, its way there and its wait: seconds, at the current shipment speed.
    int itTotalDuration() const { return _setting.active()->itTotalDuration(); }
    int itTripDuration() const;
    int itWaitDuration() const;

    /// Null when the table has none for this contractor.
    Ref<ContractorEndlessConfDefinition> contractorEndlessConfDef() const;
    void setContractorEndlessConfDefReference(ContractorEndlessConfDefinition* configuration);

private:
    std::string _resourceId;
    int _fromLevel = 0;
    int _questCount = 0;
    int _difficulty = 0;
    int _orderId = 0;
    double _itTripDuration = 0;
    double _itWaitDuration = 0;
    double _startTime = 0;
    double _endTime = 0;
    std::string _locaName;
    std::string _pactioTitleLocaKey;
    std::string _pactioBody1LocaKey;
    std::string _pactioBody2LocaKey;
    std::string _pactioRewardLocaKey;
    std::string _startingScreenLocaKey;
    bool _isEndless = false;
    bool _isScaled = false;
    bool _isBoost = false;
    bool _fleetScale = false;
    TimedSetting<ContractorSettingDefinition> _setting;
    Weak<ContractorEndlessConfDefinition> _contractorEndlessConfDef;
};

} // namespace duzeva::game
