#pragma once

#include "host/System.h"

#include <vector>

namespace duzeva::host {

/// A machine whose facts a test sets, and whose browser only lists what it was asked to open.
class FakeSystem : public System {
public:
    const SystemFacts& facts() const override { return reported; }
    bool isOnline() const override { return online; }

    SystemFacts reported{.deviceId = "test-device",
                         .deviceModel = "Test bench",
                         .operatingSystem = "Linux",
                         .systemMemoryMb = 4096,
                         .graphicsMemoryMb = 1024};
    bool online = true;
    std::vector<std::string> openedUrls;

protected:
    bool launchBrowser(const std::string& url) override {
        openedUrls.push_back(url);
        return true;
    }
};

} // namespace duzeva::host
