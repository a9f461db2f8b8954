#pragma once

#include "runtime/Callback.h"

#include <optional>
#include <string>

namespace duzeva::game {

/// The id under which the server knows this device: the platform's at first, and then the one that the server gave.
class AuthDeviceId {
public:
    static constexpr const char* DEVICE_ID_FILENAME = "device_id";

    static std::optional<std::string> getDeviceId();

    /// Calls back once `getDeviceId` has an answer, which may be at once.
    static void ensureDeviceId(const Callback<>& callback);

    static void storeDeviceId(const std::string& deviceId);

    /// The platform's own, whatever is stored.
    static std::optional<std::string> getDeviceIdOld();
    static std::string getUniqueDeviceId();
};

} // namespace duzeva::game
