#pragma once

#include <string>
#include <vector>

namespace duzeva::core {

/// One header of an HTTP request.
struct URLRequestHeader {
    static constexpr const char* X_AUTH_TOKEN = "X-AUTH-TOKEN";
    static constexpr const char* X_AUTH_PID = "X-AUTH-PID";
    static constexpr const char* X_ACCEPT_FORMAT = "X-ACCEPT-FORMAT";
    static constexpr const char* QM_PLATFORM = "QM-PLATFORM";

    /// What every request to a game server ends its headers with: the answer's format and, on a phone or tablet, the
    /// platform.
    static std::vector<URLRequestHeader> common();

    std::string name;
    std::string value;
};

} // namespace duzeva::core
