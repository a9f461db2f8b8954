/*
 * Sums flag bonuses and counts over stations, and turns the factors into percentages when asked.
 */
#include "game/model/station/StationFlagSummaryDTO.h"

#include "game/model/player/PlayerBonuses.h"
#include "game/model/station/StationVO.h"
#include "runtime/Number.h"

namespace duzeva::game {

Ref<StationFlagSummaryDTO> StationFlagSummaryDTO::fromStations(const std::vector<Ref<StationVO>>& stations) {
    double limitBonus = 1;
    double incomeBonus = 1;
    int flagsCount = 0;
    // Each factor includes a base of 1, taken off here so that it counts once: 1.1 and 1.2 give
    // 1.3. Without stations both stay 1.
    for (const auto& station : stations) {
        limitBonus += station->flagLimitBonus() - 1;
        incomeBonus += station->flagIncomeBonus() - 1;
        flagsCount += station->flagsCount();
    }
    return make<StationFlagSummaryDTO>(limitBonus, incomeBonus, flagsCount);
}

double StationFlagSummaryDTO::flagLimitBonusPercent() const {
    return roundHalfUp((_flagLimitBonus - 1) * 100);
}

double StationFlagSummaryDTO::flagIncomeBonusPercent() const {
    return roundHalfUp((_flagIncomeBonus - 1) * 100);
}

// Read afresh at each call, unlike the sums.
int StationFlagSummaryDTO::flagsLimit() const {
    return PlayerBonuses::instance->maxFlags();
}

} // namespace duzeva::game
