#pragma once

#include "core/signals/Signal.h"
#include "platform/entry/IAttributionListener.h"
#include "zentile2d/geom/GRectangle.h"

#include <optional>
#include <vector>

namespace duzeva::platform {

// What the bridges need of each outside service. A port to a device implements those that it has, and puts them in
// `NativeSdks::current()` before the game starts. All answers must arrive on the main thread.

/// Android's description of itself. A field that cannot be read throws.
class IAndroidRuntime : public virtual Object {
public:
    /// Such as "MODEL".
    virtual std::string buildField(const std::string& name) const = 0;
    /// Such as "RELEASE".
    virtual std::string versionField(const std::string& name) const = 0;
    virtual int apiLevel() const = 0;
};

/// The social network.
class ISocialNetworkSdk : public virtual Object {
public:
    struct Options {
        std::string appId;
        std::string clientToken;
        bool cookies = true;
        bool logging = true;
        bool statusCheck = true;
        bool frictionlessRequests = true;
        bool parseWebMarkup = false;
        std::string locale = "en_US";
    };
    struct Result {
        /// Empty when there was none.
        std::string error;
        bool cancelled = false;
        std::string rawResult;
    };
    struct AccessToken {
        std::string token;
        std::string userId;
    };
    struct Link {
        std::string url;
        std::string title;
        std::string description;
        std::string photoUrl;
    };

    virtual bool isInitialized() const = 0;
    virtual void initialize(const Options& options, const Callback<>& onComplete) = 0;
    virtual void activateApp() = 0;
    virtual void logIn(const std::vector<std::string>& permissions, bool limited, const Callback<Result>& onResult) = 0;
    virtual bool isLoggedIn() const = 0;
    virtual std::optional<AccessToken> currentAccessToken() const = 0;
    virtual std::string profileUserId() const = 0;
    virtual void logOut() = 0;
    virtual void shareLink(const Link& link, const Callback<Result>& onResult) = 0;
};

/// Signing in with an Apple id.
class IAppleSignInSdk : public virtual Object {
public:
    enum class UserCredentialState { Revoked, Authorized, NotFound };
    enum class UserDetectionStatus { LikelyReal, Unknown, Unsupported };
    struct UserInfo {
        std::string userId;
        std::string email;
        std::string displayName;
        std::string idToken;
        std::string error;
        UserDetectionStatus userDetectionStatus = UserDetectionStatus::Unknown;
    };
    struct CallbackArgs {
        UserCredentialState credentialState = UserCredentialState::NotFound;
        UserInfo userInfo;
        /// None on success. It contains "1001" when the player cancelled.
        std::optional<std::string> error;
    };

    /// Answers exactly once.
    virtual void logIn(const Callback<CallbackArgs>& onResult) = 0;
};

/// The service that knows which advertisement brought the player.
class IAttributionSdk : public virtual Object {
public:
    virtual void waitForTrackingAuthorization(int timeoutSeconds) = 0;
    virtual void setCustomerUserId(const std::string& userId) = 0;
    virtual void initialize(const std::string& developerKey, const std::optional<std::string>& appId,
                            IAttributionListener* receiver) = 0;
    virtual void start() = 0;
    virtual std::optional<std::string> attributionId() const = 0;
};

struct NotificationInfo {
    std::optional<int> Id;
    std::string Title;
    std::string CustomData;
};

/// The device's local and push notifications.
class INotificationsSdk : public virtual Object {
public:
    struct Channel {
        std::string id;
        std::string name;
        std::string description;
        int importance = 0;
    };
    struct PushMessage {
        std::string id;
        std::vector<std::pair<std::string, std::string>> data;
    };

    virtual bool initialize() = 0;
    virtual void registerChannel(const Channel& channel) = 0;
    virtual bool areNotificationsEnabled() const = 0;
    /// Decides for itself whether, and how often, the player is asked.
    virtual void askForPermission() = 0;
    virtual void cancelAllScheduled() = 0;
    virtual void cancelAllDisplayed() = 0;
    virtual void cancelDisplayed(int id) = 0;
    /// The notification from which the application was opened.
    virtual std::optional<NotificationInfo> openedFrom() const = 0;
    /// A request that fails is not answered.
    virtual void requestPushToken(const Callback<std::string>& onToken) = 0;

    /// A local notification fell due while the application was running.
    core::Signal1<NotificationInfo> onNotification;
    core::Signal1<PushMessage> onPushMessage;
};

/// The device's advertising id.
class IAdvertisingIdSdk : public virtual Object {
public:
    struct Answer {
        std::optional<std::string> id;
        bool isLimitAdTrackingEnabled = false;
        std::optional<std::string> error;
    };

    virtual void request(const Callback<Answer>& onResponse) = 0;
};

enum class TrackingAuthorizationStatus { NotSupported = -2, Error, NotDetermined, Restricted, Denied, Authorized };

/// The device's own question whether the player may be tracked.
class ITrackingPromptSdk : public virtual Object {
public:
    virtual TrackingAuthorizationStatus status() const = 0;
    virtual void request(const Callback<TrackingAuthorizationStatus>& onAnswer) = 0;
};

/// The advertising service that plays rewarded videos.
class IRewardedVideoSdk : public virtual Object {
public:
    virtual void trackNetworkState(bool track) = 0;
    virtual void setUserId(const std::string& userId) = 0;
    /// Starts it for rewarded videos alone.
    virtual void start(const std::string& appKey) = 0;
    virtual void setPaused(bool paused) = 0;
    virtual void show(const std::string& placement) = 0;

    core::Signal0 onOpened;
    /// This and `onRewarded` come in either order.
    core::Signal0 onClosed;
    core::Signal0 onRewarded;
    core::Signal1<bool> onAvailabilityChanged;
    /// A code and a description.
    core::Signal2<int, std::string> onShowFailed;
};

/// One browser view of the device, laid over the game.
class IWebView : public virtual Object {
public:
    struct Options {
        bool openLinksExternally = true;
        bool spinner = false;
        bool scrollBars = false;
        bool bounces = false;
        bool zoom = false;
    };

    /// In screen pixels.
    virtual void setFrame(const zentile::GRectangle& frame) = 0;
    virtual void configure(const Options& options) = 0;
    /// Without any transition.
    virtual void setVisible(bool visible) = 0;
    virtual void load(const std::string& url) = 0;
    virtual void destroy() = 0;

    core::Signal0 onPageFinished;
    /// A code and a message.
    core::Signal2<int, std::string> onPageError;
};

/// The device's source of browser views.
class IWebViewSdk : public virtual Object {
public:
    virtual Ref<IWebView> createView() = 0;
};

enum class RuntimePlatform { Desktop, Android, IPhone };

/// The outside services that this device has. A desktop has none.
struct NativeSdks {
    static NativeSdks& current() {
        static NativeSdks sdks;
        return sdks;
    }

    RuntimePlatform platform = RuntimePlatform::Desktop;
    Ref<IAndroidRuntime> android;
    Ref<ISocialNetworkSdk> socialNetwork;
    Ref<IAppleSignInSdk> appleSignIn;
    Ref<IAttributionSdk> attribution;
    Ref<INotificationsSdk> notifications;
    Ref<IAdvertisingIdSdk> advertisingId;
    Ref<ITrackingPromptSdk> trackingPrompt;
    Ref<IRewardedVideoSdk> rewardedVideo;
    Ref<IWebViewSdk> webViews;
};

} // namespace duzeva::platform
