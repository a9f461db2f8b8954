/*
 * Counts a set of locomotives by group and keeps the totals as rows of a current value against a
 * maximum. Both passes take their counts from the same table, so the two numbers of a row belong
 * to the same group. The maximums have to be set first: until then there are no rows, and an
 * update changes nothing.
 */
#include "game/model/museum/MuseumStatistics.h"

#include "game/definitions/LocomotiveEraId.h"
#include "game/model/museum/LocoStorage.h"

namespace duzeva::game {
namespace {

struct Row {
    const char* locaKey;
    int count;
    bool isBlue = false;
};

std::vector<Row> countRows(const LocoStorage& locos) {
    return {
        {"MNT051", locos.count(), true},
        {"MNT018", locos.count(LocomotiveEraId::STEAM)},
        {"MNT019", locos.count(LocomotiveEraId::DIESEL)},
        {"MNT020", locos.count(LocomotiveEraId::ELECTRIC)},
        {"MNT021", locos.count(LocomotiveEraId::MAGLEV)},
        {"MNT083", locos.count(LocomotiveEraId::HYPERLOOP)},
        {"MNT052", static_cast<int>(locos.getAchievementRewardLocos().size())},
        {"MNT055", static_cast<int>(locos.getSpecialOfferLocos().size())},
    };
}

} // namespace

Ref<MuseumStatisticsItem> MuseumStatisticsItem::create(std::string descriptionLocaKey, int maxValue, bool isBlue) {
    const auto item = make<MuseumStatisticsItem>();
    item->descriptionLocaKey = std::move(descriptionLocaKey);
    item->maxValue = maxValue;
    item->isBlue = isBlue;
    return item;
}

void MuseumStatistics::init(const LocoStorage& allLocos) {
    _statisticsItems.clear();
    for (const Row& row : countRows(allLocos)) {
        _statisticsItems.push_back(MuseumStatisticsItem::create(row.locaKey, row.count, row.isBlue));
    }
}

void MuseumStatistics::update(const LocoStorage& collectedLocos) {
    const std::vector<Row> rows = countRows(collectedLocos);
    // Rows are matched by position alone, so the order in `countRows` is what ties a count to its
    // item. With 40 diesel locomotives in all and 12 collected, index 2 holds 12 of 40.
    for (std::size_t i = 0; i < _statisticsItems.size(); ++i) {
        _statisticsItems[i]->currentValue = rows[i].count;
    }
}

} // namespace duzeva::game
