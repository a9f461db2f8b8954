/*
 * Turns the error part of a server answer into a typed error that can be printed or passed on as a
 * `ServerError`, in both cases together with the text of its request.
 */
#include "core/net/ErrorMessage.h"

#include "core/net/IRequestMessage.h"
#include "core/net/Secrets.h"
#include "runtime/Text.h"

#include <fmt/core.h>

namespace duzeva::core {

void ErrorMessage::describe(ClassBuilder<ErrorMessage>& c) {
    c.base<ErrorObject>().path("com.quillmark.client.core.net.ErrorMessage");
}

ErrorMessage::ErrorMessage(const Value& error, Ref<IRequestMessage> requestMessage)
    : ErrorObject(fromValue<std::optional<std::string>>(error["message"]), error["code"]),
      requestMessage(std::move(requestMessage)) {}

std::string ErrorMessage::toString() const {
    return fmt::format("[{} code:'{}' message:'{}' request:'{}']", getClass().path(), code, text::orNull(message),
                       requestText());
}

Ref<ServerError> ErrorMessage::getError() const {
    return make<ServerError>(text::orNull(message) + " request: " + requestText(), code);
}

// `toString` and `getError` both take the request's text from here, so the hiding of secrets must
// stay in this method to cover both. A null request gives the text "null".
std::string ErrorMessage::requestText() const {
    if (!requestMessage) {
        return "null";
    }
    return Secrets::hideSecretsOf(requestMessage->toString(), requestMessage->variables());
}

} // namespace duzeva::core
