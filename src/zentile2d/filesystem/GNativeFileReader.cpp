/*
 * Reads whole files through the host, either directly or with handlers. `ReadAsync` returns a
 * reader at once, and the host's later answer is stored in it before the matching handler receives
 * it.
 */
#include "zentile2d/filesystem/GNativeFileReader.h"

namespace duzeva::zentile {

host::Bytes GNativeFileReader::ReadSync(const std::string& path) {
    return host::files().read(path);
}

Ref<GNativeFileReader> GNativeFileReader::ReadAsync(const std::string& path, const Handler& onRead,
                                                    const Handler& onError) {
    const auto reader = make<GNativeFileReader>();
    reader->_onRead = onRead;
    reader->_onError = onError;
    // Both lambdas hold a reference to the reader, so it stays alive even if the caller drops the
    // returned one.
    host::files().readAsync(
        path, [reader](host::Bytes content) { reader->onRead(content); },
        [reader](const std::string& message) { reader->onError(message); });
    return reader;
}

void GNativeFileReader::Close() {
    _onRead = nullptr;
    _onError = nullptr;
    _result = {};
    _error.clear();
}

void GNativeFileReader::onRead(host::Bytes& content) {
    // After `Close` the handler is null, and late content is dropped.
    if (_onRead) {
        _result = std::move(content);
        _onRead(this);
    }
}

void GNativeFileReader::onError(const std::string& message) {
    if (_onError) {
        _error = message;
        _onError(this);
    }
}

} // namespace duzeva::zentile
