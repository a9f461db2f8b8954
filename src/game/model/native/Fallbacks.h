/*
 * Implements the bridge interfaces with no device service behind them: queries answer false, empty
 * or no value, and commands do nothing. Callbacks are treated in two ways. Attribution data,
 * tracking consent and video set-up answer at once, inside the call, so a caller that waits for
 * them can go on. Alerts, logins, invitations and push tokens drop the callback, so the caller
 * must not depend on hearing back.
 */
#pragma once

#include "game/model/native/IANEAlert.h"
#include "game/model/native/IANEAndroidFullScreen.h"
#include "game/model/native/IANEApple.h"
#include "game/model/native/IANEAppsFlyer.h"
#include "game/model/native/IANEBCommon.h"
#include "game/model/native/IANEFacebook.h"
#include "game/model/native/IANEGameCenter.h"
#include "game/model/native/IANETrackingManager.h"
#include "game/model/native/INotifications.h"
#include "game/model/native/IVideoRewardsInterface.h"
#include "game/model/video/IVideoRewardResponder.h"

namespace duzeva::game {

// What `ANEStaticContext` hands out for a service that the device lacks.

class FAKEANEAlert final : public IANEAlert {
public:
    // False is the only sign that nothing was shown. Neither button's callback will run, so
    // whatever they would have done is left to the caller.
    bool showAlert(const std::string&, const std::string&, const std::string&, Callback<>, const std::string&,
                   Callback<>) override {
        return false;
    }
};

class FAKEANEAndroidFullScreen final : public IANEAndroidFullScreen {
public:
    void fullScreenTurnOn() override {}
};

class FAKEANEApple final : public IANEApple {
public:
    bool isSupported() const override { return false; }
    // Not even a failure is reported, so `isSupported` has to be asked before a login is started.
    void logIn(Callback<const IANEAppleResponse&>) override {}
};

class FAKEANEAppsFlyer final : public IANEAppsFlyer {
public:
    void init(const std::string&) override {}
    void sendTracking() override {}
    std::optional<std::string> getAppsFlyerUID() const override { return std::nullopt; }
    // Runs the callback before returning, so the caller must be ready for the answer while it is
    // still making the request. The answer is no value rather than an empty string, which keeps it
    // apart from data that arrived empty.
    void getConversionData(Callback<const std::optional<std::string>&> callback) override { callback(std::nullopt); }
    void getRetargetingData(Callback<const std::optional<std::string>&> callback) override { callback(std::nullopt); }
};

class FAKEANEBCommon final : public IANEBCommon {
public:
    bool isRemoteNotificationsEnabled() const override { return false; }
    bool canOpenSettings() const override { return false; }
    void openSettings() override {}
};

class FAKEANEFacebook final : public IANEFacebook {
public:
    void init() override {}
    bool isSupported() const override { return false; }
    // Empty is also what the interface gives while nobody is logged in, so callers can treat both
    // cases alike.
    std::string accessToken() const override { return {}; }
    std::string userId() const override { return {}; }
    bool isLimited() const override { return false; }
    void logInWithReadPermissions(const Value&, Callback<const IANEFacebookResponse&>) override {}
    void logOut() override {}
    void share(const std::string&, const std::string&, const std::string&, const std::string&,
               const std::string&) override {}
    void appInvite(Callback<bool, bool, const std::string&>) override {}
};

class FAKEANEGameCenter final : public IANEGameCenter {
public:
    std::string playerId() const override { return {}; }
    void showAchievements() override {}
};

class FAKEANETrackingManager final : public IANETrackingManager {
public:
    bool canRequest() const override { return false; }
    // Answers with a refusal even though `canRequest` is false, so a caller that skips that check
    // still gets its reply.
    void request(Callback<bool> callback) override { callback(false); }
};

class FAKEANEVideoRewards final : public IVideoRewardsInterface {
public:
    // Reports failure before returning. No state is kept, so `isAvailable` stays false however
    // often this is called.
    void initialize(Callback<bool> callback, const std::string&, bool, bool) override { callback(false); }
    bool isSupported() const override { return false; }
    bool isAvailable() const override { return false; }
    bool isPlaying() const override { return false; }
    void toggleSounds(bool) override {}
    void setActive(bool) override {}
    void closeResponders() override {}

    /// Ends at once, without a reward.
    void play(IVideoRewardResponder* responder) override {
        // A responder hears opened before completed, as a pair, so what it sets up on the first it
        // can undo on the second. Both arrive before `play` returns, and `responder` must not be
        // null.
        responder->dispatchOpened();
        responder->dispatchCompleted();
    }
};

class FAKENotifications final : public INotifications {
public:
    void init() override {}
    bool pushNotificationsEnabled() const override { return false; }
    std::optional<std::string> getFCMToken() const override { return std::nullopt; }
    std::optional<std::string> getNotificationData() const override { return std::nullopt; }
    /// No token ever comes, so there is no reason to keep the listener alive.
    void addOnFCMRegistrationId(Callback<const std::string&>) override {}
};

} // namespace duzeva::game
