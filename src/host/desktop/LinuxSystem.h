#pragma once

#include "host/System.h"

#include <string_view>

namespace duzeva::host {

class Files;

/// Asks Linux about the machine. The device id is random and kept in the data folder, so it tells nothing about it.
class LinuxSystem : public System {
public:
    LinuxSystem(Files& files, FormFactor formFactor);

    const SystemFacts& facts() const override { return _facts; }
    bool isOnline() const override;

    /// "German" for "de_AT.UTF-8".
    static std::string languageOfLocale(std::string_view locale);

protected:
    bool launchBrowser(const std::string& url) override;

private:
    SystemFacts _facts;
};

} // namespace duzeva::host
