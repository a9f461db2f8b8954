/*
 * Builds a GET or POST request, hands it to the host's HTTP service and passes the answer to one
 * of two handlers. The send methods differ only in how they build the request and meet in
 * `SendRequest`. `_requestId` is set while a request is under way, and `_response` only while a
 * handler runs.
 */
#include "zentile2d/native/GNativeHttpRequest.h"

#include "runtime/Encoding.h"
#include "runtime/Text.h"

namespace duzeva::zentile {

GNativeHttpRequest::GNativeHttpRequest(const Handler& onLoad, const Handler& onError)
    : _onLoad(onLoad), _onError(onError) {}

// With x=1, `/a` becomes `/a?x=1` and `/a?b=2` becomes `/a?b=2&x=1`.
std::string GNativeHttpRequest::GetUrlWithQueryParams(const std::string& url, const Fields& queryParams) {
    if (queryParams.empty()) {
        return url;
    }
    return url + (text::contains(url, "?") ? "&" : "?") + encoding::queryString(queryParams);
}

void GNativeHttpRequest::SendGetRequest(const std::string& url, const Fields& headers, const Fields& queryParams) {
    SendRequest(host::HttpRequest::get(GetUrlWithQueryParams(url, queryParams)), headers);
}

void GNativeHttpRequest::SendPostRequest(const std::string& url, const Fields& headers, const Fields& queryParams,
                                         const Fields& formParams) {
    SendRequest(host::HttpRequest::postForm(GetUrlWithQueryParams(url, queryParams), formParams), headers);
}

void GNativeHttpRequest::SendRawPostRequest(const std::string& url, const Fields& headers, const Fields& queryParams,
                                            const std::string& data) {
    SendRequest(host::HttpRequest::post(GetUrlWithQueryParams(url, queryParams), data), headers);
}

void GNativeHttpRequest::SendRequest(host::HttpRequest request, const Fields& headers) {
    // An earlier request still under way is dropped here, and neither handler runs for it.
    Close();
    if (_timeoutSeconds != NO_TIMEOUT) {
        request.timeoutSeconds = _timeoutSeconds;
    }
    for (const auto& [name, value] : headers) {
        request.setHeader(name, value);
    }
    // Both callbacks hold this reference, so the object outlives a caller that lets go of it
    // before the answer.
    const Ref self(this);
    _requestId = host::http().send(
        std::move(request), [self](const host::HttpResponse& answer) { self->report(answer, self->_onLoad); },
        [self](const host::HttpResponse& answer) { self->report(answer, self->_onError); });
}

void GNativeHttpRequest::report(const host::HttpResponse& response, const Handler& handler) {
    // Cleared before the handler runs, because the handler may send again: clearing it afterwards
    // would wipe the new request's id, and `Close` could no longer reach that request.
    _requestId.reset();
    _response = &response;
    try {
        handler(this);
    } catch (...) {
        _response = nullptr;
        throw;
    }
    _response = nullptr;
}

const host::HttpResponse& GNativeHttpRequest::response() const {
    if (!_response) {
        throw Exception("An HTTP answer can be read only inside the request's callbacks.");
    }
    return *_response;
}

std::string GNativeHttpRequest::ResponseText() const {
    return text::toValidUtf8(text::withoutByteOrderMark(host::viewAsText(response().body)));
}

const host::Bytes& GNativeHttpRequest::ResponseData() const {
    return response().body;
}

int GNativeHttpRequest::ResponseCode() const {
    return response().status;
}

std::optional<std::string> GNativeHttpRequest::GetResponseHeader(std::string_view name) const {
    return response().header(name);
}

const std::string& GNativeHttpRequest::Error() const {
    return response().error;
}

void GNativeHttpRequest::Abort() {
    // The id stays set, since the failure is still to come through `report`, which clears it.
    if (_requestId) {
        host::http().abort(*_requestId);
    }
}

void GNativeHttpRequest::Close() {
    if (_requestId) {
        host::http().cancel(*std::exchange(_requestId, std::nullopt));
    }
}

} // namespace duzeva::zentile
