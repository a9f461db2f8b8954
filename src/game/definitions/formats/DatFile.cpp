/*
 * Unpacks a container into a map from name to a range of bytes. `loadFromBytes` checks the header,
 * reads the whole directory and then turns each entry's offset into a position in the container.
 * The entries share the loaded buffer, and `getFile` copies a range out only when asked.
 */
#include "game/definitions/formats/DatFile.h"

#include "core/data/BytesReader.h"

#include <fmt/format.h>

namespace duzeva::game {

void DatFile::Header::readHeader(core::BytesReader& reader) {
    for (int& letter : magic) {
        letter = reader.readUnsignedByte();
    }
    version = reader.readUnsignedByte();
}

Ref<DatFile> DatFile::loadFromBytes(const Ref<core::ByteArray>& bytes) {
    core::BytesReader reader(bytes->bytes, core::Endian::Big);
    Header header;
    header.readHeader(reader);
    if (!header.isValid()) {
        throw Exception(fmt::format(
            "WRONG HEADER! header magic: [{0} / {1}] version: [{2} / {3}] Bytes length: {4} ArrayBuffer length: {4}",
            fmt::join(header.magic, ","), fmt::join(MAGIC, ","), header.version, VERSION, bytes->bytes.size()));
    }

    // Offsets count from the start of the data, which is known only once the last directory entry
    // has been read. The entries therefore wait here.
    std::vector<std::pair<std::string, Entry>> directory;
    for (int left = reader.readInt(); left > 0; --left) {
        // Offset and length are read in statements of their own, because C++ does not fix the
        // order in which call arguments are evaluated.
        const std::size_t offset = reader.readUnsignedInt();
        const std::size_t length = reader.readUnsignedInt();
        directory.emplace_back(reader.readUTF(), Entry{bytes, offset, length});
    }

    const auto file = make<DatFile>();
    for (auto& [name, entry] : directory) {
        // If the directory ends at byte 40 of 100, 60 bytes remain. Offset 10 with length 50 just
        // fits and becomes position 50, while length 51 throws.
        if (entry.offset + entry.length > reader.bytesAvailable()) {
            throw RangeException("The entry \"" + name + "\" runs past the end of its container");
        }
        // Empty entries are left out, so `getFile` gives null for them. Of several filled entries
        // with one name, the last wins.
        if (entry.length > 0) {
            entry.offset += reader.position();
            file->_fileMap[name] = entry;
        }
    }
    return file;
}

void DatFile::addFile(const std::string& name, const Ref<core::ByteArray>& bytes) {
    if (bytes && !bytes->bytes.empty()) {
        // The bytes are shared, not copied, so the caller must not shorten them afterwards.
        _fileMap[name] = {bytes, 0, bytes->bytes.size()};
    }
}

Ref<core::ByteArray> DatFile::getFile(const std::string& name) const {
    const auto found = _fileMap.find(name);
    if (found == _fileMap.end()) {
        return nullptr;
    }
    const Entry& entry = found->second;
    const auto content = host::ByteView(entry.source->bytes).subspan(entry.offset, entry.length);
    return make<core::ByteArray>(host::Bytes(content.begin(), content.end()));
}

Ref<core::ByteArray> DatFile::requireFile(const std::string& name) const {
    const auto bytes = getFile(name);
    if (!bytes) {
        throw Exception("The container has no entry \"" + name + "\"");
    }
    return bytes;
}

} // namespace duzeva::game
