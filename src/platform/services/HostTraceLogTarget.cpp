#include "platform/services/HostTraceLogTarget.h"

#include "core/log/LogUtil.h"
#include "host/Console.h"
#include "runtime/Text.h"

#include <cmath>

#include <fmt/format.h>

namespace duzeva::platform {

void HostTraceLogTarget::traceConsole(std::string_view message) {
    host::console().write(host::Severity::Info, message);
}

void HostTraceLogTarget::log(const core::LogEntry& entry) {
    host::console().write(host::Severity::Log,
                          fmt::format("{} : {} [{}] {}", core::tagOf(entry.logLevel),
                                      core::LogUtil::formatLogTime(std::floor(entry.timeStamp)),
                                      text::orNull(core::PosInfosUtil::console(entry.pos)), entry.message));
    if (entry.stack && !entry.stack->empty()) {
        traceConsole(*entry.stack);
    }
}

} // namespace duzeva::platform
