#pragma once

#include "core/net/ErrorObject.h"

namespace duzeva::core {

class IRequestMessage;

/// The error part of a server answer, with the request that caused it.
class ErrorMessage final : public ErrorObject {
public:
    static void describe(ClassBuilder<ErrorMessage>& c);

    /// `error` is the envelope's "error" field. The request may be null.
    ErrorMessage(const Value& error, Ref<IRequestMessage> requestMessage);

    std::string toString() const override;

    /// The same error as a value of its own, with the request written into its message.
    Ref<ServerError> getError() const;

    Ref<IRequestMessage> requestMessage;

private:
    std::string requestText() const;
};

} // namespace duzeva::core
