#pragma once

#include "zentile2d/callbacks/GCallback.h"

#include <optional>
#include <string>
#include <vector>

namespace duzeva::zentile {

/// What `GDebug::error` raises. Its message is the whole log entry.
class GError : public Exception {
public:
    using Exception::Exception;
};

/// The place in the source that wrote a log entry.
struct GPosInfo {
    const char* fileName = "";
    int lineNumber = 0;
    const char* methodName = "";

    static GPosInfo caller(const char* file = __builtin_FILE(), int line = __builtin_LINE(),
                           const char* method = __builtin_FUNCTION()) {
        return {file, line, method};
    }
};

/// The engine's log. An entry reads `WARNING: GNode.cpp:12 : render : [first part,second part]`.
class GDebug {
public:
    static constexpr int PRIORITY_INFO = 3;
    static constexpr int PRIORITY_WARNING = 4;
    static constexpr int PRIORITY_ERROR = 5;

    using Position = std::optional<GPosInfo>;

    /// One text, or several in braces.
    struct Message {
        Message(const char* text) : parts{text} {}
        Message(std::string text) : parts{std::move(text)} {}
        Message(std::initializer_list<std::string> texts) : parts(texts) {}

        std::vector<std::string> parts;
    };

    static void info(const Message& message, const Position& position = GPosInfo::caller());
    static void warning(const Message& message, const Position& position = GPosInfo::caller());

    /// Logs whatever `showPriority` is, then throws `GError`.
    [[noreturn]] static void error(const Message& message, const Position& position = GPosInfo::caller());

    /// Every entry so far, with nothing between them.
    static std::string z2d_log;
    /// Entries of a lower priority are dropped.
    static int showPriority;
    /// Whether entries also go to the host's console.
    static bool useNativeTrace;
    /// Gets each entry's priority, position and parts before it is formatted.
    static GCallback3<int, Position, std::vector<std::string>> z2d_onDebug;
};

} // namespace duzeva::zentile
