#pragma once

#include "runtime/Object.h"
#include "runtime/Value.h"

#include <map>
#include <string>
#include <vector>

namespace duzeva::game {

/// One line of the overview: how many achievements of a category are finished, of how many.
class AchievementOverviewItem final : public virtual Object {
public:
    int currentValue = 0;
    int maxValue = 0;
    std::string descriptionLocaKey;
    std::string icon;
    bool isBlue = false;
    /// The lowest comes first.
    int sort = 0;
};

/// The finished achievements by category, with a line for all of them together.
class AchievementOverviewModel final : public virtual Object {
public:
    /// The category of the line that counts all others.
    static constexpr const char* TOTAL_CATEGORY_ID = "-1";

    /// One line for each overview category of the table.
    void initialize();
    /// Takes the server's counts {"item": {category: {"current", "total"}}}.
    void update(const Value& data);
    void updateItemFull(const std::string& id, int currentValue, int maxValue);
    /// One more finish in that category and in the total.
    void incrementItem(const std::string& id);
    const std::vector<Ref<AchievementOverviewItem>>& items() const { return _overviewItems; }

    static int sortOverviewItems(const Ref<AchievementOverviewItem>& a, const Ref<AchievementOverviewItem>& b);

private:
    std::vector<Ref<AchievementOverviewItem>> _overviewItems;
    std::map<std::string, Ref<AchievementOverviewItem>> _overviewItemsMap;
};

} // namespace duzeva::game
