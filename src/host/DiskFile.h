#pragma once

#include "host/Bytes.h"

#include <string>

// The disk operations under `Files`, for the host's own threads. They throw `HostError`.

namespace duzeva::host {

Bytes readDiskFile(const std::string& path);

/// Writes a temporary file beside the target, has it reach the disk, and renames it over the target.
void replaceDiskFile(const std::string& path, ByteView content);

/// Deletes the temporary files that writes cut short by the end of the process left anywhere below the folder, and
/// nothing else. Only one process may write below it meanwhile. What cannot be read or deleted is left as it is.
void removeUnfinishedWrites(const std::string& folder);

} // namespace duzeva::host
