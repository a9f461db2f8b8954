#pragma once

#include "host/Services.h"

#include <string>

namespace duzeva::host {

/// The game picks its layout by the screen's size in inches, so the host reports a density to match.
enum class FormFactor { Tablet, Phone };

/// 1280x720 pixels measure 9.2 inches across as a tablet and 4.6 as a phone.
constexpr double dpiOf(FormFactor formFactor) {
    return formFactor == FormFactor::Phone ? 320 : 160;
}

enum class DeviceOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, FaceUp, FaceDown };

struct SystemFacts {
    /// The English name of the user's language ("German", "Serbo-Croatian"), or "Unknown".
    std::string language = "English";
    /// The same in every run of one installation; "n/a" when there is none.
    std::string deviceId = "n/a";
    std::string deviceModel;
    std::string operatingSystem;
    int systemMemoryMb = 0;
    /// 0 when the driver does not tell.
    int graphicsMemoryMb = 0;
    double dpi = dpiOf(FormFactor::Tablet);
    DeviceOrientation orientation = DeviceOrientation::LandscapeLeft;
};

/// The machine that the game runs on.
class System {
public:
    using Service = System;

    virtual ~System() = default;

    virtual const SystemFacts& facts() const = 0;

    /// Whether the machine is connected to any network.
    virtual bool isOnline() const = 0;

    /// Shows an http or https address in the user's browser. False for any other kind, or without a browser.
    bool openUrl(const std::string& url);

protected:
    virtual bool launchBrowser(const std::string& url) = 0;
};

inline System& system() {
    return requireService<System>("system information");
}

} // namespace duzeva::host
