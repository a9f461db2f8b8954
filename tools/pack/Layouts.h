#pragma once

#include "pack/Job.h"

namespace duzeva::pack {

/// The client's small JSON files of layouts/: the shop's and the storage's layouts, the achievements' headings, the gem
/// store's sparkles and the client configuration. Every text, picture, price and list that they name must exist. The
/// definitions must have been read.
void packLayouts(Job& job);

} // namespace duzeva::pack
