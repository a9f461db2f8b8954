#pragma once

#include "host/Bytes.h"

#include <string>

// The disk operations under `Files`, for the host's own threads. They throw `HostError`.

namespace duzeva::host {

Bytes readDiskFile(const std::string& path);

/// Writes a temporary file beside the target, has it reach the disk, and renames it over the target.
void replaceDiskFile(const std::string& path, ByteView content);

} // namespace duzeva::host
