/*
 * Gives a fixed answer to each question about the device, so that code under test behaves the same
 * on any machine. The two requests that take a callback call it before they return, so no frame
 * has to pass for them.
 */
#pragma once

#include "core/platform/Capabilities.h"

namespace duzeva::core {

/// A desktop machine, or with `android` a phone.
class FakeCapabilities final : public ICapabilities {
public:
    std::string networkStatus() const override { return "Probably Online"; }
    bool canPlaySounds(const Value&) const override { return true; }
    bool canPlayMp3() const override { return false; }
    std::string languageCode() const override { return "en"; }
    void ensureDeviceId(const Callback<>& callback) override { callback(); }
    // The result handed over is a default-built one, in step with `getAdvertisingIdentifier`,
    // which has no value either.
    void requestAdvertisingIdentifier(const Callback<AdvertisingIdentifierResult>& callback) override { callback({}); }
    // This goes through `getUniqueDeviceId`, so the two cannot differ and the optional always
    // holds a value.
    std::optional<std::string> getDeviceId() const override { return getUniqueDeviceId(); }
    std::string getUniqueDeviceId() const override { return "test-device"; }
    std::optional<std::string> getAdvertisingIdentifier() const override { return std::nullopt; }
    std::optional<std::string> getDeviceInfoJson() const override { return std::nullopt; }
    std::string os() const override { return "Linux"; }
    double screenDPI() const override { return 160; }
    std::string serverString() const override { return "OS=Linux&V=host"; }
    std::string version() const override { return "host"; }
    bool touchscreenAvailable() const override { return android; }
    bool isAndroid() const override { return android; }
    bool isIOS() const override { return false; }
    bool isIPad() const override { return false; }
    double getDiagonalDimensionInches() const override { return 9; }
    int graphicsMemory() const override { return 1; }
    int systemMemory() const override { return 4; }

    // This is read at each call, so a test may set it at any time. It turns `isAndroid` and
    // `touchscreenAvailable` together, while `os` and `serverString` keep saying Linux.
    bool android = false;
};

} // namespace duzeva::core
