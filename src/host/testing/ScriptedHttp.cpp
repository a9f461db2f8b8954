/*
 * Lists each request as it starts and settles it with an answer from the test, either at once
 * through `server` or later by hand. Entries are never removed here, so an index keeps naming the
 * same request after others are settled or stopped.
 */
#include "host/testing/ScriptedHttp.h"

#include <algorithm>

namespace duzeva::host {

HttpResponse ScriptedHttp::response(std::string_view body, int status, HttpFields headers) {
    return {.status = status, .headers = std::move(headers), .body = Bytes(body.begin(), body.end())};
}

const HttpRequest& ScriptedHttp::lastRequest() const {
    if (exchanges.empty()) {
        throw std::logic_error("No HTTP request was sent.");
    }
    // The reference points into `exchanges`, so a further request may invalidate it.
    return exchanges.back().request;
}

std::size_t ScriptedHttp::waitingCount() const {
    return std::ranges::count(exchanges, true, &Exchange::waiting);
}

void ScriptedHttp::respond(std::string_view body, int status, HttpFields headers) {
    respondTo(oldestWaiting(), response(body, status, std::move(headers)));
}

void ScriptedHttp::fail(std::string error) {
    respondTo(oldestWaiting(), {.error = std::move(error)});
}

void ScriptedHttp::respondTo(std::size_t index, HttpResponse response) {
    // An index past the end throws `std::out_of_range`.
    Exchange& exchange = exchanges.at(index);
    exchange.waiting = false;
    finish(exchange.id, std::move(response));
}

void ScriptedHttp::startTransfer(RequestId id, HttpRequest request) {
    const std::size_t index = exchanges.size();
    // Listed before the server is asked, so the server finds its own request as the newest entry.
    exchanges.push_back({id, request});
    if (!server) {
        return;
    }
    if (std::optional<HttpResponse> answer = server(request)) {
        respondTo(index, std::move(*answer));
    }
}

void ScriptedHttp::stopTransfer(RequestId id) {
    const auto exchange = std::ranges::find(exchanges, id, &Exchange::id);
    if (exchange != exchanges.end()) {
        exchange->waiting = false;
    }
}

std::size_t ScriptedHttp::oldestWaiting() const {
    const auto exchange = std::ranges::find(exchanges, true, &Exchange::waiting);
    if (exchange == exchanges.end()) {
        throw std::logic_error("No HTTP request is waiting for an answer.");
    }
    // With entry 0 answered, 1 aborted and 2 and 3 waiting, this gives 2.
    return exchange - exchanges.begin();
}

} // namespace duzeva::host
