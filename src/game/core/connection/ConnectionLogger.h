#pragma once

#include "core/net/IConnectionLogger.h"

namespace duzeva::game {

/// Writes a connection's troubles, under its name, to the channel that all connections share.
class ConnectionLogger final : public core::IConnectionLogger {
public:
    static constexpr const char* CHANNEL = "core.net.connection";

    explicit ConnectionLogger(std::string_view name);

    void error(std::string_view message, core::LogParams params = {}, const Value& cause = {},
               Position pos = Position::current()) override;
    void warn(std::string_view message, core::LogParams params = {}, const Value& cause = {},
              Position pos = Position::current()) override;
    void info(std::string_view message, core::LogParams params = {}, const Value& cause = {},
              Position pos = Position::current()) override;

private:
    Ref<core::ILogger> _logger;
};

} // namespace duzeva::game
