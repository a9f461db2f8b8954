/*
 * Composes binary content files out of strings used as byte buffers. The small writers build on
 * one another, from single bytes up to lists of floats, and the larger ones join them into
 * containers, region tables and structures. `bytesOf` turns a finished string into the array that
 * the game's readers take, and `forEachDamaged` derives broken variants from it.
 */
#include "support/game/definitions/ContentFiles.h"

#include "game/definitions/structure/StructureSerializer.h"

#include <bit>

namespace duzeva::game::files {

// Just the low eight bits are kept, so 300 gives 0x2C. `shorts` counts on this and passes its
// values unmasked.
std::string byte(int value) {
    return std::string(1, static_cast<char>(value));
}

std::string shorts(std::initializer_list<int> values) {
    std::string bytes;
    for (const int value : values) {
        // The high byte goes first: 258 becomes 01 02, and -1 becomes FF FF.
        bytes += byte(value >> 8) + byte(value);
    }
    return bytes;
}

std::string ints(std::initializer_list<int> values) {
    std::string bytes;
    for (const int value : values) {
        // The second short drops the upper half by itself, so 0x10002 becomes 00 01 00 02.
        bytes += shorts({value >> 16, value});
    }
    return bytes;
}

std::string floats(std::initializer_list<float> values) {
    std::string bytes;
    for (const float value : values) {
        // The float's bits are written, not its rounded value: 10.0 is 0x41200000, so its bytes
        // are 41 20 00 00.
        bytes += ints({std::bit_cast<int>(value)});
    }
    return bytes;
}

std::string utf(const std::string& text) {
    // The length counts bytes, not characters, and has 16 bits, so a text must stay below 65536
    // bytes.
    return shorts({static_cast<int>(text.size())}) + text;
}

std::string container(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string directory;
    std::string data;
    for (const auto& [name, content] : entries) {
        // The offset is taken before the content is appended and counts from the start of the
        // data, not of the file. Contents of 3 and 5 bytes get the offsets 0 and 3.
        directory += ints({static_cast<int>(data.size()), static_cast<int>(content.size())}) + utf(name);
        data += content;
    }
    return "DAT" + byte(1) + ints({static_cast<int>(entries.size())}) + directory + data;
}

std::string regionTable(const std::vector<std::pair<int, int>>& regions) {
    std::string table = shorts({0, 0, 0, 0, static_cast<int>(regions.size())});
    for (const auto& [index, rotated] : regions) {
        table += shorts({index, 0, 0, 4, 2}) + byte(rotated);
    }
    return table;
}

std::string structure(const std::string& timeline, const std::string& nodeName, int frames) {
    using S = StructureSerializer;
    constexpr int NAMED = S::FLAG_NAME | S::FLAG_VISIBLE;
    // The order of the parts matters: flags, then the name, the position and the animation index.
    const std::string animated =
        shorts({0, NAMED | S::FLAG_POSITION | S::FLAG_ANIMATION}) + utf(nodeName) + floats({10, 20}) + shorts({0});
    const std::string load = shorts({1, NAMED | S::FLAG_PROTOTYPE}) + utf("load") + shorts({1});
    const std::string picture = shorts({0, S::FLAG_VISIBLE | S::FLAG_SYMBOL, 0});
    // The counts are written by hand. The leading pair says two prototypes, the first with two
    // nodes, and the later 1 is for the picture alone. Another node needs its count raised, or the
    // bytes after it are read as something else.
    const std::string prototypes = shorts({2, 2}) + animated + load + shorts({1}) + picture;
    // The corner at (-5, -5) with a size of 10 by 10 puts the picture's middle at the origin.
    const std::string symbols = shorts({1}) + byte(0) + shorts({7}) + floats({-5, -5, 10, 10});
    return ints({0}) + prototypes + symbols + shorts({1, frames, 1}) + timeline;
}

std::string keyedTimeline(int type, std::initializer_list<float> values, int childIndex, int lastKey) {
    // The 2 is the number of keys, followed by their frames, 0 and `lastKey`. The number of values
    // is derived from the list, so it always fits the floats after it.
    return byte(type) + shorts({childIndex, 2, 0, lastKey, static_cast<int>(values.size())}) + floats(values);
}

Ref<core::ByteArray> bytesOf(const std::string& file) {
    return make<core::ByteArray>(host::Bytes(file.begin(), file.end()));
}

// A file of n bytes gives 3n visits: at each index one cut, which keeps the bytes before it, and
// two changes. The intact file is never visited.
void forEachDamaged(const std::string& file, const std::function<void(const std::string&)>& visit) {
    for (std::size_t index = 0; index < file.size(); ++index) {
        visit(file.substr(0, index));
        // The first mask flips the lowest bit and the second flips all eight, so 0x00 becomes 0x01
        // and 0xFF. Neither can leave the byte as it was.
        for (const int bits : {0x01, 0xFF}) {
            std::string changed = file;
            changed[index] = static_cast<char>(changed[index] ^ bits);
            visit(changed);
        }
    }
}

} // namespace duzeva::game::files
