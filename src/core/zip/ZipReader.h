#pragma once

#include "core/data/BytesReader.h"
#include "core/zip/ZipEntry.h"

#include <map>
#include <optional>

namespace duzeva::core {

/// Walks the members of a ZIP archive in memory, once, from the front. It reads the local headers, and the central
/// directory only for the length of a member whose sizes follow its data, and leaves each member's data in place for
/// `Zip::getBytes`. A broken archive, or a member whose length or CRC-32 differs from what the archive says, throws,
/// mostly `ZipException`.
class ZipReader final : public virtual Object {
public:
    /// Without bytes, the first `getNextEntry` fails.
    explicit ZipReader(const Ref<ByteArray>& bytes);

    /// The eager walk: every entry, directories too, each with its `data` as it is stored. A bad date is an error here.
    static std::vector<Ref<ZipEntry>> readAll(const Ref<ByteArray>& bytes);

    /// The next member that is not a directory, or null after the last.
    Ref<ZipEntry> getNextEntry();
    /// Lets go of the archive.
    void clean();

private:
    enum class Walk { Streaming, Eager };

    Ref<ZipEntry> readEntry(Walk walk);
    /// Returns the header's flags.
    int readHeader(ZipEntry& entry, Walk walk);
    void readData(ZipEntry& entry, Walk walk);
    void readDescriptor(ZipEntry& entry);
    double readZipDate(Walk walk);
    /// The header flag for UTF-8 names comes first, as a field of its own.
    std::vector<ExtraField> readExtra(std::size_t length, bool utf8Names);
    void require(std::size_t length) const;
    /// The uncompressed size that the central directory gives for the member whose local header starts at `headerAt`.
    std::size_t centralFileSize(const ZipEntry& entry, std::size_t headerAt);
    /// By the offset of each member's local header.
    std::map<std::size_t, std::size_t> readCentralSizes() const;

    Ref<ByteArray> _bytes;
    BytesReader _input;
    /// Read on the first member whose sizes follow its data.
    std::optional<std::map<std::size_t, std::size_t>> _centralSizes;
};

} // namespace duzeva::core
