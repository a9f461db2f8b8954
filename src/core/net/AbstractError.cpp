/*
 * Reads error values of many shapes by trying several spellings of each field, and makes new ones
 * as maps with a stack. The readers go through `getProperty`, and `message` falls back on the
 * value's JSON, so that an error without a known field still yields a text. `ThrownError` and
 * `fromException` are a pair: the first wraps a value for the throw, and the second takes the same
 * value out again in the handler.
 */
#include "core/net/AbstractError.h"

#include "core/util/ReflectUtil.h"
#include "runtime/Json.h"
#include "runtime/Number.h"
#include "runtime/Object.h"
#include "runtime/Text.h"

#include <array>
#include <cstdlib>
#include <memory>
#include <utility>

#include <execinfo.h>
#include <fmt/core.h>

namespace duzeva::core {
namespace AbstractError {
namespace {

constexpr int MAX_STACK_DEPTH = 64;

/// One line a frame, starting with the caller of this function's caller. `addr2line` turns the offsets into names.
[[gnu::noinline]] std::string callStackText() {
    // Frame 0 is this function, which `noinline` keeps as a frame of its own, and frame 1 is its
    // caller.
    constexpr int OWN_FRAMES = 2;
    std::array<void*, MAX_STACK_DEPTH> frames{};
    const int depth = backtrace(frames.data(), MAX_STACK_DEPTH);
    // The array and its strings are one malloc block, so a single `free` releases them. It is null
    // on failure, and the loop then adds no line.
    const std::unique_ptr<char*[], void (*)(void*)> symbols(backtrace_symbols(frames.data(), depth), std::free);
    std::vector<std::string> lines;
    for (int i = OWN_FRAMES; symbols && i < depth; ++i) {
        // The folder is left out: it may well hold the player's name.
        const std::string_view symbol = symbols[i];
        // Without a slash, `rfind` gives npos, and npos + 1 wraps to 0, which keeps the whole
        // symbol.
        lines.emplace_back(symbol.substr(symbol.rfind('/') + 1));
    }
    return text::join(lines, "\n");
}

} // namespace

Value create(const std::optional<std::string>& id, const std::optional<std::string>& message,
             const std::optional<std::string>& stackTrace) {
    return Value::map({{"id", id}, {"message", message}, {"stackTrace", stackTrace ? *stackTrace : callStackText()}});
}

Value m(std::string_view message) {
    return create("0", std::string(message));
}

Value fromException(const std::exception& exception) {
    if (const auto* thrown = dynamic_cast<const ThrownError*>(&exception)) {
        return thrown->error();
    }
    // The stack of the throw is gone by now; that of the handler still tells which work failed.
    return Value::map({{"Message", exception.what()}, {"StackTrace", callStackText()}});
}

std::optional<std::string> id(const Value& error) {
    return getProperty(error, {"errorID", "id"});
}

int code(const Value& error) {
    const std::string text = getProperty(error, {"_code", "code", "errorID", "id"}).value_or("");
    const std::int64_t number = parseLeadingInt(text).value_or(0);
    // A number outside the range of int, such as 3000000000, becomes 0 instead of being cut to an
    // unrelated code.
    return std::in_range<int>(number) ? static_cast<int>(number) : 0;
}

std::string message(const Value& error) {
    const auto text = getProperty(error, {"Message", "message", "text", "name"});
    return text ? *text : toJson(error);
}

std::optional<std::string> getStackTrace(const Value& error) {
    if (auto stack = getProperty(error, {"StackTrace", "stackTrace", "stacktrace", "stack"})) {
        return stack;
    }
    return callMethod(error, {"getStackTrace", "getStacktrace", "stackTrace", "stacktrace"});
}

std::string toString(const Value& error) {
    return fmt::format("[id: {}, message: {}, stackTrace: {}]", text::orNull(id(error)), message(error),
                       text::orNull(getStackTrace(error)));
}

std::optional<std::string> getProperty(const Value& value, std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names) {
        if (ReflectUtil::hasField(value, name)) {
            return fromValue<std::optional<std::string>>(ReflectUtil::getField(value, name));
        }
    }
    return std::nullopt;
}

std::optional<std::string> callMethod(const Value& value, std::initializer_list<std::string_view> names) {
    return value.isObject() ? getProperty(value, names) : std::nullopt;
}

} // namespace AbstractError

// The base is initialised before the members, so the message is read while `error` still holds its
// value, and the move comes after.
ThrownError::ThrownError(Value error) : Exception(AbstractError::message(error)), _error(std::move(error)) {}

} // namespace duzeva::core
