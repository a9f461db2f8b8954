#pragma once

#include "core/data/GrayPixelData.h"

namespace duzeva::core::PngTools {

/// Decodes a mask, which is trusted to be one-bit grey, not interlaced and unfiltered. Throws when the file is cut off
/// or its image data is broken.
Ref<GrayPixelData> getGrayPixelData(host::ByteView rawPNGbytes);

} // namespace duzeva::core::PngTools
