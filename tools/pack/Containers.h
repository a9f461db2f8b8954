#pragma once

#include "pack/Atlas.h"
#include "pack/Output.h"

#include <cstdint>

namespace duzeva::pack {

/// Appends numbers and texts in the byte order of the client's binary formats: big-endian.
class BigEndian {
public:
    BigEndian& u8(int value);
    BigEndian& s16(int value);
    BigEndian& u32(std::uint32_t value);
    BigEndian& f32(double value);
    /// The byte length as an unsigned 16-bit number, then the UTF-8 bytes.
    BigEndian& text(const std::string& value);
    BigEndian& bytes(const std::string& value);

    const std::string& result() const { return _bytes; }

private:
    std::string _bytes;
};

/// A container of named entries, such as a train's or a theme's pictures.
std::string containerOf(const Files& entries);

/// The table that cuts an atlas into numbered pictures. Every region's name must be its number.
std::string regionTableOf(const Atlas& atlas);

} // namespace duzeva::pack
