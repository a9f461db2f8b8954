#pragma once

#include "runtime/Callback.h"

namespace duzeva::core {

/// The platform's answer to a request for the advertising id.
struct AdvertisingIdentifierResult {
    std::optional<std::string> id;
    bool trackingEnabled = false;
    /// The name of the tracking authorisation status, such as "Authorized".
    std::string status;
    std::optional<std::string> error;
};

/// Facts about the device.
class ICapabilities : public virtual Object {
public:
    /// "Offline" when there is no connection.
    virtual std::string networkStatus() const = 0;

    /// When `info` is a map it receives the flags "canPlayMp3", "canPlayOggVorbis", "hasAudio" and "error".
    virtual bool canPlaySounds(const Value& info = {}) const = 0;
    virtual bool canPlayMp3() const = 0;

    /// Two letters, or empty when unknown.
    virtual std::string languageCode() const = 0;

    /// Makes sure that `getDeviceId` has an answer, then calls back.
    virtual void ensureDeviceId(const Callback<>& callback) = 0;
    virtual void requestAdvertisingIdentifier(const Callback<AdvertisingIdentifierResult>& callback) = 0;
    virtual std::optional<std::string> getDeviceId() const = 0;
    virtual std::string getUniqueDeviceId() const = 0;
    /// The one received last.
    virtual std::optional<std::string> getAdvertisingIdentifier() const = 0;
    virtual std::optional<std::string> getDeviceInfoJson() const = 0;

    virtual std::string os() const = 0;
    virtual double screenDPI() const = 0;
    /// The "client type" that the servers are sent: device facts in the form of URL parameters.
    virtual std::string serverString() const = 0;
    virtual std::string version() const = 0;

    virtual bool touchscreenAvailable() const = 0;
    virtual bool isAndroid() const = 0;
    virtual bool isIOS() const = 0;
    virtual bool isIPad() const = 0;
    virtual double getDiagonalDimensionInches() const = 0;

    /// Both in whole gigabytes.
    virtual int graphicsMemory() const = 0;
    virtual int systemMemory() const = 0;
};

} // namespace duzeva::core
