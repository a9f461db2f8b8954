/*
 * Builds the unique ids by joining a station's type and its ids with underscores, shifting
 * contractors' numbers on the way.
 */
#include "game/model/station/StationType.h"

#include "runtime/Number.h"

#include <fmt/format.h>

namespace duzeva::game {
namespace {

constexpr double CONTRACTOR_ID_OFFSET = 100;

} // namespace

std::string StationUid::ofPlayer(const std::string& stationId) {
    return fmt::format("{}_{}", StationType::PLAYER, stationId);
}

std::string StationUid::ofContractor(const std::string& contractorId) {
    // The shift applies to numbers: contractor `7` becomes `contractor_107`, while an id that does
    // not parse goes in unshifted.
    const auto number = parseInt(contractorId);
    return fmt::format("{}_{}", StationType::CONTRACTOR,
                       number ? numberToText(static_cast<double>(*number) + CONTRACTOR_ID_OFFSET) : contractorId);
}

std::string StationUid::ofDestination(const std::string& destinationId) {
    return fmt::format("{}_{}", StationType::DESTINATION, destinationId);
}

std::string StationUid::ofFriend(const std::string& friendId, const std::string& stationId) {
    return fmt::format("{}_{}_{}", StationType::FRIEND, friendId, stationId);
}

} // namespace duzeva::game
