#pragma once

#include "core/platform/IHttpRequest.h"

#include <functional>

namespace duzeva::core {

/// Portable code's way to downloads.
class HttpRequest {
public:
    using Factory = std::function<Ref<IHttpRequest>()>;

    /// Throws when a factory is installed already.
    static void init(Factory factory);
    /// Undoes `init`, for programs that start the client more than once.
    static void reset();

    /// A new request, or null when the factory makes none.
    static Ref<IHttpRequest> createHttpRequest();
};

} // namespace duzeva::core
