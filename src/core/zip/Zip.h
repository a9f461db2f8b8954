#pragma once

#include "core/data/Compression.h"
#include "core/zip/ZipEntry.h"

namespace duzeva::core {

/// Extracts the members of archives, through one inflate buffer that they all share.
class Zip {
public:
    /// The size of the shared buffer. It counts only until the first member is inflated.
    static inline std::size_t bufSize = 65536;

    /// The member's uncompressed content. It is not kept in the entry: callers cache it. Throws `ZipException`, naming
    /// the member, for broken data, and for content whose length or CRC-32 differs from what the archive says; a
    /// member is never inflated past its stated length.
    static Ref<ByteArray> getBytes(const Ref<ZipEntry>& entry);

private:
    friend class ZipReader;

    /// Inflates at most one byte more than `maxSize`, and throws, naming the member, when there is more.
    static Inflated inflate(const ZipEntry& entry, std::size_t maxSize);
    /// Throws unless `content` has the entry's `fileSize` and `crc32`.
    static void check(const ZipEntry& entry, host::ByteView content);

    static inline host::Bytes tmp;
};

} // namespace duzeva::core
