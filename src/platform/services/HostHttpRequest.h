#pragma once

#include "core/platform/IHttpRequest.h"

namespace duzeva::zentile {
class GNativeHttpRequest;
}

namespace duzeva::platform {

/// One download of content. It closes itself after its callback, and cannot be opened again.
class HostHttpRequest final : public core::IHttpRequest {
public:
    int status() const override { return _status; }
    bool completed() const { return _completed; }

    /// Every method but "POST" sends a GET. The host's own time-out applies, whatever `timeoutSeconds` says.
    void open(const std::string& method, const std::string& url, const std::string& responseType,
              const Callback<Value>& onComplete, const Callback<std::string>& onError,
              std::optional<double> timeoutSeconds) override;
    void close() override;

private:
    void onNativeLoad(zentile::GNativeHttpRequest* request);
    void onNativeError(zentile::GNativeHttpRequest* request);

    int _status = 0;
    bool _completed = false;
    bool _closed = false;
    std::string _responseType;
    Ref<zentile::GNativeHttpRequest> _nativeRequest;
    Callback<Value> _onComplete;
    Callback<std::string> _onError;
};

} // namespace duzeva::platform
