#pragma once

#include "host/Bytes.h"
#include "host/Services.h"

#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace duzeva::host {

/// Names and values in order: headers, or the fields of a form.
using HttpFields = std::vector<std::pair<std::string, std::string>>;

enum class HttpMethod { Get, Post };

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    /// http, https, or a file inside the packaged content. Spaces and non-ASCII bytes are escaped when it is sent.
    std::string url;
    HttpFields headers;
    std::string body;
    /// For the whole exchange. With 0 a transfer is given up only when it moves fewer than `lowestBytesPerSecond` on
    /// average over `rateWindowSeconds`, which catches a server that trickles as well as one that stays silent.
    double timeoutSeconds = 0;
    long lowestBytesPerSecond = 64;
    long rateWindowSeconds = 60;

    static HttpRequest get(std::string url);
    static HttpRequest post(std::string url, std::string body);

    /// Encoded as application/x-www-form-urlencoded.
    static HttpRequest postForm(std::string url, const HttpFields& fields);

    /// Replaces a header of the same name. Header names ignore case.
    void setHeader(const std::string& name, const std::string& value);
    std::optional<std::string> header(std::string_view name) const;

    /// The decoded fields of a form's body.
    HttpFields formFields() const;
};

struct HttpResponse {
    /// 0 when no answer came.
    int status = 0;
    HttpFields headers;
    Bytes body;
    /// Why the request failed; empty when it did not.
    std::string error;

    std::string text() const { return std::string(viewAsText(body)); }
    std::optional<std::string> header(std::string_view name) const;
};

/// Sends requests without holding up the frame. Implementations supply the transport.
class Http {
public:
    using Service = Http;
    using RequestId = std::uint64_t;
    using Handler = std::function<void(const HttpResponse&)>;

    virtual ~Http() = default;

    /// One of the two handlers is called, once, from a later `poll`: `onError` for a transfer that did not complete
    /// and for a status of 400 or more. Ids start at 1.
    RequestId send(HttpRequest request, Handler onLoad, Handler onError);

    /// Makes a request whose handler has not run yet fail with "Request aborted".
    void abort(RequestId id);

    /// Ends a request without any handler being called.
    void cancel(RequestId id);

    /// Calls the handlers of the finished requests. The frame loop does this.
    void poll();

    /// How many requests still await their handler.
    std::size_t openRequestCount() const { return _open.size(); }

protected:
    virtual void startTransfer(RequestId id, HttpRequest request) = 0;

    /// The transfer may have finished already.
    virtual void stopTransfer(RequestId id) = 0;

    /// Hands in the outcome of a transfer, from any thread.
    void finish(RequestId id, HttpResponse response);

private:
    struct OpenRequest {
        Handler onLoad;
        Handler onError;
        bool aborted = false;
    };

    void deliver(RequestId id, HttpResponse response);

    RequestId _lastId = 0;
    std::map<RequestId, OpenRequest> _open;
    std::mutex _finishedMutex;
    std::deque<std::pair<RequestId, HttpResponse>> _finished;
};

inline Http& http() {
    return requireService<Http>("HTTP client");
}

} // namespace duzeva::host
