/*
 * Searches item view models by text in two steps: it first builds an index of upper-cased texts,
 * then scans that index for the upper-cased query. Items and texts are parallel lists joined by
 * position, and a map from object type to positions lets a search limited to some types skip the
 * rest.
 */
#include "game/model/items/StorageSearchService.h"

#include "game/core/ObjectType.h"
#include "game/core/definitions/Definition.h"
#include "game/model/items/LocoItemDTO.h"
#include "game/model/items/WagonItemDTO.h"
#include "runtime/Text.h"

namespace duzeva::game {
namespace {

/// "[A,B]", as the storage screen has always written a list of set names.
std::string listText(const std::vector<std::string>& names) {
    return "[" + text::join(names, ",") + "]";
}

std::string searchTextOf(const BaseItemDTO* item) {
    std::string searchText = text::toUpper(item->localizedName());
    if (const auto locomotive = as<LocoItemDTO>(item)) {
        // The set labels carry their bonus, so a set "Express" with 10 percent adds " [EXPRESS
        // (+10%)]" and the bonus can be searched for too. An item without sets still adds " []".
        searchText += " " + text::toUpper(listText(locomotive->trainSetNamesLocalized()));
    } else if (const auto wagon = as<WagonItemDTO>(item)) {
        searchText += " " + text::toUpper(listText(wagon->trainSetNamesLocalized()));
    }
    return searchText;
}

} // namespace

StorageSearchService::Items StorageSearchService::find(const std::string& text, const Items& findIn,
                                                       const std::vector<std::string>& objectTypeIds) {
    const Ref<IndexObject2> index = createIndex(findIn);
    const std::string upperText = text::toUpper(text);
    // Without types the result keeps the order of the input; with types it follows the order of
    // the types instead.
    return objectTypeIds.empty() ? getItems(upperText, index) : getItemsObjectType(upperText, index, objectTypeIds);
}

Ref<IndexObject2> StorageSearchService::createIndex(const Items& findIn) {
    std::vector<std::string> strings;
    std::map<std::string, std::vector<int>> objectTypeIndexes;
    for (const Ref<BaseItemDTO>& item : findIn) {
        // The size is read before the text is appended, so it is the position that text will get:
        // 2 for the third item. Every item must add exactly one text, or the positions no longer
        // match the item list.
        objectTypeIndexes[item->definition()->objectTypeId()].push_back(static_cast<int>(strings.size()));
        strings.push_back(searchTextOf(item));
    }
    return make<IndexObject2>(findIn, std::move(strings), std::move(objectTypeIndexes));
}

StorageSearchService::Items StorageSearchService::getItems(const std::string& upperText, const IndexObject2* index) {
    Items found;
    for (std::size_t position = 0; position < index->strings().size(); ++position) {
        if (text::contains(index->strings()[position], upperText)) {
            found.push_back(index->items()[position]);
        }
    }
    return found;
}

StorageSearchService::Items StorageSearchService::getItemsObjectType(const std::string& upperText,
                                                                     const IndexObject2* index,
                                                                     const std::vector<std::string>& objectTypeIds) {
    Items found;
    // A type listed twice has its matches returned twice, as nothing here removes repeats.
    for (const std::string& type : objectTypeIds) {
        const auto positions = index->objectTypeIndexes().find(type);
        if (positions == index->objectTypeIndexes().end()) {
            continue;
        }
        for (const int position : positions->second) {
            if (text::contains(index->strings()[position], upperText)) {
                found.push_back(index->items()[position]);
            }
        }
    }
    return found;
}

} // namespace duzeva::game
