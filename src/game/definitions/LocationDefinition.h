#pragma once

#include "game/core/ObjectType.h"
#include "game/core/definitions/Definition.h"

#include <string>

namespace duzeva::game {

/// A country that the player can choose as home. Its id is the country code.
class LocationDefinition final : public Definition {
public:
    static constexpr const char* OBJECT_TYPE = ObjectType::LOCATION;

    using Definition::Definition;

    void initBy(const DefinitionRow& row, const DefinitionParser& parser) override;
    std::string toString() const override;

    const std::string& countryIso() const { return _countryIso; }
    const std::string& icon() const { return _icon; }
    int order() const { return _order; }

private:
    std::string _countryIso;
    std::string _icon;
    int _order = 0;
};

} // namespace duzeva::game
