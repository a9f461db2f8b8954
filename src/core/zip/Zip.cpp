/*
 * Produces a member's content from the archive bytes that its entry refers to. Compressed data is
 * inflated, stored data is copied, and both are checked for length and CRC-32 before they are
 * returned.
 */
#include "core/zip/Zip.h"

#include "core/data/BytesReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>

namespace duzeva::core {

Ref<ByteArray> Zip::getBytes(const Ref<ZipEntry>& entry) {
    if (entry->compressed) {
        Inflated inflated = inflate(*entry, entry->fileSize);
        check(*entry, inflated.bytes);
        return make<ByteArray>(std::move(inflated.bytes));
    }
    // `ZipReader` has already checked uncompressed data that it put here. The caller gets the same
    // array as the entry, not a copy.
    if (entry->data) {
        return entry->data;
    }
    BytesReader input(entry->bytes->bytes);
    input.setPosition(entry->position);
    const host::ByteView stored = input.readView(entry->dataSize);
    check(*entry, stored);
    return make<ByteArray>(host::Bytes(stored.begin(), stored.end()));
}

Inflated Zip::inflate(const ZipEntry& entry, std::size_t maxSize) {
    // One byte beyond the limit tells that the member is too long.
    host::Bytes buffer(std::max<std::size_t>(1, std::min(bufSize, maxSize == SIZE_MAX ? maxSize : maxSize + 1)));
    BytesReader input(entry.bytes->bytes);
    input.setPosition(entry.position);
    try {
        // The view runs on to the archive's end, because the member's compressed length may not be
        // known yet; a deflate stream marks its own end.
        return inflateStream(input.readView(input.bytesAvailable()), DeflateFormat::Raw, buffer, maxSize);
    } catch (const Exception& error) {
        throw ZipException(fmt::format("The member \"{}\" is broken: {}", entry.fileName, error.what()));
    }
}

void Zip::check(const ZipEntry& entry, host::ByteView content) {
    if (content.size() != entry.fileSize) {
        throw ZipException(fmt::format("The member \"{}\" holds {} bytes, where the archive gives {}", entry.fileName,
                                       content.size(), entry.fileSize));
    }
    // The entry keeps the sum as a signed number, so it is cast back: -1 stands for 0xFFFFFFFF.
    if (crc32Of(content) != static_cast<std::uint32_t>(entry.crc32)) {
        throw ZipException(fmt::format("The member \"{}\" fails its CRC-32 check", entry.fileName));
    }
}

} // namespace duzeva::core
