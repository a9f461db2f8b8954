#pragma once

#include "core/data/Compression.h"
#include "core/zip/ZipEntry.h"

namespace duzeva::core {

/// Extracts the members of archives, through one inflate buffer that they all share.
class Zip {
public:
    /// The size of the shared buffer. It counts only until the first member is inflated.
    static inline std::size_t bufSize = 65536;

    /// The member's uncompressed content. It is not kept in the entry: callers cache it. Throws for broken data.
    static Ref<ByteArray> getBytes(const Ref<ZipEntry>& entry);

private:
    friend class ZipReader;

    static Inflated inflate(const ZipEntry& entry);

    static inline host::Bytes tmp;
};

} // namespace duzeva::core
