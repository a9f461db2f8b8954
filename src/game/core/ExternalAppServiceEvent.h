#pragma once

#include "core/context/DispatcherEvent.h"

namespace duzeva::game {

/// Asks the shell to stop or restart the game, which its context cannot do from inside.
class ExternalAppServiceEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* STOP_APPLICATION = "ExternalAppServiceEvent.STOP_APPLICATION";
    static constexpr const char* RESTART_APPLICATION = "ExternalAppServiceEvent.RESTART_APPLICATION";

    explicit ExternalAppServiceEvent(std::string_view type, Value error = {})
        : DispatcherEvent(type), error(std::move(error)) {}

    /// Why the game stops: an `ErrorMessage` from the server, or any other error. Null for a restart.
    Value error;
};

} // namespace duzeva::game
