#include "core/net/ServerHttpRequest.h"

#include "runtime/Text.h"
#include "zentile2d/native/GNativeHttpRequest.h"

#include <algorithm>

namespace duzeva::core {

using zentile::GNativeHttpRequest;

ServerHttpRequest::ServerHttpRequest(std::string url) : _url(std::move(url)) {}

void ServerHttpRequest::addHeader(const std::string& name, const std::string& value) {
    _headers.emplace_back(name, value);
}

void ServerHttpRequest::addParameter(const std::string& name, const std::optional<std::string>& value) {
    _params.emplace_back(name, text::orNull(value));
}

void ServerHttpRequest::setParameter(const std::string& name, const std::string& value) {
    const auto found = std::ranges::find(_params, name, &Fields::value_type::first);
    if (found == _params.end()) {
        _params.emplace_back(name, value);
    } else {
        found->second = value;
    }
}

void ServerHttpRequest::request(bool post) {
    const auto exchange = make<GNativeHttpRequest>(bound(this, &ServerHttpRequest::onNativeLoad),
                                                   bound(this, &ServerHttpRequest::onNativeError));
    _nativeRequest = exchange;
    if (!post) {
        exchange->SendGetRequest(_url, _headers, _params);
    } else if (_postData) {
        exchange->SendRawPostRequest(_url, _headers, {}, *_postData);
    } else {
        exchange->SendPostRequest(_url, _headers, {}, _params);
    }
}

void ServerHttpRequest::cancel() {
    if (_nativeRequest) {
        _nativeRequest->Abort();
    }
}

std::optional<std::string> ServerHttpRequest::getResponseHeader(std::string_view name) const {
    return _answered->GetResponseHeader(name);
}

void ServerHttpRequest::onNativeLoad(GNativeHttpRequest* nativeRequest) {
    report(nativeRequest, _onData, nativeRequest->ResponseText());
}

void ServerHttpRequest::onNativeError(GNativeHttpRequest* nativeRequest) {
    report(nativeRequest, _onError, nativeRequest->Error());
}

void ServerHttpRequest::report(GNativeHttpRequest* nativeRequest, Callback<std::string> callback,
                               const std::string& text) {
    _nativeRequest = nullptr;
    _answered = nativeRequest;
    if (_onStatus && nativeRequest->ResponseCode() != 0) {
        _onStatus(nativeRequest->ResponseCode());
    }
    if (callback) {
        callback(text);
    }
}

} // namespace duzeva::core
