#pragma once

#include "runtime/Callback.h"
#include "runtime/Object.h"

#include <optional>
#include <string>

namespace duzeva::game {

/// The attribution service, which knows which advertisement brought the player.
class IANEAppsFlyer : public virtual Object {
public:
    virtual void init(const std::string& userId) = 0;
    virtual void sendTracking() = 0;
    virtual std::optional<std::string> getAppsFlyerUID() const = 0;
    virtual void getConversionData(Callback<const std::optional<std::string>&> callback) = 0;
    virtual void getRetargetingData(Callback<const std::optional<std::string>&> callback) = 0;
};

} // namespace duzeva::game
