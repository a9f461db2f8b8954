#pragma once

#include "runtime/Object.h"
#include "runtime/Value.h"

#include <string>
#include <vector>

namespace duzeva::game {

/// Prices that the shop sells for a limited time.
class SpecialOfferVO final : public virtual Object {
public:
    static constexpr const char* START_TIME = "start_time";
    static constexpr const char* END_TIME = "end_time";
    static constexpr const char* PRICES = "prices";

    SpecialOfferVO(std::string id, const Value& data);

    /// The ids of the price definitions.
    const std::vector<std::string>& getPrices() const { return _prices; }
    /// The first and the last moment of the offer, in milliseconds of server time.
    double startTime() const { return _startTime; }
    double endTime() const { return _endTime; }

private:
    std::string _id;
    double _startTime;
    double _endTime;
    std::vector<std::string> _prices;
};

} // namespace duzeva::game
