#pragma once

#include "game/core/ObjectType.h"
#include "support/game/model/TestGame.h"

#include <string>
#include <vector>

namespace duzeva::game {

class IPricesDefinitionsService;
class ShopHelperZentile;

/// The test game with a shop: prices are rows of the table, and the player's layout lists them.
///
///     ShopGame game;
///     game.price("10", ObjectType::LOCOMOTIVE, "1", "1,100");
///     game.subcategory("steam", {"10"});
///     game.start();
///     game.prices()->getGemsPriceDefinition(ObjectType::LOCOMOTIVE, "1", ObjectType::PLAYER);
class ShopGame : public TestGame {
public:
    /// A price of `materials` ("1,100,2,5": 100 gold and 5 gems), always on offer and without a buy limit unless the
    /// row says otherwise.
    void price(const std::string& id, const std::string& objectType, const std::string& definitionId,
               const std::string& materials, TestDefinitions::Row extra = {});
    /// Adds a sub-category to the layout's one collection "all".
    void subcategory(const std::string& referenceId, const std::vector<std::string>& priceIds,
                     const std::string& extraJson = "");

    /// Server seconds, as the table writes times, so many seconds from the start.
    static double secondsFromStart(double seconds) { return START_SECONDS + seconds; }

    Ref<IPricesDefinitionsService> prices() const;
    Ref<ShopHelperZentile> shopHelper() const;

private:
    std::vector<std::string> _subcategories;
};

} // namespace duzeva::game
