/*
 * Indexes an archive's entries by file name, and inflates one on the first request for its path,
 * keeping the bytes for later requests.
 */
#include "ui/pkg/UIPackageFiles.h"

#include "core/zip/Zip.h"
#include "core/zip/ZipReader.h"

namespace duzeva::ui {

UIPackageFiles::UIPackageFiles(host::Bytes archive) {
    const auto reader = make<core::ZipReader>(make<core::ByteArray>(std::move(archive)));
    while (const Ref<core::ZipEntry> entry = reader->getNextEntry()) {
        _nameEntryMap.set(entry->fileName, entry);
    }
}

Ref<core::ByteArray> UIPackageFiles::getFileByName(const std::string& path) {
    // An unknown path gets a null slot here, which is then returned.
    Ref<core::ByteArray>& content = _nameFileMap[path];
    if (const Ref<core::ZipEntry> entry = _nameEntryMap.get(path); entry && !content) {
        content = core::Zip::getBytes(entry);
    }
    return content;
}

} // namespace duzeva::ui
