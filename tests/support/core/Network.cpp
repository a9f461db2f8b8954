/*
 * Plays the server for code that sends HTTP requests: it scripts an answer or a failure and polls
 * in the same call, so that the outcome is delivered before the test goes on.
 */
#include "support/core/Network.h"

namespace duzeva::core {

Network::Network() {
    Capabilities::init(capabilities);
}

Network::~Network() {
    Capabilities::reset();
}

void Network::answer(std::string_view body, int status) {
    http.respond(body, status);
    http.poll();
}

void Network::fail() {
    http.fail();
    http.poll();
}

void Network::answerTo(std::size_t index, std::string_view body) {
    http.respondTo(index, host::ScriptedHttp::response(body));
    http.poll();
}

std::optional<std::string> Network::field(std::string_view name, std::optional<std::size_t> index) const {
    // The first field with the name wins. A field that is absent gives no value, which tells it
    // apart from one that was sent empty.
    for (const auto& [key, value] : http.exchanges.at(index.value_or(sentCount() - 1)).request.formFields()) {
        if (key == name) {
            return value;
        }
    }
    return std::nullopt;
}

} // namespace duzeva::core
