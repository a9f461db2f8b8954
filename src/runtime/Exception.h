#pragma once

#include <stdexcept>

namespace duzeva {

/// A programming error or an impossible state. The frame loop turns an uncaught one into the game's error window.
class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A null `Ref`, `Weak` or `Callback` was used.
class NullException : public Exception {
public:
    using Exception::Exception;
};

/// An object or a value is not of the type that was asked for.
class CastException : public Exception {
public:
    using Exception::Exception;
};

/// An index lies outside its list.
class RangeException : public Exception {
public:
    using Exception::Exception;
};

/// Text that is not JSON, or a value that cannot be written as JSON. The message never quotes the text, which may
/// hold a secret.
class JsonException : public Exception {
public:
    using Exception::Exception;
};

} // namespace duzeva
