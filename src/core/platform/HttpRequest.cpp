#include "core/platform/HttpRequest.h"

namespace duzeva::core {

namespace {

HttpRequest::Factory installed;

} // namespace

void HttpRequest::init(Factory factory) {
    if (installed) {
        throw Exception("HttpRequest already initialized!");
    }
    installed = std::move(factory);
}

void HttpRequest::reset() {
    installed = nullptr;
}

Ref<IHttpRequest> HttpRequest::createHttpRequest() {
    return installed ? installed() : nullptr;
}

} // namespace duzeva::core
