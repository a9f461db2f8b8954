/*
 * Reads a local file through an asynchronous stream and checks it before resolving. run() opens
 * the stream, and onReady or onError ends the attempt; a bad file goes on through
 * deleteFileAndReject to onDelete, which rejects with the error kept in _deleteReasonError. The
 * stream is closed before a handler is called.
 */
#include "core/resources/loader/AirFileLoader.h"

#include "core/net/AbstractError.h"
#include "core/platform/FileSystem.h"
#include "core/util/ByteArray.h"

namespace duzeva::core {

AirFileLoader::AirFileLoader(Ref<IFile> file, std::uint32_t crc32) : FileLoader(crc32), _file(std::move(file)) {
    if (!_file->exists()) {
        throw Exception("File not exists:" + _file->nativePath());
    }
}

void AirFileLoader::run() {
    _stream = FileSystem::openFileForReadAsync(_file, bound(this, &AirFileLoader::onReady),
                                               bound(this, &AirFileLoader::onError));
    _stream->begin();
}

void AirFileLoader::destroy() {
    cleanStream();
    FileLoader::destroy();
}

void AirFileLoader::onReady() {
    host::Bytes content;
    try {
        content = _stream->readBytes(_stream->bytesAvailable());
        updateCRCFinal(content);
    } catch (const std::exception& exception) {
        // A failed read does not show that the content is bad, so the file is kept.
        cleanStream();
        reject(AbstractError::fromException(exception));
        return;
    }

    cleanStream();
    // Emptiness is tested first, because an empty file would pass isCrcValid when the check is
    // off.
    if (content.empty()) {
        deleteFileAndReject(AbstractError::create({}, "Empty file! file: " + _file->nativePath()));
    } else if (!isCrcValid()) {
        deleteFileAndReject(crcError(_file->nativePath()));
    } else {
        storeCRCValidity();
        resolve(make<ByteArray>(std::move(content)), _file);
    }
}

void AirFileLoader::onError(const std::string& message) {
    cleanStream();
    resetFileValidity();
    reject(AbstractError::m(message));
}

void AirFileLoader::deleteFileAndReject(const Value& error) {
    resetFileValidity();
    // The error waits here until the deletion has ended, as a retry started earlier could still
    // find the bad file.
    _deleteReasonError = error;
    _file->addOnComplete(bound(this, &AirFileLoader::onDelete));
    _file->deleteFileAsync();
}

void AirFileLoader::onDelete() {
    _file->removeOnComplete(bound(this, &AirFileLoader::onDelete));
    reject(std::exchange(_deleteReasonError, {}));
}

void AirFileLoader::cleanStream() {
    if (_stream) {
        std::exchange(_stream, nullptr)->close();
    }
}

} // namespace duzeva::core
