/*
 * Builds the typed errors from a message and a loosely typed code, and prints them under the path
 * of their class.
 */
#include "core/net/ErrorObject.h"

#include "runtime/Number.h"
#include "runtime/Text.h"

#include <fmt/core.h>

namespace duzeva::core {
namespace {

// The text "404" and the number 404 both give 404. Text that does not parse gives 0, as does a
// null or a map, so a bad code never stops the error from being built.
int codeOf(const Value& code) {
    if (code.isText()) {
        return toInt(parseDouble(code.asText()).value_or(0));
    }
    return code.isNumber() ? code.asInt() : 0;
}

} // namespace

void ErrorObject::describe(ClassBuilder<ErrorObject>& c) {
    c.path("com.quillmark.client.core.net.ErrorObject")
        .readOnly("message", &ErrorObject::message)
        .readOnly("code", &ErrorObject::code);
}

ErrorObject::ErrorObject(std::optional<std::string> message, const Value& code)
    : message(std::move(message)), code(codeOf(code)) {}

std::string ErrorObject::toString() const {
    return fmt::format("[{} message:'{}' code:'{}']", getClass().path(), text::orNull(message), code);
}

void ServerError::describe(ClassBuilder<ServerError>& c) {
    c.base<ErrorObject>().path("com.quillmark.client.core.net.ServerError");
}

} // namespace duzeva::core
