#pragma once

#include "host/Bytes.h"

namespace duzeva::core {

enum class Endian { Little = 1, Big = 2 };

/// Collects bytes by appending.
class BytesBuilder {
public:
    explicit BytesBuilder(Endian endian = Endian::Little) : endian(endian) {}

    /// A `length` of 0 means from `offset` to the end. A range outside `bytes` throws and appends nothing.
    void writeBytes(host::ByteView bytes, std::size_t offset = 0, std::size_t length = 0);
    /// Hands over what was written. The builder accepts no writes afterwards.
    host::Bytes getBytes();

    Endian endian;

private:
    host::Bytes _bytesBuffer;
    bool _isEnded = false;
};

} // namespace duzeva::core
