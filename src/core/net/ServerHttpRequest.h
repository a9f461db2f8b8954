#pragma once

#include "runtime/Callback.h"

#include <vector>

namespace duzeva::zentile {
class GNativeHttpRequest;
}

namespace duzeva::core {

/// An HTTP request that can be sent again and again, one exchange at a time. It lives while an exchange is under way.
///
/// Its callbacks keep their object alive, so an owner that holds the request lets go of it when it is done.
class ServerHttpRequest final : public virtual Object {
public:
    /// How long one exchange may take in all, in milliseconds of frame time; 0 for no limit. The game sets none: an
    /// exchange lasts until the host's transport ends it, which gives up on a server that stays silent or trickles,
    /// and a slow answer that is still coming is not asked for again. A harness whose clock runs ahead of real time
    /// sets one in place of the transport's, which counts real seconds.
    static inline int timeLimitMs = 0;

    explicit ServerHttpRequest(std::string url);

    /// Every exchange ends in `onData`, with the body, or in `onError`, with what went wrong.
    void onData(const Callback<std::string>& callback) { _onData = callback; }
    void onError(const Callback<std::string>& callback) { _onError = callback; }
    /// Called before either of them, if the server answered at all.
    void onStatus(const Callback<int>& callback) { _onStatus = callback; }

    void addHeader(const std::string& name, const std::string& value);
    /// An absent value is sent as "null".
    void addParameter(const std::string& name, const std::optional<std::string>& value);
    /// Replaces the first parameter of that name, or adds one.
    void setParameter(const std::string& name, const std::string& value);
    /// A body that a POST sends instead of the parameters.
    void setPostData(std::string data) { _postData = std::move(data); }

    /// The parameters travel as a POST's form, or as a GET's query. With a `timeLimitMs`, the exchange fails with "The
    /// server did not answer within N s" once it has passed.
    void request(bool post);
    bool isUnderWay() const { return _nativeRequest != nullptr; }
    /// The exchange under way, if any, fails.
    void cancel();

    /// A header of the answer. Only for use inside the callbacks.
    std::optional<std::string> getResponseHeader(std::string_view name) const;

private:
    using Fields = std::vector<std::pair<std::string, std::string>>;

    void onNativeLoad(zentile::GNativeHttpRequest* nativeRequest);
    void onNativeError(zentile::GNativeHttpRequest* nativeRequest);
    void report(zentile::GNativeHttpRequest* nativeRequest, Callback<std::string> callback, const std::string& text);
    void onTimeLimit();

    std::string _url;
    Fields _headers;
    Fields _params;
    std::optional<std::string> _postData;
    Callback<std::string> _onData;
    Callback<std::string> _onError;
    Callback<int> _onStatus;
    // The host holds the exchange, and the exchange holds this request.
    Weak<zentile::GNativeHttpRequest> _nativeRequest;
    Weak<zentile::GNativeHttpRequest> _answered;
    int _timeLimitTimer = 0;
    bool _timedOut = false;
};

} // namespace duzeva::core
