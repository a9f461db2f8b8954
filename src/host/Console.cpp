#include "host/Console.h"

#include <iostream>

namespace duzeva::host {

namespace {

class StandardErrorConsole final : public Console {
public:
    void write(Severity severity, std::string_view line) override {
        if (severity != Severity::Info) {
            std::cerr << (severity == Severity::Warning ? "warning: " : "error: ");
        }
        std::cerr << line << '\n';
    }
};

} // namespace

Console& console() {
    static StandardErrorConsole standardError;
    Console* installed = findService<Console>();
    return installed ? *installed : standardError;
}

} // namespace duzeva::host
