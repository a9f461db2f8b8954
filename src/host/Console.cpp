/*
 * Writes console lines to a stream, filtered by severity and the detail setting, with standard
 * error as the fallback.
 */
#include "host/Console.h"

#include <iostream>

namespace duzeva::host {

void StreamConsole::write(Severity severity, std::string_view line) {
    switch (severity) {
    case Severity::Info:
        if (!detailed()) {
            return;
        }
        break;
    case Severity::Log:
        if (!detailed()) {
            // Without a line break `find` gives npos and `substr` keeps the whole line; "a\nb"
            // becomes "a".
            line = line.substr(0, line.find('\n'));
        }
        break;
    case Severity::Warning:
        _out << "warning: ";
        break;
    case Severity::Error:
        _out << "error: ";
        break;
    }
    _out << line << '\n';
}

Console& console() {
    static StreamConsole standardError(std::cerr);
    Console* installed = findService<Console>();
    return installed ? *installed : standardError;
}

} // namespace duzeva::host
