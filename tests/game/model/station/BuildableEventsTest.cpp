/*
 * Checks that a placement event describes the item to be placed, whether it is made from a price
 * or from the item's definition. Just the event made from a price carries a price id.
 */
#include "game/model/station/BuildableEvents.h"

#include "game/definitions/PriceDefinition.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

TEST(BuildablePlacementEvent, NamesTheItemEitherWayButOnlyAPurchaseHasAPriceId) {
    const auto price = make<PriceDefinition>(ObjectType::PRICE);
    // Values are matched to the parser's columns by position, so both lists must keep the same
    // order.
    price->initBy({"90", "flag", "7"}, DefinitionParser({"id", "object_def_type", "object_def_id"}));
    const auto flag = make<Definition>(ObjectType::FLAG);
    flag->initBy({"7"}, DefinitionParser(DefinitionRow{"id"}));

    // The type and id must come from the item that the price sells, "flag" and "7", and not from
    // the price itself, whose id is "90".
    const auto bought = make<BuildablePlacementEvent>(BuildablePlacementEvent::START, price, 3);
    const auto stored = make<BuildablePlacementEvent>(BuildablePlacementEvent::START, flag);

    for (const auto& event : {bought, stored}) {
        EXPECT_EQ(event->objectType, "flag");
        EXPECT_EQ(event->objectDefinitionId, "7");
    }
    EXPECT_EQ(bought->priceId, "90");
    EXPECT_EQ(stored->priceId, "");
}

} // namespace
} // namespace duzeva::game
