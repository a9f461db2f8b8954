#pragma once

#include "runtime/Object.h"

#include <string>

namespace duzeva::ui {
class ListProvider;
} // namespace duzeva::ui

namespace duzeva::game {

/// One icon of a search bar's category row: what it selects, and its pictures in the "ui" atlas.
class SearchCategoryItem final : public virtual Object {
public:
    SearchCategoryItem(std::string data, std::string normalIcon, std::string selectedIcon)
        : data(std::move(data)), normalIcon(std::move(normalIcon)), selectedIcon(std::move(selectedIcon)) {}

    std::string data;
    std::string normalIcon;
    std::string selectedIcon;
};

/// The two fixed rows of search categories that the shop and the storage hand to their filter bars: one for the
/// player's own shop and storage, one for a contractor's.
class SearchDataProvider final {
public:
    static constexpr const char* CATEGORY_ALL = "all";
    static constexpr const char* CATEGORY_OTHERS = "others";

    /// The player's row for the owner "player", the contractors' row for any other. Each is made on first use and the
    /// same provider is returned from then on.
    static Ref<ui::ListProvider> getFilterData(const std::string& ownerId);
};

} // namespace duzeva::game
