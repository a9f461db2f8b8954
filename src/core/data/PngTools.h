#pragma once

#include "core/data/GrayPixelData.h"

namespace duzeva::core::PngTools {

/// Decodes a mask as the content tool writes it: a whole PNG, each chunk's checksum right, of one bit of grey a pixel,
/// not interlaced, each row unfiltered, and neither side above the longest that a picture may have. Throws on any other
/// file, and when its image data are broken, do not fill the picture or hold more.
Ref<GrayPixelData> getGrayPixelData(host::ByteView rawPNGbytes);

} // namespace duzeva::core::PngTools
