#pragma once

#include "host/Bytes.h"
#include "zentile2d/geom/GRectangle.h"

namespace duzeva::game {

/// The place of one numbered picture in an atlas, in pixels.
struct AtlasRegion {
    int index = 0;
    zentile::GRectangle area;
    /// 1 when the picture is stored turned by a quarter.
    int rotated = 0;
};

/// Reads a ".btf" table, which is big-endian: 8 unused bytes, a 16-bit count, then for each region its index, x, y,
/// width and height in 16 bits each and the rotation byte. Throws when the table is cut off.
std::vector<AtlasRegion> readRegionTable(host::ByteView btf);

} // namespace duzeva::game
