#pragma once

#include "runtime/Object.h"

#include <map>
#include <string>
#include <vector>

namespace duzeva::game {

class BaseItemDTO;

/// The searchable texts of some item view models: their names and train sets, upper-cased.
class IndexObject2 final : public virtual Object {
public:
    using Items = std::vector<Ref<BaseItemDTO>>;

    IndexObject2(Items items, std::vector<std::string> strings,
                 std::map<std::string, std::vector<int>> objectTypeIndexes)
        : _items(std::move(items)), _strings(std::move(strings)), _objectTypeIndexes(std::move(objectTypeIndexes)) {}

    const Items& items() const { return _items; }
    const std::map<std::string, std::vector<int>>& objectTypeIndexes() const { return _objectTypeIndexes; }
    const std::vector<std::string>& strings() const { return _strings; }

private:
    Items _items;
    std::vector<std::string> _strings;
    std::map<std::string, std::vector<int>> _objectTypeIndexes;
};

/// Finds item view models by their names, ignoring case. Every entry is kept, repeats too.
struct StorageSearchService {
    using Items = IndexObject2::Items;

    static Items find(const std::string& text, const Items& findIn, const std::vector<std::string>& objectTypeIds = {});
    /// Each search builds its own, so that nothing outlives it.
    static Ref<IndexObject2> createIndex(const Items& findIn);
    static Items getItems(const std::string& upperText, const IndexObject2* index);
    static Items getItemsObjectType(const std::string& upperText, const IndexObject2* index,
                                    const std::vector<std::string>& objectTypeIds);
};

} // namespace duzeva::game
