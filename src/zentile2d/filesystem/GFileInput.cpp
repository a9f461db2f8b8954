/*
 * Holds a file's bytes and a read position that take moves forward for every read. A synchronous
 * begin fills the content directly and calls neither callback; an asynchronous one leaves that to
 * onNativeReady or onNativeError.
 */
#include "zentile2d/filesystem/GFileInput.h"

#include "runtime/Text.h"
#include "zentile2d/filesystem/GNativeFileReader.h"

#include <fmt/core.h>

namespace duzeva::zentile {

GFileInput::GFileInput(std::string path, bool async, const Callback<>& onReady, const Callback<std::string>& onError)
    : _path(std::move(path)), _async(async), _onReady(onReady), _onError(onError) {}

void GFileInput::begin() {
    if (!_async) {
        setContent(GNativeFileReader::ReadSync(_path));
        return;
    }
    closeLoader();
    _nativeLoader = GNativeFileReader::ReadAsync(_path, bound(this, &GFileInput::onNativeReady),
                                                 bound(this, &GFileInput::onNativeError));
}

void GFileInput::close() {
    // The callbacks go for good: a later asynchronous begin would still load, but report to
    // nobody.
    _onReady = nullptr;
    _onError = nullptr;
    closeLoader();
    _bytes.reset();
}

std::uint32_t GFileInput::bytesAvailable() const {
    // The position never passes the size, so the subtraction cannot wrap.
    return _bytes ? static_cast<std::uint32_t>(_bytes->size() - _position) : 0;
}

int GFileInput::readUInt8() {
    return take(1)[0];
}

int GFileInput::readUInt16() {
    const host::ByteView bytes = take(2);
    // The bytes 1 and 2 read as 258 in big-endian order and as 513 otherwise.
    return bigEndian ? bytes[0] << 8 | bytes[1] : bytes[1] << 8 | bytes[0];
}

host::Bytes GFileInput::readBytes(std::size_t length) {
    const host::ByteView bytes = take(length);
    // take has already checked the length, so a length equal to the size means that reading
    // started at 0 and the whole buffer can be moved out.
    if (length < _bytes->size()) {
        return {bytes.begin(), bytes.end()};
    }
    // The buffer is left empty but still loaded, so the position must return to 0 for
    // bytesAvailable to give 0.
    _position = 0;
    return std::exchange(*_bytes, {});
}

std::string GFileInput::readUTFBytes(std::size_t length) {
    return text::toValidUtf8(host::viewAsText(take(length)));
}

std::string GFileInput::readUTF() {
    return readUTFBytes(static_cast<std::size_t>(readUInt16()));
}

void GFileInput::setContent(host::Bytes content) {
    _bytes = std::move(content);
    _position = 0;
}

host::ByteView GFileInput::take(std::size_t length) {
    if (!_bytes) {
        throw Exception(fmt::format("The file {} is not loaded", _path));
    }
    const std::size_t left = _bytes->size() - _position;
    if (length > left) {
        // A read that is too long uses up the rest, so later reads of one byte or more fail too.
        _position = _bytes->size();
        throw RangeException(fmt::format("Cannot read {} bytes from {}: {} are left", length, _path, left));
    }
    _position += length;
    // The view points into the content and is valid only until that is replaced or dropped.
    return host::ByteView(*_bytes).subspan(_position - length, length);
}

void GFileInput::closeLoader() {
    if (_nativeLoader) {
        _nativeLoader->Close();
        _nativeLoader = nullptr;
    }
}

void GFileInput::onNativeReady(GNativeFileReader* reader) {
    setContent(std::move(reader->Result()));
    // Closed before the callback runs, so that a begin called from there keeps its new loader.
    closeLoader();
    if (_onReady) {
        _onReady();
    }
}

void GFileInput::onNativeError(GNativeFileReader* reader) {
    // Copied first, since closeLoader lets go of the reader.
    const std::string message = reader->Error();
    _bytes.reset();
    closeLoader();
    if (_onError) {
        _onError(message);
    }
}

} // namespace duzeva::zentile
