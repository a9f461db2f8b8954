#pragma once

#include "game/core/ObjectType.h"
#include "game/core/definitions/Definition.h"
#include "game/definitions/TimedDefinition.h"

#include <string>

namespace duzeva::game {

/// One tunable value of the game, kept as text.
class GameSettingDefinition : public Definition, public IHasTimedDefinitionPart {
public:
    static constexpr const char* OBJECT_TYPE = ObjectType::GAME_SETTING;

    using Definition::Definition;

    void initBy(const DefinitionRow& row, const DefinitionParser& parser) override;

    void setTimedDefinitionPart(ITimedDefinition* part) override;

    /// The value of the override in force, or else the setting's own.
    const std::string& valueString() const;

private:
    std::string _value;
    Weak<GameSettingDefinition> _activeTimedDef;
};

/// Replaces the game setting of the same id for a while.
class GameSettingOverrideDefinition final : public GameSettingDefinition, public TimedOverride {
public:
    static constexpr const char* OBJECT_TYPE = ObjectType::GAME_SETTING_OVERRIDE;

    using GameSettingDefinition::GameSettingDefinition;

    void initBy(const DefinitionRow& row, const DefinitionParser& parser) override;
};

} // namespace duzeva::game
