#pragma once

#include "core/context/ApplicationContext.h"
#include "game/core/connection/ConnectionService.h"
#include "support/core/Network.h"

namespace duzeva::game {

/// A context with the core model and the connection service, whose start-up step has sent the opening request.
class ConnectedGame : public core::Network {
public:
    static constexpr int FLUSH_INTERVAL_MS = 3000;

    ConnectedGame();
    ~ConnectedGame();

    Ref<core::ApplicationContext> context = make<core::ApplicationContext>();
    Ref<ConnectionService> service = make<ConnectionService>();
    /// What the start-up step has reported.
    std::vector<bool> completions;
    /// The errors that the game was stopped with.
    std::vector<Value> stops;
};

} // namespace duzeva::game
