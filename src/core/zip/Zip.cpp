#include "core/zip/Zip.h"

#include "core/data/BytesReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>

namespace duzeva::core {

namespace {

/// Deflate gives at most this many bytes for each byte of its data.
constexpr std::size_t MOST_INFLATED_A_BYTE = 1032;

} // namespace

Ref<ByteArray> Zip::getBytes(const Ref<ZipEntry>& entry) {
    if (entry->compressed) {
        BytesReader input(entry->bytes->bytes);
        input.setPosition(entry->position);
        // A member is inflated at once when its stated lengths can be true; one that fails so, or whose lengths cannot
        // be, a buffer at a time, which tells what is wrong.
        if (entry->dataSize <= input.bytesAvailable() && entry->fileSize / MOST_INFLATED_A_BYTE <= entry->dataSize) {
            if (auto whole = inflateExactly(input.readView(entry->dataSize), entry->fileSize)) {
                check(*entry, *whole);
                return make<ByteArray>(std::move(*whole));
            }
        }
        Inflated inflated = inflate(*entry, entry->fileSize);
        check(*entry, inflated.bytes);
        return make<ByteArray>(std::move(inflated.bytes));
    }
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
    if (crc32Of(content) != static_cast<std::uint32_t>(entry.crc32)) {
        throw ZipException(fmt::format("The member \"{}\" fails its CRC-32 check", entry.fileName));
    }
}

} // namespace duzeva::core
