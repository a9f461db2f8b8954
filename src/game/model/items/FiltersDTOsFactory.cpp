#include "game/model/items/FiltersDTOsFactory.h"

#include "game/definitions/filter/IFiltersStructure.h"
#include "game/model/items/FilterDTO.h"

namespace duzeva::game {

std::vector<Ref<FiltersSetDTO>> FiltersDTOsFactory::createDTOs(const IFiltersStructure* filtersStructure) {
    std::vector<Ref<FiltersSetDTO>> sets;
    for (const Ref<FiltersSet>& set : filtersStructure->getAllFiltersSet()) {
        // A narrowed layout keeps the place of a set that its source lacks; there is nothing to show for it.
        if (!set) {
            continue;
        }
        FiltersSetDTO::Children children;
        for (const Ref<FilterItem>& filter : set->getCollectionFilters()) {
            const auto child =
                make<FilterDTO>(ATLAS, filter->icon(), filter->nameLocaKey(), filter->descriptionLocalizationKey());
            child->setId(filter->id());
            children.push_back(child);
        }
        // A main category never shows a description, whatever its layout holds.
        const auto dto = make<FiltersSetDTO>(ATLAS, set->icon(), set->nameLocaKey(), std::move(children));
        dto->setId(set->id());
        sets.push_back(dto);
    }
    return sets;
}

} // namespace duzeva::game
