#pragma once

#include "host/Services.h"

#include <iosfwd>
#include <string_view>

namespace duzeva::host {

/// What a console line is. `Log` is one entry of the program's log; `Info` is a developer's plain trace.
enum class Severity { Info, Log, Warning, Error };

/// Where the program's log lines end up.
class Console {
public:
    using Service = Console;

    virtual ~Console() = default;

    virtual void write(Severity severity, std::string_view line) = 0;

    /// Whether the reader asked for the details: plain traces, and the further lines of a log entry (its stack, say).
    /// Off, the console shows a log entry as its first line alone.
    virtual void setDetailed(bool detailed) { _detailed = detailed; }
    bool detailed() const { return _detailed; }

private:
    bool _detailed = false;
};

/// Writes lines to a text stream, the warnings and errors with their kind in front.
class StreamConsole final : public Console {
public:
    explicit StreamConsole(std::ostream& out) : _out(out) {}

    void write(Severity severity, std::string_view line) override;

private:
    std::ostream& _out;
};

/// The installed console; the standard error stream when none is.
Console& console();

} // namespace duzeva::host
