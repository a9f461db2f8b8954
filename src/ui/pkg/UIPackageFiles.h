#pragma once

#include "core/zip/ZipEntry.h"
#include "runtime/OrderedMap.h"

namespace duzeva::ui {

/// The directory of a package's archive. A member is inflated when it is first asked for.
class UIPackageFiles {
public:
    /// Throws for an archive that cannot be read.
    explicit UIPackageFiles(host::Bytes archive);

    std::vector<std::string> names() const { return _nameEntryMap.keys(); }
    /// Null for a path that the archive lacks.
    Ref<core::ByteArray> getFileByName(const std::string& path);

private:
    OrderedMap<std::string, Ref<core::ZipEntry>> _nameEntryMap;
    std::map<std::string, Ref<core::ByteArray>> _nameFileMap;
};

} // namespace duzeva::ui
