#pragma once

#include "core/log/ILogTarget.h"
#include "host/Console.h"

namespace duzeva::platform {

/// Writes log entries to the host's console.
class HostTraceLogTarget final : public core::ILogTarget {
public:
    /// The one way to the console. A plain trace is shown only to a reader who asked for the details.
    static void traceConsole(std::string_view message, host::Severity severity = host::Severity::Info);

    void log(const core::LogEntry& entry) override;
};

} // namespace duzeva::platform
