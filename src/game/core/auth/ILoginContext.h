#pragma once

#include "core/signals/Signal.h"
#include "runtime/Object.h"

#include <string>

namespace duzeva::game {

class AuthConfig;
class ConnectResponse;

/// What a running game can ask of the login: logging out, and linking the player to an account.
class ILoginContext : public virtual Object {
public:
    /// The last finished login; null before the first.
    virtual Ref<AuthConfig> authConfig() const = 0;

    /// Carries the action that ended a login or a linking.
    virtual core::Signal1<std::string>& onComplete() = 0;

    /// The result of the last linking, handed out once. Null when it came to none.
    virtual Ref<ConnectResponse> popConnectResponse() = 0;

    /// Forgets the stored login. A guest's is kept, as there is no other way back to that player.
    virtual void logout() = 0;

    virtual void startFacebookConnect() = 0;
    virtual void startAppleConnect() = 0;
    virtual void startPortalConnect() = 0;
};

} // namespace duzeva::game
