/*
 * Opens a file for writing, hands it all the bytes in one call and flushes. Success arrives
 * through onFlushDone and failure through onError, also when opening throws, and both end in
 * finish, which drops the references and then reports.
 */
#include "core/resources/loader/AirFileWriter.h"

#include "core/net/AbstractError.h"
#include "core/platform/FileSystem.h"

namespace duzeva::core {

AirFileWriter::AirFileWriter(Ref<IFile> file, Ref<ByteArray> bytes, const Callback<Value>& onComplete)
    : _file(std::move(file)), _bytes(std::move(bytes)), _onComplete(onComplete) {}

void AirFileWriter::run() {
    try {
        _stream = FileSystem::openFileForWriteAsync(_file, bound(this, &AirFileWriter::onFlushDone),
                                                    bound(this, &AirFileWriter::onError));
    } catch (const std::exception& exception) {
        // Opening creates the file's directory, which a full disk refuses.
        onError(exception.what());
        return;
    }
    _stream->begin();
    _stream->writeBytes(_bytes->bytes, 0, _bytes->bytes.size());
    _stream->flush();
}

void AirFileWriter::destroy() {
    _stream = nullptr;
    _file = nullptr;
    _bytes = nullptr;
    _onComplete = nullptr;
}

void AirFileWriter::onError(const std::string& message) {
    finish(AbstractError::m(message));
}

void AirFileWriter::finish(const Value& error) {
    // Copied first, since destroy() clears the member. With it cleared, a later event on the
    // stream reports nothing, which keeps the callback to one call.
    const Callback<Value> onComplete = _onComplete;
    destroy();
    if (onComplete) {
        onComplete(error);
    }
}

} // namespace duzeva::core
