/*
 * Appends byte ranges to one buffer until that buffer is handed over.
 */
#include "core/data/BytesBuilder.h"

#include "runtime/Exception.h"

#include <utility>

namespace duzeva::core {

void BytesBuilder::writeBytes(host::ByteView bytes, std::size_t offset, std::size_t length) {
    if (_isEnded) {
        throw Exception("The builder has already handed over its bytes");
    }
    if (bytes.empty()) {
        return;
    }
    // Comparing with the difference avoids an overflow of `offset + length`, and the first test
    // keeps the difference from wrapping.
    if (offset > bytes.size() || length > bytes.size() - offset) {
        throw RangeException("OutsideBounds");
    }
    const host::ByteView part = length == 0 ? bytes.subspan(offset) : bytes.subspan(offset, length);
    _bytesBuffer.insert(_bytesBuffer.end(), part.begin(), part.end());
}

host::Bytes BytesBuilder::getBytes() {
    _isEnded = true;
    // The exchange leaves an empty buffer, so a second call returns no bytes.
    return std::exchange(_bytesBuffer, {});
}

} // namespace duzeva::core
