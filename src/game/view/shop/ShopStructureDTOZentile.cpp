#include "game/view/shop/ShopStructureDTOZentile.h"

#include "game/definitions/IShopStructure.h"
#include "game/definitions/ShopCollection.h"
#include "game/definitions/ShopPrices.h"
#include "game/model/items/FilterDTO.h"
#include "game/services/gui/DuzevaGUITheme.h"

namespace duzeva::game {

ShopStructureDTOZentile::ShopStructureDTOZentile(Ref<IShopStructure> shopStructure)
    : _shopStructure(std::move(shopStructure)), _atlasIcons(DuzevaGUITheme::ATLAS_NAME_UI) {
    for (int i = 0; i < _shopStructure->getCollectionsNum(); ++i) {
        const auto collection = _shopStructure->getCollection(i);
        if (!collection) {
            continue;
        }
        auto set = make<FiltersSetDTO>(_atlasIcons, collection->icon(), collection->nameLocaKey(),
                                       createSub(collection->getSubcategories()));
        // The bar reports this index as the selected one, so the screen always gets the layout's own.
        set->setCustomIndex(i);
        if (!collection->collectionId().empty()) {
            set->setCollectionId(collection->collectionId());
        }
        _mainList.push_back(set);
    }
}

std::vector<Ref<FilterDTO>>
ShopStructureDTOZentile::createSub(const std::vector<Ref<ShopPrices>>& subcategories) const {
    std::vector<Ref<FilterDTO>> icons;
    for (size_t j = 0; j < subcategories.size(); ++j) {
        const auto& sub = subcategories[j];
        auto icon =
            make<FilterDTO>(_atlasIcons, sub->icon(), sub->nameLocalizationKey(), sub->descriptionLocalizationKey());
        icon->setCustomIndex(static_cast<int>(j));
        // A sub-category without a reference id gets no key, and the bar leaves it out: nothing counts items for it.
        icon->setId(sub->referenceId().value_or(""));
        icons.push_back(icon);
    }
    return icons;
}

const std::string& ShopStructureDTOZentile::structureDefinitionId() const {
    return _shopStructure->id();
}

} // namespace duzeva::game
