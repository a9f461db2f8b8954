#pragma once

#include "runtime/Object.h"

#include <optional>
#include <string>

namespace duzeva::core {

/// The base of the core's typed errors. It travels as a `Value`, which `AbstractError` reads.
///
/// A subclass gives its dotted path in its `describe`, as that is the name in its printed form.
class ErrorObject : public virtual Object {
public:
    static void describe(ClassBuilder<ErrorObject>& c);

    /// The code may be a number or a text that holds one; anything else gives 0.
    explicit ErrorObject(std::optional<std::string> message, const Value& code = {});

    std::string toString() const override;

    std::optional<std::string> message;
    int code;
};

/// An error that the server reported, apart from the answer that carried it.
class ServerError final : public ErrorObject {
public:
    static void describe(ClassBuilder<ServerError>& c);

    using ErrorObject::ErrorObject;
};

} // namespace duzeva::core
