#pragma once

#include "runtime/Exception.h"
#include "runtime/Value.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace duzeva::core {

/// Makes and reads error values. Expected failures travel to their handlers as a `Value`: a map made here, an
/// `ErrorObject`, a caught exception or a plain text. The readers take any of them, and anything else.
namespace AbstractError {

/// A map of "id", "message" and "stackTrace"; the latter defaults to the caller's call stack.
Value create(const std::optional<std::string>& id, const std::optional<std::string>& message,
             const std::optional<std::string>& stackTrace = {});

/// An error with the id "0" and this message.
Value m(std::string_view message);

/// A caught exception as an error value. A `ThrownError` gives back what it carries.
Value fromException(const std::exception& exception);

std::optional<std::string> id(const Value& error);
/// 0 when it has none.
int code(const Value& error);
/// The whole value as JSON when it has no message.
std::string message(const Value& error);
std::optional<std::string> getStackTrace(const Value& error);

/// "[id: 0, message: Out of coal, stackTrace: null]"
std::string toString(const Value& error);

/// The text of the first of these fields or described properties that the value has. That one decides, even when it
/// holds null.
std::optional<std::string> getProperty(const Value& value, std::initializer_list<std::string_view> names);

/// The text of what the first of these methods returns. Only an object has methods: the getters that it describes.
std::optional<std::string> callMethod(const Value& value, std::initializer_list<std::string_view> names);

} // namespace AbstractError

/// Carries an error value up the stack: `throw ThrownError(AbstractError::m("Out of coal"))`.
class ThrownError final : public Exception {
public:
    explicit ThrownError(Value error);

    const Value& error() const { return _error; }

private:
    Value _error;
};

} // namespace duzeva::core
