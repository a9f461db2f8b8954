#pragma once

#include "core/signals/Signal.h"
#include "runtime/Object.h"

#include <string>

namespace duzeva::game {

enum class AuthProvider;

/// Links the player's account to one more way of logging in, through the login's own screens, and says when that has
/// ended. The outcome is the login context's to hand out: `ILoginContext::popConnectResponse`. One serves one attempt.
class ConnectController final : public Object {
public:
    /// Raised when the linking has ended, however; at once when there is no login to link through.
    core::Signal0 onComplete;

    /// A provider that cannot be linked starts nothing, and raises nothing either.
    void start(AuthProvider provider);

private:
    void onConnectComplete(const std::string& action);
};

} // namespace duzeva::game
