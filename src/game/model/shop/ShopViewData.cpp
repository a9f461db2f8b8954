/*
 * Fills in those parts of the shop's view data that need more than a stored field. The shop's
 * configuration hands its structure's owner on to the search data, so the filter icons follow that
 * owner. The storage offer gathers both prices, the owner's materials and the shortfall in one
 * call, and its price ids are later read from the stored prices.
 */
#include "game/model/shop/ShopViewData.h"

#include "game/core/ObjectType.h"
#include "game/definitions/IPricesDefinitionsService.h"
#include "game/definitions/IShopStructure.h"
#include "game/definitions/PriceDefinition.h"
#include "game/model/items/SearchDataProvider.h"
#include "game/model/materials/IMaterialsModel.h"
#include "ui/list/ListProvider.h"

namespace duzeva::game {

std::string ShopViewConfig::ownerId() const {
    return shopStructure->ownerId();
}

Ref<ui::ListProvider> ShopViewConfig::searchFilterData() const {
    return SearchDataProvider::getFilterData(ownerId());
}

Ref<BuyAdditionalDialogDTO> BuyAdditionalDialogDTO::create(const std::string& ownerId, const Definition* objectDef,
                                                           IPricesDefinitionsService* pricesService,
                                                           const IMaterialsModel* materialsModel, int playerLevel) {
    const std::string& type = objectDef->objectTypeId();
    const std::string& id = objectDef->id();
    const auto gemsPrice = pricesService->getGemsPriceDefinition(type, id, ObjectType::PLAYER);
    const auto materialPrice = pricesService->getMaterialsPriceDefinition(type, id, ObjectType::PLAYER);

    // Stays null without a price in materials, so null means that nothing was compared, not that
    // the owner has enough.
    Ref<IMaterialsCollection> missing;
    if (materialPrice) {
        missing = materialsModel->getMissingMaterials(ownerId, materialPrice);
    }
    return make<BuyAdditionalDialogDTO>(gemsPrice, materialPrice, missing,
                                        materialsModel->getMaterialCollection(ownerId), playerLevel);
}

std::string BuyAdditionalDialogDTO::gemsPriceId() const {
    return gemsPriceData ? gemsPriceData->id() : "";
}

std::string BuyAdditionalDialogDTO::materialPriceId() const {
    return materialPriceData ? materialPriceData->id() : "";
}

} // namespace duzeva::game
