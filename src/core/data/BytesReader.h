#pragma once

#include "core/data/BytesBuilder.h"
#include "core/util/ByteArray.h"

#include <string>

namespace duzeva::core {

/// A cursor over bytes, which it neither copies nor changes. A read that needs more bytes than remain throws
/// `RangeException`, and ill-formed UTF-8 reads as U+FFFD.
class BytesReader {
public:
    /// The bytes must outlive the reader.
    explicit BytesReader(host::ByteView bytes, Endian endian = Endian::Little);
    /// A reader that keeps the array alive.
    static BytesReader from(const Ref<ByteArray>& bytes, Endian endian = Endian::Little);

    std::size_t position() const { return _position; }
    /// Unchecked: past the end, it is the next read that fails.
    void setPosition(std::size_t position) { _position = position; }
    std::size_t bytesAvailable() const;

    bool readBoolean() { return readUnsignedByte() != 0; }
    /// From 0 to 255, like `readUnsignedByte`.
    int readByte() { return readUnsignedByte(); }
    int readUnsignedByte();
    int readShort();
    int readUnsignedShort();
    std::int32_t readInt();
    std::uint32_t readUnsignedInt();
    float readFloat();

    std::string readUTFBytes(std::size_t length);
    /// An unsigned 16-bit length, then that many bytes of text.
    std::string readUTF();
    /// All that is left, as text.
    std::string readString();

    /// Appends to `target`. A `length` of 0 means all that is left, and `offset` has no effect.
    void readBytes(BytesBuilder& target, std::size_t offset = 0, std::size_t length = 0);
    /// Exactly `length` bytes, without a copy.
    host::ByteView readView(std::size_t length);

    Endian endian;

private:
    std::uint32_t readNumber(std::size_t size);

    Ref<ByteArray> _owner;
    host::ByteView _bytes;
    std::size_t _position = 0;
};

} // namespace duzeva::core
