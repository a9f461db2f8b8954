/*
 * Writes whole files through the host, either directly or with handlers that receive the writer
 * once the host has answered.
 */
#include "zentile2d/filesystem/GNativeFileWriter.h"

namespace duzeva::zentile {

void GNativeFileWriter::WriteSync(const std::string& path, host::ByteView bytes) {
    host::files().write(path, bytes);
}

Ref<GNativeFileWriter> GNativeFileWriter::WriteAsync(const std::string& path, host::Bytes bytes, const Handler& onFlush,
                                                     const Handler& onError) {
    const auto writer = make<GNativeFileWriter>();
    writer->_onFlush = onFlush;
    writer->_onError = onError;
    // The lambdas' references keep the writer alive until the answer; `GFileOutput::flush` ignores
    // the returned one and relies on this.
    host::files().writeAsync(
        path, std::move(bytes), [writer] { writer->onFlush(); },
        [writer](const std::string& message) { writer->onError(message); });
    return writer;
}

void GNativeFileWriter::Close() {
    _onFlush = nullptr;
    _onError = nullptr;
    _error.clear();
}

void GNativeFileWriter::onFlush() {
    if (_onFlush) {
        _onFlush(this);
    }
}

void GNativeFileWriter::onError(const std::string& message) {
    if (_onError) {
        // Stored before the call, because the handler gets only the writer and reads the message
        // from `Error`.
        _error = message;
        _onError(this);
    }
}

} // namespace duzeva::zentile
