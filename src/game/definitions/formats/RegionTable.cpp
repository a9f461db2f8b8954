/*
 * Reads the big-endian region table of an atlas from front to back into a list, in the table's
 * order.
 */
#include "game/definitions/formats/RegionTable.h"

#include "core/data/BytesReader.h"

namespace duzeva::game {

std::vector<AtlasRegion> readRegionTable(host::ByteView btf) {
    constexpr std::size_t HEADER_SIZE = 8;

    core::BytesReader reader(btf, core::Endian::Big);
    reader.setPosition(HEADER_SIZE);
    std::vector<AtlasRegion> regions;
    // Each region takes 11 bytes, five 16-bit fields and one byte, so a table of three needs 8 + 2
    // + 33 = 43 bytes. The fields must be read in exactly this order.
    for (int left = reader.readShort(); left > 0; --left) {
        AtlasRegion& region = regions.emplace_back();
        region.index = reader.readShort();
        region.area.x = reader.readShort();
        region.area.y = reader.readShort();
        region.area.width = reader.readShort();
        region.area.height = reader.readShort();
        region.rotated = reader.readUnsignedByte();
    }
    return regions;
}

} // namespace duzeva::game
