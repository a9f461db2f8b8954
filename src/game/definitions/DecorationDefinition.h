/*
 * Adds an optional theme to the common buildable data. The theme is reachable in two ways, through
 * IThemeReference and by name through getFilterData().
 */
#pragma once

#include "game/core/ObjectType.h"
#include "game/definitions/BuildableDefinition.h"
#include "game/definitions/IThemeReference.h"

#include <optional>
#include <string>

namespace duzeva::game {

/// An ornament for the station. It uses up no cells of its buildline.
class DecorationDefinition final : public BuildableDefinition, public IThemeReference {
public:
    static constexpr const char* OBJECT_TYPE = ObjectType::DECORATION;

    using BuildableDefinition::BuildableDefinition;

    void initBy(const DefinitionRow& row, const DefinitionParser& parser) override;
    Value getFilterData(const std::string& name) const override;
    std::string toString() const override;

    const std::optional<std::string>& themeId() const override { return _themeId; }

private:
    // Optional, so that a decoration without a theme differs from one whose theme id is empty
    // text. Callers have to test it before use.
    std::optional<std::string> _themeId;
};

} // namespace duzeva::game
