#pragma once

#include "game/core/ObjectType.h"
#include "game/core/definitions/Definition.h"
#include "game/definitions/TimedDefinition.h"

#include <string>

namespace duzeva::game {

/// A time in which the event material of the same id exists.
class MaterialDefinitionOverride final : public Definition, public TimedOverride {
public:
    static constexpr const char* OBJECT_TYPE = ObjectType::MATERIAL_OVERRIDE;

    using Definition::Definition;

    void initBy(const DefinitionRow& row, const DefinitionParser& parser) override;
};

/// A currency or a good. An event material exists only for a time, and what is left of it is then compensated.
class MaterialDefinition final : public Definition, public IHasTimedDefinitionPart {
public:
    static constexpr const char* OBJECT_TYPE = ObjectType::MATERIAL;

    using Definition::Definition;

    void initBy(const DefinitionRow& row, const DefinitionParser& parser) override;

    /// The player level from which it is listed.
    int level() const { return _level; }
    /// The gold that one unit sells for.
    int price() const { return _price; }
    bool isConstructive() const { return _isConstructive; }
    bool isHyperloop() const { return _isHyperloop; }
    bool isEvent() const { return _isEvent; }
    const std::string& eventNameLocaKey() const { return _eventNameLocaKey; }
    const std::string& compensationDefType() const { return _compensationDefType; }
    const std::string& compensationDefId() const { return _compensationDefId; }
    double compensationRatio() const { return _compensationRatio; }

    void setTimedDefinitionPart(ITimedDefinition* part) override;

    /// True while one of the material's time windows is open.
    bool isActive() const;

    /// When the open window closes, in milliseconds of server time; 0 when none is open.
    double endTime() const;

private:
    int _level = 0;
    int _price = 0;
    bool _isConstructive = false;
    bool _isHyperloop = false;
    bool _isEvent = false;
    std::string _eventNameLocaKey;
    std::string _compensationDefType;
    std::string _compensationDefId;
    double _compensationRatio = 0;
    Weak<MaterialDefinitionOverride> _activeTimedDef;
};

} // namespace duzeva::game
