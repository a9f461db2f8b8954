#pragma once

#include "core/util/ByteArray.h"

#include <array>
#include <map>

namespace duzeva::core {
class BytesReader;
}

namespace duzeva::game {

/// A container of named entries, in which graphics that belong together are delivered.
///
/// It is big-endian: "DAT", a version byte, a 32-bit count, the directory, then the data. A directory entry is a 32-bit
/// offset into the data, a 32-bit length, and a name with a 16-bit length.
class DatFile final : public virtual Object {
public:
    using Magic = std::array<int, 3>;

    static constexpr Magic MAGIC = {'D', 'A', 'T'};
    static constexpr int VERSION = 1;

    /// Throws for a wrong header, and for a file that is shorter than its directory says.
    static Ref<DatFile> loadFromBytes(const Ref<core::ByteArray>& bytes);

    /// Replaces an entry of the same name. Null and empty bytes are ignored.
    void addFile(const std::string& name, const Ref<core::ByteArray>& bytes);
    /// A copy of the entry's bytes, or null when there is no such entry.
    Ref<core::ByteArray> getFile(const std::string& name) const;
    /// Like `getFile`, but throws when there is no such entry.
    Ref<core::ByteArray> requireFile(const std::string& name) const;

private:
    struct Header {
        Magic magic{};
        int version = 0;

        void readHeader(core::BytesReader& reader);
        bool isValid() const { return magic == MAGIC && version == VERSION; }
    };

    /// Entries may overlap, so they stay in place until asked for: copies of them all could dwarf the file.
    struct Entry {
        Ref<core::ByteArray> source;
        std::size_t offset = 0;
        std::size_t length = 0;
    };

    std::map<std::string, Entry> _fileMap;
};

} // namespace duzeva::game
