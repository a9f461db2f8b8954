#pragma once

#include "core/log/ILogger.h"

namespace duzeva::core {

/// Where a connection reports its troubles.
class IConnectionLogger : public virtual Object {
public:
    using Position = ILogger::Position;

    virtual void error(std::string_view message, LogParams params = {}, const Value& cause = {},
                       Position pos = Position::current()) = 0;
    virtual void warn(std::string_view message, LogParams params = {}, const Value& cause = {},
                      Position pos = Position::current()) = 0;
    /// The details that a reader asks for by raising the log's level: below what the log shows by default.
    virtual void info(std::string_view message, LogParams params = {}, const Value& cause = {},
                      Position pos = Position::current()) = 0;
};

/// Stands in where no logger was given, and says nothing.
class DummyLogger final : public IConnectionLogger {
public:
    static Ref<IConnectionLogger> unless(Ref<IConnectionLogger> given) {
        return given ? given : Ref<IConnectionLogger>(make<DummyLogger>());
    }

    void error(std::string_view, LogParams, const Value&, Position) override {}
    void warn(std::string_view, LogParams, const Value&, Position) override {}
    void info(std::string_view, LogParams, const Value&, Position) override {}
};

} // namespace duzeva::core
