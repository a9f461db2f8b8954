#pragma once

#include "runtime/Exception.h"

#include <string>

namespace duzeva::ui {

/// What the UI framework throws, or hands to a failure callback.
class UIError : public Exception {
public:
    explicit UIError(const std::string& message, int id = 0) : Exception(message), _id(id) {}

    /// The error of an operation that only a backend or a concrete control can carry out.
    static UIError abstractMethod() { return UIError("abstract method intended: override in subclass!"); }

    std::string message() const { return what(); }
    int id() const { return _id; }
    std::string toString() const { return std::to_string(_id) + " " + what(); }

private:
    int _id;
};

} // namespace duzeva::ui
