#pragma once

#include "runtime/Object.h"
#include "runtime/Value.h"

namespace duzeva::game {

/// One result of the server as its handler sees it: the value under the key that chose the handler.
///
/// Subclasses read their own fields from that value in their constructors, and are built with the same three
/// arguments.
class ResponseData : public virtual Object {
public:
    ResponseData(bool success, Value data, Value errorData)
        : _success(success), _data(std::move(data)), _errorData(std::move(errorData)) {}

    /// May be anything the server sent, null included.
    virtual const Value& data() const { return _data; }

    bool success() const { return _success; }
    /// The server's parameters of its error message; null when it sent none.
    const Value& errorData() const { return _errorData; }

private:
    bool _success;
    Value _data;
    Value _errorData;
};

} // namespace duzeva::game
