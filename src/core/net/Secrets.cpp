#include "core/net/Secrets.h"

#include "runtime/Json.h"
#include "runtime/Text.h"

namespace duzeva::core::Secrets {

namespace {

bool namesSecret(std::string_view name) {
    const std::string lower = text::toLower(name);
    return text::contains(lower, "token") || text::contains(lower, "password");
}

} // namespace

std::string hide(std::string_view text, std::string_view secret) {
    const std::string quoted = toJson(secret);
    const std::string asInJson = quoted.substr(1, quoted.size() - 2);
    return text::replaceAll(text::replaceAll(text, asInJson, MASK), secret, MASK);
}

std::string hideSecretsOf(std::string text, const Value& variables) {
    if (variables.isList()) {
        for (const Value& item : variables.items()) {
            text = hideSecretsOf(std::move(text), item);
        }
    } else if (variables.isMap()) {
        for (const auto& [name, value] : variables.entries()) {
            const bool isSecret = value.isText() && namesSecret(name);
            text = isSecret ? hide(text, value.asText()) : hideSecretsOf(std::move(text), value);
        }
    }
    return text;
}

} // namespace duzeva::core::Secrets
