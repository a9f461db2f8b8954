#pragma once

#include <string>

namespace duzeva::game {

/// Whose a station is. The server sends these texts.
struct StationType {
    static constexpr const char* PLAYER = "player";
    static constexpr const char* CONTRACTOR = "contractor";
    static constexpr const char* FRIEND = "friend";
    /// The far end of a local train's trip.
    static constexpr const char* DESTINATION = "destination";
};

/// The unique ids by which the client tells stations of all types apart.
namespace StationUid {

std::string ofPlayer(const std::string& stationId);
/// An id that is no number is used as it stands.
std::string ofContractor(const std::string& contractorId);
std::string ofDestination(const std::string& destinationId);
std::string ofFriend(const std::string& friendId, const std::string& stationId);

} // namespace StationUid

} // namespace duzeva::game
