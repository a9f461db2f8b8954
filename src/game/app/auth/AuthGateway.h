#pragma once

#include "core/net/IConnection.h"
#include "core/net/IConnectionConfig.h"
#include "core/net/IResponseMessage.h"
#include "core/signals/Signal.h"

#include <string>

namespace duzeva::game {

class AuthMessage;

/// An answer of the login, recovery or linking gateway.
struct AuthServiceEvent {
    static constexpr const char* RESPONSE = "AuthServiceEvent.RESPONSE";

    Ref<core::IResponseMessage> response;
};

/// What the clients of the account gateways share: their listeners, and the facts that every login message carries.
/// Listeners hear only of answers. A request that gets none is resent for as long as it takes.
class AuthGateway : public virtual Object {
public:
    using Listener = Callback<AuthServiceEvent>;

    void addResponseEventListener(const Listener& listener) { _responseSignal.add(listener); }
    void removeResponseEventListener(const Listener& listener) { _responseSignal.remove(listener); }
    void removeResponseEventListeners() { _responseSignal.removeAll(); }

protected:
    AuthGateway(std::string appVersion, std::string platform);

    /// `checkAnswer` checks the data of each accepted answer, which is sent again when it throws.
    static Ref<core::IConnection> createConnection(const std::string& url, std::string_view loggerName,
                                                   const Callback<core::IMessageResponder*>& onResponse,
                                                   core::AnswerCheck checkAnswer = {});

    void addDeviceFacts(AuthMessage* message) const;

    core::Signal1<AuthServiceEvent> _responseSignal;

private:
    std::string _appVersion;
    std::string _platform;
};

} // namespace duzeva::game
