/*
 * Decodes numbers and text from a byte view by moving a cursor. Reads go through `readView`, which
 * checks the range before it moves the cursor. Multi-byte numbers are assembled by `readNumber` in
 * the current byte order, and the typed methods then reinterpret the bits.
 */
#include "core/data/BytesReader.h"

#include "runtime/Text.h"

#include <bit>

#include <fmt/core.h>

namespace duzeva::core {

BytesReader::BytesReader(host::ByteView bytes, Endian endian) : endian(endian), _bytes(bytes) {}

BytesReader BytesReader::from(const Ref<ByteArray>& bytes, Endian endian) {
    BytesReader reader(bytes->bytes, endian);
    reader._owner = bytes;
    return reader;
}

std::size_t BytesReader::bytesAvailable() const {
    // The position may lie past the end, where the unsigned difference would wrap to a huge
    // number.
    return _position < _bytes.size() ? _bytes.size() - _position : 0;
}

int BytesReader::readUnsignedByte() {
    return readView(1)[0];
}

int BytesReader::readShort() {
    // Narrowing to 16 bits restores the sign: 0xFFFE gives -2 here and 65534 in
    // `readUnsignedShort`.
    return static_cast<std::int16_t>(readNumber(2));
}

int BytesReader::readUnsignedShort() {
    return static_cast<int>(readNumber(2));
}

std::int32_t BytesReader::readInt() {
    return static_cast<std::int32_t>(readNumber(4));
}

std::uint32_t BytesReader::readUnsignedInt() {
    return readNumber(4);
}

float BytesReader::readFloat() {
    return std::bit_cast<float>(readNumber(4));
}

std::string BytesReader::readUTFBytes(std::size_t length) {
    return text::toValidUtf8(host::viewAsText(readView(length)));
}

std::string BytesReader::readUTF() {
    // If the text is cut short, the two length bytes have already been consumed.
    return readUTFBytes(readNumber(2));
}

std::string BytesReader::readString() {
    return readUTFBytes(bytesAvailable());
}

void BytesReader::readBytes(BytesBuilder& target, std::size_t, std::size_t length) {
    target.writeBytes(readView(length == 0 ? bytesAvailable() : length));
}

host::ByteView BytesReader::readView(std::size_t length) {
    // The first test matters for a read of 0 bytes, which would pass the second one even past the
    // end.
    if (_position > _bytes.size() || length > bytesAvailable()) {
        throw RangeException(
            fmt::format("Cannot read {} bytes at position {} of {}", length, _position, _bytes.size()));
    }
    const host::ByteView view = _bytes.subspan(_position, length);
    _position += length;
    return view;
}

std::uint32_t BytesReader::readNumber(std::size_t size) {
    const host::ByteView bytes = readView(size);
    std::uint32_t number = 0;
    for (std::size_t i = 0; i < size; ++i) {
        // Takes the most significant byte first: the bytes 34 12 (hex) give 0x1234 in little
        // endian and 0x3412 in big endian.
        number = number << 8 | bytes[endian == Endian::Little ? size - 1 - i : i];
    }
    return number;
}

} // namespace duzeva::core
