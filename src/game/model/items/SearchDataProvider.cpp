/*
 * Builds the two rows of category icons for the filter bars and hands them out by owner. Each row
 * is built from pairs of a category value and an icon name, on the first request for it, and is
 * then kept in a function-level static.
 */
#include "game/model/items/SearchDataProvider.h"

#include "core/util/TextureUtils.h"
#include "game/core/ObjectType.h"
#include "ui/list/ListProvider.h"

#include <utility>
#include <vector>

namespace duzeva::game {

namespace {

constexpr const char* ATLAS_UI = "ui";

Ref<ui::ListProvider> createProvider(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::vector<Ref<SearchCategoryItem>> items;
    for (const auto& [data, icon] : entries) {
        // One icon name yields both pictures: "filter-all-icon" asks the atlas for
        // "filter-all-icon-up" and "filter-all-icon-down", so both must exist under those names.
        items.push_back(make<SearchCategoryItem>(data, core::TextureUtils::getTextureTag(ATLAS_UI, icon + "-up"),
                                                 core::TextureUtils::getTextureTag(ATLAS_UI, icon + "-down")));
    }
    return ui::ListProvider::createFrom(std::move(items));
}

} // namespace

Ref<ui::ListProvider> SearchDataProvider::getFilterData(const std::string& ownerId) {
    // Made once and kept for the life of the process, so they are never freed after the frame queue has gone.
    static auto& player = *new Ref<ui::ListProvider>();
    static auto& contractor = *new Ref<ui::ListProvider>();
    if (ownerId == ObjectType::PLAYER) {
        if (!player) {
            player = createProvider({{CATEGORY_ALL, "filter-all-icon"},
                                     {ObjectType::LOCOMOTIVE, "filter-locomotives-icon"},
                                     {ObjectType::WAGON, "filter-passenger-icon"},
                                     {ObjectType::BUILDING, "filter-buildings-icon"},
                                     {CATEGORY_OTHERS, "filter-other-icon"}});
        }
        return player;
    }
    // Every owner id other than the player's ends here, so two contractors get the same provider
    // object, and a change made to it for one shows for the other.
    if (!contractor) {
        contractor = createProvider({{CATEGORY_ALL, "filter-all-icon"},
                                     {ObjectType::BUILDING, "filter-buildings-icon"},
                                     {ObjectType::DECORATION, "filter-decorations-icon"}});
    }
    return contractor;
}

} // namespace duzeva::game
