#pragma once

#include "core/platform/IFile.h"
#include "host/Bytes.h"

#include <string>

namespace duzeva::game::WholeFile {

/// These throw when the platform refuses.
host::Bytes read(core::IFile* file);
std::string readText(core::IFile* file);
void writeText(core::IFile* file, const std::string& text);

} // namespace duzeva::game::WholeFile
