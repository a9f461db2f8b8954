#include "platform/startup/IAPLoggerAdapter.h"

#include "core/log/ILogger.h"

namespace duzeva::platform {

void IAPLoggerAdapter::debug(std::string_view message, const std::optional<std::vector<Value>>& params,
                             const Value& cause, const std::optional<std::source_location>&) {
    // The game's logger takes its values as a fixed list, so they are filled in here.
    _logger->debug(billing::TraceLogger::parseMessage(message, params), {}, cause);
}

} // namespace duzeva::platform
