#pragma once

#include "pack/Output.h"

namespace duzeva::pack {

/// A ZIP archive of the files. The same files always give the same bytes.
std::string zipOf(const Files& files);

} // namespace duzeva::pack
