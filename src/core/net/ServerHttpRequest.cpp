#include "core/net/ServerHttpRequest.h"

#include "core/time/TimeUtils.h"
#include "runtime/Text.h"
#include "zentile2d/native/GNativeHttpRequest.h"

#include <algorithm>

#include <fmt/format.h>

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
    TimeUtils::clearTimeout(std::exchange(_timeLimitTimer, 0));
    _timedOut = false;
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
    if (timeLimitMs > 0) {
        _timeLimitTimer = TimeUtils::setTimeout(bound(this, &ServerHttpRequest::onTimeLimit), timeLimitMs);
    }
}

void ServerHttpRequest::onTimeLimit() {
    _timeLimitTimer = 0;
    if (_nativeRequest) {
        _timedOut = true;
        _nativeRequest->Abort();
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
    const std::string error =
        _timedOut ? fmt::format("The server did not answer within {} s", timeLimitMs / 1000.0) : nativeRequest->Error();
    report(nativeRequest, _onError, error);
}

void ServerHttpRequest::report(GNativeHttpRequest* nativeRequest, Callback<std::string> callback,
                               const std::string& text) {
    TimeUtils::clearTimeout(std::exchange(_timeLimitTimer, 0));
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
