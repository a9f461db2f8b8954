/*
 * Filters entries by priority, then has record send them to the listeners, the log and, if wanted,
 * the console. An error skips the filter and is thrown with the text that record returns.
 */
#include "zentile2d/debug/GDebug.h"

#include "host/Console.h"
#include "runtime/Text.h"

#include <fmt/core.h>

namespace duzeva::zentile {

namespace {

std::string record(int priority, std::string entry, const GDebug::Message& message, const GDebug::Position& position) {
    GDebug::z2d_onDebug.dispatch(priority, position, message.parts);
    if (position) {
        const std::string_view path = position->fileName;
        // Without a slash, rfind gives npos, and adding 1 wraps to 0, which keeps the whole path.
        const std::string_view file = path.substr(path.rfind('/') + 1);
        entry += fmt::format("{}:{} : {} : ", file, position->lineNumber, position->methodName);
    }
    if (!message.parts.empty()) {
        entry += "[" + text::join(message.parts, ",") + "]";
    }
    GDebug::z2d_log += entry;
    if (GDebug::useNativeTrace) {
        host::console().write(host::Severity::Info, entry);
    }
    return entry;
}

} // namespace

std::string GDebug::z2d_log;
int GDebug::showPriority = 1;
bool GDebug::useNativeTrace = true;
GCallback3<int, GDebug::Position, std::vector<std::string>> GDebug::z2d_onDebug;

void GDebug::info(const Message& message, const Position& position) {
    // The default of 1 lets information through; a showPriority of 4 drops it and still keeps
    // warnings.
    if (showPriority <= PRIORITY_INFO) {
        record(PRIORITY_INFO, "INFO: ", message, position);
    }
}

void GDebug::warning(const Message& message, const Position& position) {
    if (showPriority <= PRIORITY_WARNING) {
        record(PRIORITY_WARNING, "WARNING: ", message, position);
    }
}

void GDebug::error(const Message& message, const Position& position) {
    // The entry is recorded before the throw, so the log holds it even if the exception is caught.
    throw GError(record(PRIORITY_ERROR, "ERROR: ", message, position));
}

} // namespace duzeva::zentile
