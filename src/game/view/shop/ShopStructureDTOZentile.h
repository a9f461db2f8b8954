#pragma once

#include "runtime/Object.h"

#include <string>
#include <vector>

namespace duzeva::game {

class FilterDTO;
class FiltersSetDTO;
class IShopStructure;
class ShopPrices;

/// The filter bar's icons for a shop layout: one main category for each collection, each with its sub-categories.
class ShopStructureDTOZentile final : public virtual Object {
public:
    explicit ShopStructureDTOZentile(Ref<IShopStructure> shopStructure);

    /// One icon for each sub-category, in order, keyed by its reference id.
    std::vector<Ref<FilterDTO>> createSub(const std::vector<Ref<ShopPrices>>& subcategories) const;
    /// The layout's id, under which the filter bar keeps its positions.
    const std::string& structureDefinitionId() const;
    const std::vector<Ref<FiltersSetDTO>>& mainList() const { return _mainList; }

private:
    Ref<IShopStructure> _shopStructure;
    std::string _atlasIcons;
    std::vector<Ref<FiltersSetDTO>> _mainList;
};

} // namespace duzeva::game
