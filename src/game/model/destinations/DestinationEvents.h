#pragma once

#include "core/context/DispatcherEvent.h"

#include <string>

namespace duzeva::game {

/// Asks to visit a destination, to choose one for a train, or to end a countdown destination's rest.
class DestinationEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* VISIT_DESTINATION = "DestinationEvent.VISIT_DESTINATION";
    static constexpr const char* REQUESTED_OPEN = "DestinationEvent.REQUESTED_OPEN";
    static constexpr const char* REQUESTED_RESET = "DestinationEvent.REQUESTED_RESET";

    DestinationEvent(std::string_view type, std::string destinationId, std::string trainUId = {})
        : DispatcherEvent(type), destinationId(std::move(destinationId)), trainUId(std::move(trainUId)) {}

    std::string destinationId;
    /// The train for which a destination is to be chosen.
    std::string trainUId;
};

} // namespace duzeva::game
