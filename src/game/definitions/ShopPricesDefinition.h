#pragma once

#include "game/core/ObjectType.h"
#include "game/core/definitions/Definition.h"

#include <string>
#include <vector>

namespace duzeva::game {

/// A named list of price ids. Its id is the shop owner's id followed by the name that a shop layout uses.
class ShopPricesDefinition final : public Definition {
public:
    static constexpr const char* OBJECT_TYPE = ObjectType::SHOP_PRICES;

    using Definition::Definition;

    void initBy(const DefinitionRow& row, const DefinitionParser& parser) override;

    const std::vector<std::string>& prices() const { return _prices; }

private:
    std::vector<std::string> _prices;
};

} // namespace duzeva::game
