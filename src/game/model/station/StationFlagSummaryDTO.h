#pragma once

#include "runtime/Object.h"

#include <vector>

namespace duzeva::game {

class StationVO;

/// The flags of several stations added up, for display.
class StationFlagSummaryDTO final : public Object {
public:
    static Ref<StationFlagSummaryDTO> fromStations(const std::vector<Ref<StationVO>>& stations);

    StationFlagSummaryDTO(double flagLimitBonus, double flagIncomeBonus, int flagsCount)
        : _flagLimitBonus(flagLimitBonus), _flagIncomeBonus(flagIncomeBonus), _flagsCount(flagsCount) {}

    /// As factors, and as the whole per cent that they add.
    double flagLimitBonus() const { return _flagLimitBonus; }
    double flagIncomeBonus() const { return _flagIncomeBonus; }
    double flagLimitBonusPercent() const;
    double flagIncomeBonusPercent() const;

    /// The flag places taken, and those that the player has.
    int flagsCount() const { return _flagsCount; }
    int flagsLimit() const;

private:
    double _flagLimitBonus;
    double _flagIncomeBonus;
    int _flagsCount;
};

} // namespace duzeva::game
