#pragma once

#include "game/model/station/StationVO.h"

namespace duzeva::game {

/// One row of the stations' overview. It copies nothing: each number is worked out from the station when it is read.
class StationSummaryDTO final : public Object {
public:
    /// The bonuses are factors, and count only for the player's own stations.
    static Ref<StationSummaryDTO> fromPlayerStation(StationVO* station, double passengerLimitBonus,
                                                    double passengerIncomeBonus);
    static Ref<StationSummaryDTO> fromContractorStation(StationVO* station);
    /// Leaves out the friends' stations and the destinations.
    static std::vector<Ref<StationSummaryDTO>> fromStations(const std::vector<Ref<StationVO>>& stations,
                                                            double passengerLimitBonus, double passengerIncomeBonus);

    StationSummaryDTO(StationVO* station, double passengerLimitBonus, double passengerIncomeBonus)
        : _station(station), _passengerLimitBonus(passengerLimitBonus), _passengerIncomeBonus(passengerIncomeBonus) {}

    /// Both are whole numbers, with the bonuses in them.
    double passengerLimit() const;
    double passengerIncome() const;

    int unusedGridCount() const { return _station->unusedGridCount(); }
    int decorationCount() const { return _station->decorationCount(); }
    int decorationLimit() const;

    const std::string& stationType() const { return _station->stationType(); }
    const std::string& stationUniqueId() const { return _station->uniqueId(); }
    int stationIndex() const { return _station->stationIndex(); }
    const std::string& contractorId() const { return _station->contractorId(); }

private:
    Ref<StationVO> _station;
    double _passengerLimitBonus;
    double _passengerIncomeBonus;
};

} // namespace duzeva::game
