#pragma once

#include "runtime/Callback.h"
#include "runtime/Object.h"

#include <string>

namespace duzeva::game {

/// How a sign-in turned out.
struct IANEAppleResponse {
    bool success = false;
    std::string userId;
    std::string idToken;
    std::string errorMessage;
};

/// Signs the player in with an Apple id.
class IANEApple : public virtual Object {
public:
    virtual bool isSupported() const = 0;
    virtual void logIn(Callback<const IANEAppleResponse&> callback) = 0;
};

} // namespace duzeva::game
