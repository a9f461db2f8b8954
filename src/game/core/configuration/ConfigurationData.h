#pragma once

#include "game/core/connection/IConnectionServiceConfig.h"

// The sections of the configuration file. Each reads itself from its JSON object; a missing text is empty.

namespace duzeva::game {

class IConfigurationData : public virtual Object {};

/// "gateways": the addresses of the services around the game server.
struct GatewaysData final : IConfigurationData {
    explicit GatewaysData(const Value& data);

    const std::string loginUrl;
    const std::string gdprUrl;
    const std::string connectUrl;
    const std::string lostPasswordUrl;
    const std::string logUrl;
    /// The payments backend.
    const std::string qpyApiUrl;
    /// The desktop's stand-in store; empty where the device has a store of its own.
    const std::string storeUrl;
    /// With the placeholders "{ID}" and "{SIZE}".
    const std::string avatarUrl;
    /// With the placeholders "{ID}", "{WIDTH}" and "{HEIGHT}".
    const std::string fbAvatarUrl;
    /// With the placeholders "{PLATFORM}", "{LOGIN_TYPE}" and "{REASON}".
    const std::string deleteAccountUrl;
    const std::string cancelAccountDeletionUrl;
};

/// "urls": the web pages that the player can be sent to.
struct UrlsData final : IConfigurationData {
    explicit UrlsData(const Value& data);

    const std::string termsUrl;
    const std::string privacyUrl;
    const std::string supportUrl;
    const std::string forumUrl;
    const std::string fanpageUrl;
};

/// "connection": how the game connection resends. The delays are in milliseconds.
struct ConnectionData final : IConfigurationData {
    explicit ConnectionData(const Value& data);

    const int resendMessageDelay;
    const int resendMessageMaxDelay;
    const int logErrorAfterResendCountReachValue;
};

/// "connection_service": how tasks are batched.
class ConnectionServiceData final : public IConfigurationData, public IConnectionServiceConfig {
public:
    explicit ConnectionServiceData(const Value& data);

    bool forceSendTask() const override { return _forceSendTask; }
    int maxTasksInCollection() const override { return _maxTasksInCollection; }
    int sendingCollectionInterval() const override { return _sendingCollectionIntervalMs; }

private:
    int _maxTasksInCollection;
    int _sendingCollectionIntervalMs;
    bool _forceSendTask;
};

/// "content": how content files are fetched.
struct ContentData final : IConfigurationData {
    explicit ContentData(const Value& data);

    /// Whether files are found through the content file list, rather than under their plain ids.
    const bool hashedContent;
    const int resourceLoaderRetryTimeoutSec;
    /// After how many loads from the fallback server the main one is no longer tried; -1 for never.
    const int permanentlySwitchToFallbackUrlCountdown;
};

/// "tracking": what the tracking service passes on, unchanged, in its first message.
struct TrackingData final : IConfigurationData {
    TrackingData() = default;
    explicit TrackingData(const Value& data);

    const std::optional<std::string> target{};
    const std::optional<std::string> token{};
    const bool debug = false;
};

/// "common": general switches.
struct CommonData final : IConfigurationData {
    explicit CommonData(const Value& data);

    /// The game restarts after more minutes than this in the background; 0 or less for never.
    const int restartAppAfterReactivatedMin;
    /// A device with a shorter screen diagonal counts as a phone.
    const double mobileDimensionMaxInch;
    const bool billingDebug;
};

} // namespace duzeva::game
