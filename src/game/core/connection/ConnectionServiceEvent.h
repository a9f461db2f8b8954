#pragma once

#include "core/context/DispatcherEvent.h"
#include "core/net/IMessageResponder.h"
#include "game/core/connection/ResponseResults.h"

namespace duzeva::game {

/// What has become of a request on the game connection.
class ConnectionServiceEvent final : public core::DispatcherEvent {
public:
    /// The server accepted it. Only this type has `results`.
    static constexpr const char* RESPONSE = "ConnectionServiceEvent.RESPONSE";
    /// The server refused it, and the connection is closed.
    static constexpr const char* RESPONSE_ERROR = "ConnectionServiceEvent.RESPONSE_ERROR";
    /// The connection passed on an answer that did not parse.
    static constexpr const char* ERROR = "ConnectionServiceEvent.ERROR";
    /// An attempt failed, and the next is scheduled.
    static constexpr const char* RESEND = "ConnectionServiceEvent.RESEND";
    /// An attempt went out.
    static constexpr const char* SEND = "ConnectionServiceEvent.SEND";

    ConnectionServiceEvent(std::string_view type, Ref<core::IMessageResponder> responder,
                           Ref<ResponseResults> results = nullptr)
        : DispatcherEvent(type), responder(std::move(responder)), results(std::move(results)) {}

    Ref<core::IMessageResponder> responder;
    Ref<ResponseResults> results;
};

} // namespace duzeva::game
