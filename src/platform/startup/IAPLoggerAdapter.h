#pragma once

#include "billing/ILogger.h"

namespace duzeva::core {
class ILogger;
}

namespace duzeva::platform {

/// Hands the purchase layer's messages to one of the game's loggers, which drops debug messages.
class IAPLoggerAdapter final : public billing::ILogger {
public:
    explicit IAPLoggerAdapter(Ref<core::ILogger> logger) : _logger(std::move(logger)) {}

    void debug(std::string_view message, const std::optional<std::vector<Value>>& params = std::nullopt,
               const Value& cause = {}, const std::optional<std::source_location>& position = std::nullopt) override;

private:
    Ref<core::ILogger> _logger;
};

} // namespace duzeva::platform
