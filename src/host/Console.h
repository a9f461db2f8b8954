#pragma once

#include "host/Services.h"

#include <string_view>

namespace duzeva::host {

enum class Severity { Info, Warning, Error };

/// Where the program's log lines end up.
class Console {
public:
    using Service = Console;

    virtual ~Console() = default;

    virtual void write(Severity severity, std::string_view line) = 0;
};

/// The installed console; the standard error stream when none is.
Console& console();

} // namespace duzeva::host
