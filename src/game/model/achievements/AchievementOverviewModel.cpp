/*
 * Keeps the finished and total counts that the achievement overview shows per category. The
 * definitions supply the lines and their order, the server's data fills in the numbers, and single
 * finishes are added on top. Because updates touch known categories only, initialize has to run
 * before update.
 */
#include "game/model/achievements/AchievementOverviewModel.h"

#include "core/util/ReflectUtil.h"
#include "game/core/StaticContext.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/AchievementOverviewCategoryDefinition.h"
#include "runtime/Sort.h"

namespace duzeva::game {

void AchievementOverviewModel::initialize() {
    for (const auto& category : StaticContext::getDefinitions()->getAll<AchievementOverviewCategoryDefinition>()) {
        const auto item = make<AchievementOverviewItem>();
        item->descriptionLocaKey = category->loca();
        item->icon = category->icon();
        item->isBlue = category->highlighted();
        item->sort = category->sort();
        _overviewItems.push_back(item);
        // List and map share the same item, so a count changed through its id shows up in the
        // sorted list without another search.
        _overviewItemsMap[category->categoryId()] = item;
    }
    stableSort(_overviewItems, &AchievementOverviewModel::sortOverviewItems);
}

void AchievementOverviewModel::update(const Value& data) {
    // Data without "item" leaves the counts as they are.
    if (!core::ReflectUtil::hasField(data, "item")) {
        return;
    }
    const Value items = core::ReflectUtil::getField(data, "item");
    for (const std::string& categoryId : core::ReflectUtil::getFields(items)) {
        const Value counts = core::ReflectUtil::getObjectField(items, categoryId);
        updateItemFull(categoryId, core::ReflectUtil::getIntField(counts, "current"),
                       core::ReflectUtil::getIntField(counts, "total"));
    }
}

void AchievementOverviewModel::updateItemFull(const std::string& id, int currentValue, int maxValue) {
    // An id without a line is ignored, so the server may send categories that the table lacks.
    if (const auto found = _overviewItemsMap.find(id); found != _overviewItemsMap.end()) {
        found->second->currentValue = currentValue;
        found->second->maxValue = maxValue;
    }
}

void AchievementOverviewModel::incrementItem(const std::string& id) {
    if (const auto found = _overviewItemsMap.find(id); found != _overviewItemsMap.end()) {
        ++found->second->currentValue;
    }
    // The total is raised even when the category itself has no line. The maximum stays untouched
    // in both.
    if (const auto total = _overviewItemsMap.find(TOTAL_CATEGORY_ID); total != _overviewItemsMap.end()) {
        ++total->second->currentValue;
    }
}

int AchievementOverviewModel::sortOverviewItems(const Ref<AchievementOverviewItem>& a,
                                                const Ref<AchievementOverviewItem>& b) {
    // Positive puts b first, negative a, and 0 leaves the two in the order of the definitions, as
    // the sort is stable.
    if (a->sort > b->sort) {
        return 1;
    }
    return a->sort < b->sort ? -1 : 0;
}

} // namespace duzeva::game
