#pragma once

#include "game/core/ObjectType.h"
#include "game/core/definitions/Definition.h"

#include <optional>
#include <string>

namespace duzeva::game {

/// A tunable value of one server module. It has several alternatives, of which the player's configuration field
/// picks one.
class GameConfigurationDefinition final : public Definition {
public:
    static constexpr const char* OBJECT_TYPE = ObjectType::GAME_CONFIGURATION;

    using Definition::Definition;

    void initBy(const DefinitionRow& row, const DefinitionParser& parser) override;

    const std::string& module() const { return _module; }
    const std::string& name() const { return _name; }

    /// Nothing, with a warning, when there is no such alternative.
    std::optional<std::string> getValueString(const std::string& field) const;

    /// The number that the alternative begins with, or NaN.
    double getValueNumber(const std::string& field) const;

    /// The alternative read as JSON text; null when there is none.
    Value getValueObject(const std::string& field) const;

private:
    std::string _module;
    std::string _name;
    Value _values;
};

} // namespace duzeva::game
