#include "core/zip/Zip.h"

#include "core/data/BytesReader.h"

namespace duzeva::core {

Ref<ByteArray> Zip::getBytes(const Ref<ZipEntry>& entry) {
    if (entry->compressed) {
        return make<ByteArray>(inflate(*entry).bytes);
    }
    if (entry->data) {
        return entry->data;
    }
    BytesReader input(entry->bytes->bytes);
    input.setPosition(entry->position);
    const host::ByteView stored = input.readView(entry->dataSize);
    return make<ByteArray>(host::Bytes(stored.begin(), stored.end()));
}

Inflated Zip::inflate(const ZipEntry& entry) {
    if (tmp.empty()) {
        tmp.resize(bufSize);
    }
    BytesReader input(entry.bytes->bytes);
    input.setPosition(entry.position);
    return inflateStream(input.readView(input.bytesAvailable()), DeflateFormat::Raw, tmp);
}

} // namespace duzeva::core
