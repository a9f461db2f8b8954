#pragma once

#include "core/context/DispatcherEvent.h"

#include <string>

namespace duzeva::game {

/// Shared graphics have loaded or failed to, or are to be loaded again.
class ContentResourceServiceEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* READY = "ResourceManagerServiceEvent.READY";
    static constexpr const char* ERROR = "ResourceManagerServiceEvent.ERROR";
    static constexpr const char* BALLOONS_CHESTS_RELOAD = "ResourceManagerServiceEvent.BALLOONS_CHESTS_RELOAD";
    static constexpr const char* BALLOONS_CHESTS_UPDATED = "ResourceManagerServiceEvent.BALLOONS_CHESTS_UPDATED";

    explicit ContentResourceServiceEvent(std::string_view type, Value error = {})
        : DispatcherEvent(type), error(std::move(error)) {}

    Value error;
};

} // namespace duzeva::game
