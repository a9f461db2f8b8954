#pragma once

#include "core/platform/ICapabilities.h"

namespace duzeva::platform {

/// The facts about the device, read afresh from the host at each call.
class HostCapabilities final : public core::ICapabilities {
public:
    bool isDebugger() const { return false; }
    bool isOffline() const;
    std::string networkStatus() const override { return isOffline() ? "Offline" : "Probably Online"; }

    bool canPlaySounds(const Value& info = {}) const override;
    bool canPlayMp3() const override { return false; }
    bool canPlayOggVorbis() const { return true; }

    /// The English name, such as "German".
    std::string language() const;
    std::string languageCode() const override;

    /// Calls back before it returns. A device without an id gets a random one for this run.
    void ensureDeviceId(const Callback<>& callback) override;
    std::optional<std::string> getDeviceId() const override { return _deviceId; }
    std::string getUniqueDeviceId() const override;
    void requestAdvertisingIdentifier(const Callback<core::AdvertisingIdentifierResult>& callback) override;
    std::optional<std::string> getAdvertisingIdentifier() const override { return _advertisingIdentifier; }
    /// Android's build information; none elsewhere.
    std::optional<std::string> getDeviceInfoJson() const override;

    bool localFileReadDisable() const { return false; }
    std::string os() const override;
    std::string playerType() const { return "n/a"; }
    std::string version() const override { return "host"; }
    std::string serverString() const override;

    double screenDPI() const override;
    double screenResolutionX() const;
    double screenResolutionY() const;
    /// The native stage must exist.
    double getDiagonalDimensionInches() const override;

    bool touchscreenAvailable() const override { return isAndroid() || isIOS(); }
    bool isAndroid() const override;
    bool isIOS() const override;
    bool isIPad() const override;
    int graphicsMemory() const override;
    int systemMemory() const override;

private:
    std::optional<std::string> _deviceId;
    std::optional<std::string> _advertisingIdentifier;
};

} // namespace duzeva::platform
