/*
 * Writes a shop's content in the two forms the game reads: prices as definition rows and the
 * layout as JSON text. Both are read while the game starts, so they have to be given before
 * `start()`.
 */
#include "support/game/model/ShopGame.h"

#include "game/definitions/IPricesDefinitionsService.h"
#include "game/model/shop/ShopHelperZentile.h"
#include "runtime/Text.h"

namespace duzeva::game {

void ShopGame::price(const std::string& id, const std::string& objectType, const std::string& definitionId,
                     const std::string& materials, TestDefinitions::Row extra) {
    TestDefinitions::Row row = {{"id", id},
                                {"object_def_type", objectType},
                                {"object_def_id", definitionId},
                                {"price", materials},
                                {"start_time", 0},
                                {"buy_count", 0}};
    // The caller's cells win over the ones above: an `extra` with `buy_count` 3 keeps its 3 and
    // takes the rest from `row`.
    extra.merge(row);
    definitions.add(ObjectType::PRICE, std::move(extra));
}

void ShopGame::subcategory(const std::string& referenceId, const std::vector<std::string>& priceIds,
                           const std::string& extraJson) {
    std::vector<std::string> quoted;
    for (const std::string& id : priceIds) {
        quoted.push_back('"' + id + '"');
    }
    std::string sub = R"({"icon": "i", "name_loca_key": "N", )";
    if (!referenceId.empty()) {
        sub += R"("id": ")" + referenceId + R"(", )";
    }
    // `extraJson` goes in front of `"prices"` as it is, so unless it is empty it must end with a
    // comma, as in `"level": 2,`.
    sub += extraJson + R"("prices": [)" + text::join(quoted, ",") + "]}";
    _subcategories.push_back(sub);
    // The layout is written anew from all sub-categories so far, so it is complete after each
    // call. It also replaces a `shopLayout` that a test has set by hand.
    shopLayout = R"({"collections": [{"collection_id": "all", "icon": "i", "name_loca_key": "N", "sub": [)" +
                 text::join(_subcategories, ",") + "]}]}";
}

Ref<IPricesDefinitionsService> ShopGame::prices() const {
    return get<IPricesDefinitionsService>();
}

Ref<ShopHelperZentile> ShopGame::shopHelper() const {
    return get<ShopHelperZentile>();
}

} // namespace duzeva::game
