#pragma once

#include "runtime/Callback.h"

namespace duzeva::core {

struct HttpMethod {
    static constexpr const char* GET = "GET";
    static constexpr const char* POST = "POST";
};

/// What a download's body is wanted as.
struct HttpResponseType {
    static constexpr const char* BYTES = "bytes";
    static constexpr const char* IMAGE = "image";
    static constexpr const char* JSON = "json";
    static constexpr const char* TEXT = "text";
    static constexpr const char* XML = "xml";
};

/// One download.
class IHttpRequest : public virtual Object {
public:
    /// The HTTP status; 0 before an answer.
    virtual int status() const = 0;

    /// `onComplete` receives the body: a text for `HttpResponseType::TEXT`, a `ByteArray` for every other type.
    virtual void open(const std::string& method, const std::string& url, const std::string& responseType,
                      const Callback<Value>& onComplete, const Callback<std::string>& onError,
                      std::optional<double> timeoutSeconds) = 0;

    /// Drops the callbacks and releases the request. Harmless when repeated.
    virtual void close() = 0;
};

} // namespace duzeva::core
