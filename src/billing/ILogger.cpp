/*
 * Fills a message's numbered placeholders and writes the result to the host console as an Info
 * line; the cause and source position given to debug are not used.
 */
#include "billing/ILogger.h"

#include "host/Console.h"

namespace duzeva::billing {

void TraceLogger::debug(std::string_view message, const std::optional<std::vector<Value>>& params, const Value&,
                        const std::optional<std::source_location>&) {
    host::console().write(host::Severity::Info, "DEBUG: [" + _className + "] " + parseMessage(message, params));
}

std::string TraceLogger::parseMessage(std::string_view message, const std::optional<std::vector<Value>>& params) {
    std::string text(message);
    if (!params) {
        return text;
    }
    for (std::size_t i = 0; i < params->size(); ++i) {
        const std::string placeholder = "{" + std::to_string(i) + "}";
        const std::string value = (*params)[i].isText() ? (*params)[i].asText() : (*params)[i].toText();
        std::string result;
        std::size_t from = 0;
        for (std::size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, from)) {
            result.append(text, from, at - from).append(value);
            // The search goes on in the unchanged text behind the placeholder, so a value for
            // "{0}" that itself holds "{0}" is not filled again and the loop ends.
            from = at + placeholder.size();
        }
        // Without a match `from` is still 0, and the whole text is carried over.
        text = result.append(text, from);
    }
    return text;
}

} // namespace duzeva::billing
