#pragma once

#include "runtime/Object.h"
#include "runtime/Value.h"

#include <string>

namespace duzeva::game {

/// A station's economy in a few numbers. The server sends one for each station, also for those not loaded yet.
class StationSummaryVO final : public Object {
public:
    static Ref<StationSummaryVO> parsePlayerFromJSON(const std::string& id, const Value& data);
    static Ref<StationSummaryVO> parseContractorFromJSON(const std::string& id, const Value& data);

    /// How many passengers a station with this income can hold.
    static double getStationPassengerLimit(double income);

    StationSummaryVO(std::string stationId, std::string contractorId)
        : stationID(std::move(stationId)), contractorId(std::move(contractorId)) {}

    bool isContractor() const { return !contractorId.empty(); }
    bool isPlayer() const { return !isContractor(); }

    /// Passengers an hour. The limit follows it, unless either was unreadable.
    double passengerIncome() const { return _passengerIncome; }
    void setPassengerIncome(double value);

    std::string stationID;
    /// Empty for one of the player's stations.
    std::string contractorId;
    double passengerLimit = 0;
    int unusedGridCount = 0;
    int decorationCount = 0;
    /// The factors that the station's flags give.
    double flagIncomeBonus = 1;
    double flagLimitBonus = 1;

private:
    double _passengerIncome = 0;
};

} // namespace duzeva::game
