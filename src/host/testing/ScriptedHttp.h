#pragma once

#include "host/Http.h"

namespace duzeva::host {

/// An HTTP client whose server is the test. Answers reach their handlers at the next `poll` or frame.
class ScriptedHttp : public Http {
public:
    struct Exchange {
        RequestId id = 0;
        HttpRequest request;
        /// Not yet answered, aborted or cancelled.
        bool waiting = true;
    };

    /// Answers a request as it is sent, or returns nothing to leave it waiting.
    std::function<std::optional<HttpResponse>(const HttpRequest&)> server;

    /// Every request so far, in the order sent.
    std::vector<Exchange> exchanges;

    static HttpResponse response(std::string_view body, int status = 200, HttpFields headers = {});

    /// The newest request. Throws `std::logic_error` when none was sent.
    const HttpRequest& lastRequest() const;
    std::size_t waitingCount() const;

    /// These two settle the oldest waiting request. They throw `std::logic_error` when none waits.
    void respond(std::string_view body, int status = 200, HttpFields headers = {});
    void fail(std::string error = "Cannot connect to the server");

    /// Settles the request with this index in `exchanges`.
    void respondTo(std::size_t index, HttpResponse response);

protected:
    void startTransfer(RequestId id, HttpRequest request) override;
    void stopTransfer(RequestId id) override;

private:
    std::size_t oldestWaiting() const;
};

} // namespace duzeva::host
