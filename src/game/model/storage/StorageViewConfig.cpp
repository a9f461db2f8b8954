/*
 * Joins the owner and the filter's id into the view's key, so filterDefinition must be set; search
 * data depends on the owner alone.
 */
#include "game/model/storage/StorageViewConfig.h"

#include "game/model/items/FiltersStructureStorage.h"
#include "game/model/items/SearchDataProvider.h"
#include "ui/list/ListProvider.h"

namespace duzeva::game {

std::string StorageViewConfig::uid() const {
    return ownerId + "-" + filterDefinition->id();
}

Ref<ui::ListProvider> StorageViewConfig::searchFilterData() const {
    return SearchDataProvider::getFilterData(ownerId);
}

} // namespace duzeva::game
