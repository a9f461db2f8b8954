/*
 * Carries requests from `send` to their handlers through two containers: `_open` holds the
 * handlers by id, and `_finished` queues outcomes. `finish` may add to the queue from another
 * thread, so a mutex guards it, whereas `_open` has no lock and must stay on the thread that sends
 * and polls. `poll` empties the queue into `deliver`, which drops an outcome whose id is no longer
 * open.
 */
#include "host/Http.h"

#include "runtime/Encoding.h"
#include "runtime/Text.h"

#include <algorithm>
#include <sstream>

namespace duzeva::host {

namespace {

constexpr int FIRST_ERROR_STATUS = 400;

std::optional<std::string> findHeader(const HttpFields& headers, std::string_view name) {
    for (const auto& [headerName, value] : headers) {
        if (text::equalsIgnoreCase(headerName, name)) {
            return value;
        }
    }
    return std::nullopt;
}

} // namespace

HttpRequest HttpRequest::get(std::string url) {
    return {.method = HttpMethod::Get, .url = std::move(url)};
}

HttpRequest HttpRequest::post(std::string url, std::string body) {
    return {.method = HttpMethod::Post, .url = std::move(url), .body = std::move(body)};
}

HttpRequest HttpRequest::postForm(std::string url, const HttpFields& fields) {
    HttpRequest request = post(std::move(url), encoding::queryString(fields));
    request.setHeader("Content-Type", "application/x-www-form-urlencoded");
    return request;
}

void HttpRequest::setHeader(const std::string& name, const std::string& value) {
    // Erasing first, whatever the case of the name, keeps a second call from leaving two headers:
    // setting "content-type" after "Content-Type" leaves the later one.
    std::erase_if(headers, [&](const auto& header) { return text::equalsIgnoreCase(header.first, name); });
    headers.emplace_back(name, value);
}

std::optional<std::string> HttpRequest::header(std::string_view name) const {
    return findHeader(headers, name);
}

HttpFields HttpRequest::formFields() const {
    HttpFields fields;
    std::istringstream stream(body);
    for (std::string field; std::getline(stream, field, '&');) {
        // Splitting and turning plus signs into spaces must come before percent-decoding, or an
        // encoded "%26" or "%2B" in a value would be taken for a separator or a space. "a=1%2B2&b"
        // gives a = "1+2" and b with an empty value.
        std::ranges::replace(field, '+', ' ');
        const std::size_t equals = field.find('=');
        const std::string value = equals == std::string::npos ? "" : field.substr(equals + 1);
        fields.emplace_back(encoding::percentDecode(field.substr(0, equals)), encoding::percentDecode(value));
    }
    return fields;
}

std::optional<std::string> HttpResponse::header(std::string_view name) const {
    return findHeader(headers, name);
}

Http::RequestId Http::send(HttpRequest request, Handler onLoad, Handler onError) {
    const RequestId id = ++_lastId;
    // Entered before the transfer starts, so that an outcome handed in at once finds its handlers.
    _open[id] = {std::move(onLoad), std::move(onError)};
    startTransfer(id, std::move(request));
    return id;
}

void Http::abort(RequestId id) {
    const auto request = _open.find(id);
    if (request == _open.end() || request->second.aborted) {
        return;
    }
    request->second.aborted = true;
    stopTransfer(id);
    // Queues an empty outcome, so that the error handler runs from a poll and not inside this
    // call. If the transfer had already queued its own, the first one delivered reports the abort
    // and the second finds no entry.
    finish(id, {});
}

void Http::cancel(RequestId id) {
    if (_open.erase(id) > 0) {
        stopTransfer(id);
    }
}

void Http::poll() {
    // One at a time, so that a handler that throws loses no other outcome. What a handler sends waits for the next
    // poll.
    std::unique_lock lock(_finishedMutex);
    // The count is taken up front, so outcomes queued by handlers cannot prolong this poll; the
    // emptiness check covers a handler that itself polls.
    for (std::size_t left = _finished.size(); left > 0 && !_finished.empty(); --left) {
        auto [id, response] = std::move(_finished.front());
        _finished.pop_front();
        // Handlers run unlocked, as one that calls `abort` reaches `finish`, which takes this same
        // mutex.
        lock.unlock();
        deliver(id, std::move(response));
        lock.lock();
    }
}

void Http::finish(RequestId id, HttpResponse response) {
    const std::lock_guard lock(_finishedMutex);
    _finished.emplace_back(id, std::move(response));
}

void Http::deliver(RequestId id, HttpResponse response) {
    // Taken out before the handler runs, so the request no longer counts as open and cannot be
    // delivered twice. The extracted node keeps the handlers alive until the return.
    const auto entry = _open.extract(id);
    if (entry.empty()) {
        return;
    }
    const OpenRequest& request = entry.mapped();
    if (request.aborted) {
        response = {.error = "Request aborted"};
    } else if (response.error.empty() && response.status >= FIRST_ERROR_STATUS) {
        response.error = "HTTP status " + std::to_string(response.status);
    }
    if (const Handler& handler = response.error.empty() ? request.onLoad : request.onError) {
        handler(response);
    }
}

} // namespace duzeva::host
