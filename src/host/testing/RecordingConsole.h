#pragma once

#include "host/Console.h"

#include <string>
#include <vector>

namespace duzeva::host {

/// Keeps the log lines for a test to look at, and prints nothing.
class RecordingConsole : public Console {
public:
    void write(Severity severity, std::string_view line) override {
        lines.emplace_back(line);
        severities.push_back(severity);
    }

    std::vector<std::string> lines;
    /// One for each line.
    std::vector<Severity> severities;
};

} // namespace duzeva::host
