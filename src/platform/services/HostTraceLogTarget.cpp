/*
 * Formats a log entry as one console line of level tag, time in whole units, position and message,
 * followed by its stack if there is one.
 */
#include "platform/services/HostTraceLogTarget.h"

#include "core/log/LogUtil.h"
#include "host/Console.h"
#include "runtime/Text.h"

#include <cmath>

#include <fmt/format.h>

namespace duzeva::platform {

void HostTraceLogTarget::traceConsole(std::string_view message, host::Severity severity) {
    host::console().write(severity, message);
}

void HostTraceLogTarget::log(const core::LogEntry& entry) {
    traceConsole(fmt::format("{} : {} [{}] {}", core::tagOf(entry.logLevel),
                             core::LogUtil::formatLogTime(std::floor(entry.timeStamp)),
                             text::orNull(core::PosInfosUtil::console(entry.pos)), entry.message),
                 host::Severity::Log);
    // The stack goes out at the default `Info` severity, so a reader who hasn't asked for details
    // sees the entry without it.
    if (entry.stack && !entry.stack->empty()) {
        traceConsole(*entry.stack);
    }
}

} // namespace duzeva::platform
