#pragma once

#include "host/Http.h"
#include "runtime/Callback.h"

namespace duzeva::zentile {

/// Sends one HTTP request at a time and reports it, in a later frame, to one of two callbacks. It can send again once
/// it has reported. While a request is under way the object stays alive by itself.
class GNativeHttpRequest final : public virtual Object {
public:
    using Fields = host::HttpFields;
    using Handler = Callback<GNativeHttpRequest*>;

    /// `onError` is for a transfer that did not complete, and for a status of 400 or more.
    GNativeHttpRequest(const Handler& onLoad, const Handler& onError);

    /// The URL with the parameters, percent-encoded, added to its query.
    static std::string GetUrlWithQueryParams(const std::string& url, const Fields& queryParams);

    void SendGetRequest(const std::string& url, const Fields& headers, const Fields& queryParams);
    void SendPostRequest(const std::string& url, const Fields& headers, const Fields& queryParams,
                         const Fields& formParams);
    /// The content type is the caller's to give, as a header.
    void SendRawPostRequest(const std::string& url, const Fields& headers, const Fields& queryParams,
                            const std::string& data);

    /// For the requests sent from now on; -1 leaves it to the host.
    void setTimeoutSeconds(int seconds) { _timeoutSeconds = seconds; }

    // The answer. Only inside the callbacks is there one to read; elsewhere these throw.
    std::string ResponseText() const;
    const host::Bytes& ResponseData() const;
    int ResponseCode() const;
    std::optional<std::string> GetResponseHeader(std::string_view name) const;
    const std::string& Error() const;

    /// Makes the request under way fail.
    void Abort();
    /// Ends the request under way without any callback.
    void Close();

private:
    static constexpr int NO_TIMEOUT = -1;

    void SendRequest(host::HttpRequest request, const Fields& headers);
    void report(const host::HttpResponse& response, const Handler& handler);
    const host::HttpResponse& response() const;

    Handler _onLoad;
    Handler _onError;
    int _timeoutSeconds = NO_TIMEOUT;
    std::optional<host::Http::RequestId> _requestId;
    /// The host's, and set only while a callback runs.
    const host::HttpResponse* _response = nullptr;
};

} // namespace duzeva::zentile
