#pragma once

#include "core/data/Compression.h"
#include "core/zip/ZipEntry.h"

namespace duzeva::core {

/// Extracts the members of archives.
class Zip {
public:
    /// The most that a member is inflated by at a time. Its buffer is no larger than the member, and is given back
    /// after it: one kept for all of them would hold memory as large as the largest for as long as the game runs.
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
};

} // namespace duzeva::core
