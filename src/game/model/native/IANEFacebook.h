#pragma once

#include "runtime/Callback.h"
#include "runtime/Object.h"
#include "runtime/Value.h"

#include <string>

namespace duzeva::game {

/// How a login turned out.
struct IANEFacebookResponse {
    bool success = false;
    bool canceled = false;
    std::string errorMessage;
};

/// The social network: logging in, sharing and inviting.
class IANEFacebook : public virtual Object {
public:
    virtual void init() = 0;
    virtual bool isSupported() const = 0;

    /// Empty while nobody is logged in.
    virtual std::string accessToken() const = 0;
    virtual std::string userId() const = 0;
    /// The player has granted only a limited login.
    virtual bool isLimited() const = 0;

    /// `permissions` is a list of the permissions' names; null asks for none.
    virtual void logInWithReadPermissions(const Value& permissions, Callback<const IANEFacebookResponse&> callback) = 0;
    virtual void logOut() = 0;

    virtual void share(const std::string& contentUrl, const std::string& contentTitle,
                       const std::string& contentDescription, const std::string& imageUrl, const std::string& ref) = 0;

    /// The callback hears whether the invitation succeeded, whether it was cancelled, and a status text.
    virtual void appInvite(Callback<bool, bool, const std::string&> callback) = 0;
};

} // namespace duzeva::game
