#pragma once

#include "core/log/ILogTarget.h"

namespace duzeva::platform {

/// Writes log entries to the host's console.
class HostTraceLogTarget final : public core::ILogTarget {
public:
    static void traceConsole(std::string_view message);

    void log(const core::LogEntry& entry) override;
};

} // namespace duzeva::platform
