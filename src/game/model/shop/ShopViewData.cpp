#include "game/model/shop/ShopViewData.h"

#include "game/definitions/IShopStructure.h"

namespace duzeva::game {

std::string ShopViewConfig::ownerId() const {
    return shopStructure->ownerId();
}

} // namespace duzeva::game
