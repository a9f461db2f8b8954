#pragma once

#include "game/core/ObjectType.h"
#include "game/core/definitions/Definition.h"
#include "game/definitions/TimedDefinition.h"

#include <string>

namespace duzeva::game {

/// The trip time of an international destination.
class ITDestinationSettingDefinition : public Definition {
public:
    using Definition::Definition;

    void initBy(const DefinitionRow& row, const DefinitionParser& parser) override;

    /// In seconds, at the current shipment speed.
    int fullTripTime() const;

private:
    double _fullTripTime = 0;
};

/// Replaces the trip time of the international destination of the same id for a while.
class ITDestinationSettingOverrideDefinition final : public ITDestinationSettingDefinition, public TimedOverride {
public:
    static constexpr const char* OBJECT_TYPE = ObjectType::DESTINATION_IT_OVERRIDE;

    using ITDestinationSettingDefinition::ITDestinationSettingDefinition;

    void initBy(const DefinitionRow& row, const DefinitionParser& parser) override;
};

/// How long international trains of one era and cargo type travel.
class ITDestinationDefinition final : public Definition, public IHasTimedDefinitionPart {
public:
    static constexpr const char* OBJECT_TYPE = ObjectType::DESTINATION_IT;

    using Definition::Definition;

    void initBy(const DefinitionRow& row, const DefinitionParser& parser) override;

    const std::string& eraId() const { return _eraId; }
    const std::string& cargoType() const { return _cargoType; }

    void setTimedDefinitionPart(ITimedDefinition* part) override { _setting.setOverride(part); }

    /// In seconds, at the current shipment speed.
    int fullTripTime() const { return _setting.active()->fullTripTime(); }

private:
    std::string _eraId;
    std::string _cargoType;
    TimedSetting<ITDestinationSettingDefinition> _setting;
};

} // namespace duzeva::game
