/*
 * Gathers a file's content in memory and hands it over in one piece. `begin` creates the buffer,
 * the write methods add to its end, and `flush` moves the bytes out to `GNativeFileWriter`, so
 * that the next round needs `begin` again. In asynchronous mode the outcome comes back through
 * `onNativeFlush` or `onNativeError`, which pass it to the callbacks. In synchronous mode neither
 * callback is used, and a failure leaves `flush` as an exception.
 */
#include "zentile2d/filesystem/GFileOutput.h"

#include "zentile2d/filesystem/GNativeFileWriter.h"

#include <fmt/core.h>
#include <limits>

namespace duzeva::zentile {

GFileOutput::GFileOutput(std::string path, bool async, const Callback<>& onFlush, const Callback<std::string>& onError)
    : _path(std::move(path)), _async(async), _onFlush(onFlush), _onError(onError) {}

void GFileOutput::begin() {
    _bytesBuffer.emplace();
}

void GFileOutput::flush() {
    // The check comes before the move, so a buffer of more than 2147483647 bytes is refused but
    // kept.
    if (buffer().size() > std::size_t{std::numeric_limits<std::int32_t>::max()}) {
        throw RangeException("Overflow");
    }
    // The buffer is given up before the write starts, so after a failed write the content has to
    // be collected anew.
    host::Bytes bytes = std::move(buffer());
    _bytesBuffer.reset();
    if (_async) {
        GNativeFileWriter::WriteAsync(_path, std::move(bytes), bound(this, &GFileOutput::onNativeFlush),
                                      bound(this, &GFileOutput::onNativeError));
    } else {
        GNativeFileWriter::WriteSync(_path, bytes);
    }
}

void GFileOutput::close() {
    _path.clear();
    _onFlush = nullptr;
    _onError = nullptr;
    _bytesBuffer.reset();
    unbindAll();
}

void GFileOutput::writeUInt16(int value) {
    // For 0x1234 the high byte is 0x12 and the low one 0x34. The casts drop all higher bits, so -1
    // is written as FF FF.
    const auto high = static_cast<std::uint8_t>(value >> 8);
    const auto low = static_cast<std::uint8_t>(value);
    buffer().push_back(bigEndian ? high : low);
    buffer().push_back(bigEndian ? low : high);
}

void GFileOutput::writeBytes(host::ByteView bytes, std::size_t offset, std::size_t length) {
    // The subtraction cannot wrap, because the offset is checked first; the sum of offset and
    // length could. With 10 bytes and offset 8, a length of 3 exceeds the remaining 2 and throws.
    if (offset > bytes.size() || length > bytes.size() - offset) {
        throw RangeException(fmt::format("Cannot take {} bytes at {} out of {}", length, offset, bytes.size()));
    }
    append(bytes.subspan(offset, length));
}

void GFileOutput::writeUTFBytes(std::string_view text) {
    append(host::viewAsBytes(text));
}

void GFileOutput::writeUTF(std::string_view text) {
    // Checked before the length goes out, so that a refused text leaves no stray prefix.
    if (text.size() > std::numeric_limits<std::uint16_t>::max()) {
        throw RangeException(fmt::format("A text of {} bytes is too long for {}", text.size(), _path));
    }
    writeUInt16(static_cast<int>(text.size()));
    writeUTFBytes(text);
}

host::Bytes& GFileOutput::buffer() {
    if (!_bytesBuffer) {
        throw Exception(fmt::format("Writing to the file {} has not begun", _path));
    }
    return *_bytesBuffer;
}

void GFileOutput::append(host::ByteView bytes) {
    buffer().insert(buffer().end(), bytes.begin(), bytes.end());
}

void GFileOutput::onNativeFlush(GNativeFileWriter* writer) {
    writer->Close();
    if (_onFlush) {
        _onFlush();
    }
}

void GFileOutput::onNativeError(GNativeFileWriter* writer) {
    // Copied, because `Close` clears the string that `Error` refers to.
    const std::string message = writer->Error();
    writer->Close();
    if (_onError) {
        _onError(message);
    }
}

} // namespace duzeva::zentile
