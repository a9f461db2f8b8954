#pragma once

#include "core/log/ILogger.h"
#include "game/model/native/IANEFacebook.h"
#include "platform/bridges/NativeSdks.h"

namespace duzeva::platform {

/// Logs in to the social network and shares links on it. On iOS the login is a limited one.
class HostFacebook final : public game::IANEFacebook {
public:
    /// Reports the return to the foreground, or tries again a start that failed. Does nothing without a bridge.
    static void OnApplicationResume();

    explicit HostFacebook(ISocialNetworkSdk* sdk);

    void init() override;
    bool isSupported() const override { return true; }
    bool isLimited() const override;
    std::string accessToken() const override;
    std::string userId() const override;

    /// A second login takes the answer that the first is waiting for.
    void logInWithReadPermissions(const Value& permissions,
                                  Callback<const game::IANEFacebookResponse&> callback) override;
    void logOut() override { _sdk->logOut(); }

    bool canShare() const { return true; }
    /// A failure is only logged.
    void share(const std::string& contentUrl, const std::string& contentTitle, const std::string& contentDescription,
               const std::string& imageUrl, const std::string& ref) override;
    void appInvite(Callback<bool, bool, const std::string&> callback) override {
        callback(false, false, "Not supported!");
    }

private:
    void onInitComplete();
    void onLogin(const ISocialNetworkSdk::Result& result);
    void onShareCallback(const ISocialNetworkSdk::Result& result);

    static inline Weak<HostFacebook> _instance;

    Ref<ISocialNetworkSdk> _sdk;
    Ref<core::ILogger> _logger;
    std::string _limitedToken;
    Callback<const game::IANEFacebookResponse&> _loginCallback;
};

} // namespace duzeva::platform
