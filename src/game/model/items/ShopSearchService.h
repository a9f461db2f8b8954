#pragma once

#include "runtime/Object.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace duzeva::game {

/// The searchable texts of some prices: the names of what they sell, upper-cased.
class IndexObject final : public virtual Object {
public:
    IndexObject(std::vector<std::string> names, std::vector<std::string> prices,
                std::map<std::string, std::vector<int>> objectTypeIndexes)
        : _names(std::move(names)), _prices(std::move(prices)), _objectTypeIndexes(std::move(objectTypeIndexes)) {}

    const std::vector<std::string>& names() const { return _names; }
    const std::vector<std::string>& prices() const { return _prices; }
    /// For each object type sold, the positions of its prices, ascending.
    const std::map<std::string, std::vector<int>>& objectTypeIndexes() const { return _objectTypeIndexes; }

private:
    std::vector<std::string> _names;
    std::vector<std::string> _prices;
    std::map<std::string, std::vector<int>> _objectTypeIndexes;
};

/// Finds prices by the name of what they sell, and of its train sets, ignoring case. Outside a live build the
/// definition's id matches too.
struct ShopSearchService {
    using PriceIds = std::vector<std::string>;

    /// Each price once, at its first place; with types, grouped by type in their order.
    static PriceIds find(const std::string& text, const PriceIds& findIn,
                         const std::vector<std::string>& objectTypeIds = {});
    /// Each search builds its own, so that nothing outlives it.
    static Ref<IndexObject> createIndex(const PriceIds& findIn);
    static PriceIds getPrices(const std::string& upperText, const IndexObject* index);
    static PriceIds getPricesObjectType(const std::string& upperText, const IndexObject* index,
                                        const std::vector<std::string>& objectTypeIds);
};

} // namespace duzeva::game
