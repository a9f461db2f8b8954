/*
 * Runs one native HTTP request and turns its answer into the value the caller asked for. Opening
 * stores the callbacks and sends; the native load or error handler records the status, calls one
 * callback and closes.
 */
#include "platform/services/HostHttpRequest.h"

#include "core/util/ByteArray.h"
#include "runtime/Exception.h"
#include "zentile2d/native/GNativeHttpRequest.h"

namespace duzeva::platform {

using zentile::GNativeHttpRequest;

namespace {

Value bodyOf(const GNativeHttpRequest& request, const std::string& type) {
    using Type = core::HttpResponseType;
    if (type == Type::TEXT) {
        return request.ResponseText();
    }
    if (type == Type::BYTES || type == Type::IMAGE || type == Type::JSON || type == Type::XML) {
        // JSON and XML are handed over as raw bytes too, so parsing is left to the receiver.
        return make<core::ByteArray>(request.ResponseData());
    }
    throw Exception("Unsupported HttpResponseType!");
}

} // namespace

void HostHttpRequest::open(const std::string& method, const std::string& url, const std::string& responseType,
                           const Callback<Value>& onComplete, const Callback<std::string>& onError,
                           std::optional<double>) {
    // The native request marks one under way, the flag one that has ended or was closed before it
    // was opened.
    if (_closed || _nativeRequest) {
        throw Exception("An HTTP request can be opened only once.");
    }
    _responseType = responseType;
    _onComplete = onComplete;
    _onError = onError;
    _nativeRequest = make<GNativeHttpRequest>(bound(this, &HostHttpRequest::onNativeLoad),
                                              bound(this, &HostHttpRequest::onNativeError));
    if (method == core::HttpMethod::POST) {
        _nativeRequest->SendPostRequest(url, {}, {}, {});
    } else {
        _nativeRequest->SendGetRequest(url, {}, {});
    }
}

void HostHttpRequest::close() {
    _closed = true;
    // Callbacks are dropped before the native request is closed, so an event that still arrives
    // finds nothing to call.
    _onComplete = nullptr;
    _onError = nullptr;
    if (const auto request = std::exchange(_nativeRequest, nullptr)) {
        request->Close();
    }
}

void HostHttpRequest::onNativeLoad(GNativeHttpRequest* request) {
    _status = request->ResponseCode();
    const Value body = bodyOf(*request, _responseType);
    _completed = true;
    // Calls a copy, because the callback may close this request, which clears the field while the
    // call is running.
    if (const auto onComplete = _onComplete) {
        onComplete(body);
    }
    // Does no further harm if the callback has closed already, as the native request is then null.
    close();
}

void HostHttpRequest::onNativeError(GNativeHttpRequest* request) {
    _status = request->ResponseCode();
    if (const auto onError = _onError) {
        onError(std::string(request->Error()));
    }
    close();
}

} // namespace duzeva::platform
