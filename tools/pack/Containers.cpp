/*
 * Builds the client's binary formats as strings of bytes, most significant byte first. A small
 * writer appends numbers and texts and returns itself, so that calls chain. On top of it stand a
 * container, whose directory comes ahead of its data, and the table of an atlas's regions. A
 * number or length too large for its 16-bit field throws instead of being cut short.
 */
#include "pack/Containers.h"

#include "runtime/Exception.h"
#include "runtime/Number.h"

#include <fmt/core.h>

#include <bit>
#include <limits>

namespace duzeva::pack {

namespace {

constexpr std::uint8_t CONTAINER_VERSION = 1;

int checkedShort(int value) {
    if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max()) {
        throw Exception(fmt::format("{} does not fit in 16 bits", value));
    }
    return value;
}

} // namespace

BigEndian& BigEndian::u8(int value) {
    _bytes += static_cast<char>(value);
    return *this;
}

BigEndian& BigEndian::s16(int value) {
    // The unsigned copy keeps the bits of a negative number: -2 becomes 0xFFFE and is written as
    // FF FE.
    const auto bits = static_cast<std::uint16_t>(checkedShort(value));
    return u8(bits >> 8).u8(bits & 0xFF);
}

BigEndian& BigEndian::u32(std::uint32_t value) {
    return u8(value >> 24).u8((value >> 16) & 0xFF).u8((value >> 8) & 0xFF).u8(value & 0xFF);
}

BigEndian& BigEndian::f32(double value) {
    return u32(std::bit_cast<std::uint32_t>(static_cast<float>(value)));
}

BigEndian& BigEndian::text(const std::string& value) {
    if (value.size() > std::numeric_limits<std::uint16_t>::max()) {
        throw Exception("A text is too long for its 16-bit length");
    }
    const auto length = static_cast<std::uint16_t>(value.size());
    return u8(length >> 8).u8(length & 0xFF).bytes(value);
}

BigEndian& BigEndian::bytes(const std::string& value) {
    _bytes += value;
    return *this;
}

std::string containerOf(const Files& entries) {
    BigEndian directory;
    std::string data;
    std::uint32_t count = 0;
    for (const auto& [name, bytes] : entries) {
        // The client reads an entry of length 0 as everything up to the end, so an empty one is left out.
        if (bytes.empty()) {
            continue;
        }
        // The offset counts from the start of the data, not of the container: entries of 3 and 5
        // bytes get the offsets 0 and 3.
        directory.u32(static_cast<std::uint32_t>(data.size())).u32(static_cast<std::uint32_t>(bytes.size())).text(name);
        data += bytes;
        ++count;
    }
    return BigEndian().bytes("DAT").u8(CONTAINER_VERSION).u32(count).result() + directory.result() + data;
}

std::string regionTableOf(const Atlas& atlas) {
    BigEndian table;
    table.u32(0).s16(0).s16(0).s16(static_cast<int>(atlas.regions.size()));
    // The map sorts names as text, "10" before "2", so each row carries its own number.
    for (const auto& [name, region] : atlas.regions) {
        const std::optional<double> index = parseDouble(name);
        if (!index) {
            throw Exception(fmt::format("The atlas picture \"{}\" has no number for a name", name));
        }
        table.s16(static_cast<int>(*index)).s16(region.x).s16(region.y).s16(region.width).s16(region.height).u8(0);
    }
    return table.result();
}

} // namespace duzeva::pack
