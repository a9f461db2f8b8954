/*
 * Downloads a file with one GET request and checks the answer. run() opens the request; onData or
 * onError closes it first, which also saves the HTTP status, and then calls one handler. After
 * destroy() the handlers are gone, so a late answer is reported to nobody.
 */
#include "core/resources/loader/WebFileLoader.h"

#include "core/net/AbstractError.h"
#include "core/platform/HttpRequest.h"
#include "core/util/ByteArray.h"

#include <fmt/core.h>

namespace duzeva::core {
namespace {

const char* responseTypeOf(const std::string& resourceType) {
    for (const char* type :
         {HttpResponseType::IMAGE, HttpResponseType::JSON, HttpResponseType::TEXT, HttpResponseType::XML}) {
        if (resourceType == type) {
            return type;
        }
    }
    // A type outside the list is fetched as raw bytes.
    return HttpResponseType::BYTES;
}

} // namespace

WebFileLoader::WebFileLoader(std::string url, std::uint32_t crc32, std::string resourceType)
    : FileLoader(crc32),
      _url(std::move(url)),
      _resourceType(std::move(resourceType)),
      _httpRequest(HttpRequest::createHttpRequest()) {}

void WebFileLoader::run() {
    _httpRequest->open(HttpMethod::GET, _url, responseTypeOf(_resourceType), bound(this, &WebFileLoader::onData),
                       bound(this, &WebFileLoader::onError), std::nullopt);
}

void WebFileLoader::destroy() {
    FileLoader::destroy();
    closeRequest();
}

void WebFileLoader::onData(Value response) {
    closeRequest();
    const auto content = as<ByteArray>(response);
    if (response.isNull() || (content && content->bytes.empty())) {
        reject(AbstractError::create({}, fmt::format("Empty file! url: {} httpStatus: {}", _url, _httpStatus)));
        return;
    }
    try {
        // Content that is no ByteArray is not summed and leaves _currentCrc at 0, so it passes
        // only with UNCHECKED.
        if (content) {
            updateCRCFinal(content->bytes);
        }
    } catch (const std::exception& exception) {
        reject(AbstractError::fromException(exception));
        return;
    }

    if (isCrcValid()) {
        resolve(response, {});
    } else {
        reject(crcError(_url));
    }
}

void WebFileLoader::onError(const std::string& message) {
    const Value error = message;
    closeRequest();
    // Needs the status that closeRequest has just saved: 0 means that no HTTP answer came, while a
    // 404 gives false.
    _failedWithoutAnswer = _httpStatus == 0;
    reject(AbstractError::create(AbstractError::id(error),
                                 fmt::format("Error: {}\nhttpStatus: {} \nurl:{}", error.asText(), _httpStatus, _url),
                                 AbstractError::getStackTrace(error)));
}

void WebFileLoader::closeRequest() {
    if (_httpRequest) {
        // Read before the request is dropped, as the error messages need it later. A second call
        // finds no request and keeps the saved value.
        _httpStatus = _httpRequest->status();
        std::exchange(_httpRequest, nullptr)->close();
    }
}

} // namespace duzeva::core
