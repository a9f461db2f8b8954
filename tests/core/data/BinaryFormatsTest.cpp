/*
 * Checks the readers of binary data: zip archives, one-bit grey PNG masks and plain byte streams.
 * Sound input is given as hex text or built here piece by piece, with stated sizes and checksums
 * that a test can set apart from the real ones. The tests compare what is read, or demand an error
 * with a certain wording. The damage tests cut and flip whole files and let no exception pass but
 * those derived from Exception.
 */
#include "core/data/BytesReader.h"
#include "core/data/Compression.h"
#include "core/data/PngTools.h"
#include "core/zip/Zip.h"
#include "core/zip/ZipReader.h"
#include "support/host/PngChunks.h"

#include <gmock/gmock.h>

namespace duzeva::core {
namespace {

using namespace testing;

// Each archive holds "d/é", which says "coal", and "b", which says "rail" 32768 times: two inflate buffers exactly.

/// By Python's zipfile: a directory, a stored member and a deflated one.
constexpr std::string_view PYTHON =
    "504b030414000000000000605d5800000000000000000000000002000000642f504b030414000008000000605d58797cbe73040000000400"
    "000004000000642fc3a9636f616c504b030414000000080000605d5810cc23c795000000000002000100000062edc3b10900000803b05b1d"
    "05a7fe3fd4431248662faaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaabf504b0102140314000000000000605d580000000000000000000000000200"
    "00000000000000000000800100000000642f504b0102140314000008000000605d58797cbe73040000000400000004000000000000000000"
    "0000800120000000642fc3a9504b0102140314000000080000605d5810cc23c7950000000000020001000000000000000000000080014600"
    "000062504b0506000000000300030091000000fa0000000000";
/// By Python's zipfile into a pipe: both deflated, with their sizes in descriptors.
constexpr std::string_view PIPED =
    "504b030414000808080000605d5800000000000000000000000004000000642fc3a94bce4fcc0100504b0708797cbe730600000004000000"
    "504b030414000800080000605d580000000000000000000000000100000062edc3b10900000803b05b1d05a7fe3fd4431248662faaaaaaaa"
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
    "aaaaaaaaaaaaaaaaaaaaaabf504b070810cc23c79500000000000200504b0102140314000808080000605d58797cbe730600000004000000"
    "040000000000000000000000800100000000642fc3a9504b0102140314000800080000605d5810cc23c79500000000000200010000000000"
    "00000000000080013800000062504b0506000000000200020061000000fc0000000000";
/// By Info-ZIP, with its extra fields.
constexpr std::string_view INFO_ZIP =
    "504b03040a0000000000f0749a5d00000000000000000000000002001c00642f5554090003a3d12f6ba3d12f6b75780b0001040000000004"
    "00000000504b03040a0000000000f0749a5d797cbe73040000000400000004001c00642fc3a95554090003a3d12f6ba3d12f6b75780b0001"
    "04000000000400000000636f616c504b0304140000000800f0749a5d10cc23c7950000000000020001001c00625554090003a3d12f6ba3d1"
    "2f6b75780b000104000000000400000000edc3b10900000803b05b1d05a7fe3fd4431248662faaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaabf504b"
    "01021e030a0000000000f0749a5d000000000000000000000000020018000000000000001000ed4100000000642f5554050003a3d12f6b75"
    "780b000104000000000400000000504b01021e030a0000000000f0749a5d797cbe730400000004000000040018000000000001000000a481"
    "3c000000642fc3a95554050003a3d12f6b75780b000104000000000400000000504b01021e03140000000800f0749a5d10cc23c795000000"
    "00000200010018000000000001000000a4817e000000625554050003a3d12f6b75780b000104000000000400000000504b05060000000003"
    "000300d90000004e0100000000";

/// Nine by two pixels, with a text chunk, and the image data split in two.
constexpr std::string_view MASK =
    "89504e470d0a1a0a0000000d4948445200000009000000020100000000a22dcb7e0000000374455874610062dc49a23b0000000549444154"
    "789c6358f0f7f6fce200000009494441549fc1a11e000821025fefc9eafb0000000049454e44ae426082";

// Turns each pair of digits into one byte, so "0003" gives 0 and 3. A pair that does not start
// with a hex digit makes std::stoi throw.
host::Bytes fromHex(std::string_view hex) {
    host::Bytes bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return bytes;
}

std::string contentOf(const Ref<ZipEntry>& entry) {
    // Copies the text into a string before the array from getBytes can go away.
    return std::string(host::viewAsText(Zip::getBytes(entry)->bytes));
}

// Walks the archive until no entry is left and reads each content at once, so an error in a header
// or in the data leaves from here. Directories do not show up: the Python archive gives two
// members here but three entries in readAll. Of two members with one name, the later would win.
std::map<std::string, std::string> unpack(const host::Bytes& archive) {
    std::map<std::string, std::string> members;
    const auto reader = make<ZipReader>(make<ByteArray>(archive));
    while (const auto entry = reader->getNextEntry()) {
        members[entry->fileName] = contentOf(entry);
    }
    return members;
}

/// Reads the file cut off at every length, and with every byte flipped. It may fail, but only with our own errors.
void readDamaged(const host::Bytes& file, const std::function<void(const host::Bytes&)>& read) {
    // Two reads for each byte of the file. The cut lengths run from zero to one less than the
    // whole, so the empty file is tried too.
    for (std::size_t i = 0; i < file.size(); ++i) {
        host::Bytes flipped = file;
        flipped[i] ^= 0xFF;
        for (const host::Bytes& damaged : {flipped, host::Bytes(file.data(), file.data() + i)}) {
            try {
                read(damaged);
            } catch (const Exception&) {
            }
        }
        // The reads leave many objects behind, so they are collected in each round and not at the
        // end.
        collectGarbage();
    }
}

/// A member of a hand-made archive: its data as stored, and what the headers say about it.
struct Member {
    std::string name;
    host::Bytes stored;
    bool deflated = false;
    // The size after inflating and its checksum, as claims that need not be true. The stored size
    // cannot be falsified here, as archiveOf takes it from the data.
    std::uint32_t statedSize = 0;
    std::uint32_t statedCrc = 0;
    /// Sizes and CRC-32 after the data, and in the central directory.
    bool descriptor = false;
};

// Writes the lowest bytes of the value, least significant first, as zip headers have them:
// 0x04034b50 with size 4 gives 50 4b 03 04. Higher bytes are dropped without notice, so the value
// has to fit its field, and size may be at most 4, because shifting by 32 or more is undefined.
void put(host::Bytes& out, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// Builds both halves in one pass. Local headers and data go straight into the archive, while the
// central directory grows beside it and is appended when the last member is in, as its offset is
// known only then. Fields are written in the order of the format, so moving or resizing one shifts
// all that follow.
host::Bytes archiveOf(const std::vector<Member>& members) {
    host::Bytes archive;
    host::Bytes directory;
    for (const Member& member : members) {
        // Taken before the header is written, because the directory has to point at the header's
        // first byte.
        const auto localAt = static_cast<std::uint32_t>(archive.size());
        const auto storedSize = static_cast<std::uint32_t>(member.stored.size());
        // In zip, method 8 is deflate and 0 is stored.
        const int method = member.deflated ? 8 : 0;
        // Bit 3 tells a reader that the checksum and sizes follow the data.
        const int flags = member.descriptor ? 0x0008 : 0;
        put(archive, 0x04034b50, 4);
        put(archive, 20, 2);
        put(archive, flags, 2);
        put(archive, method, 2);
        // Time and date in the packed DOS form; the directory entry repeats them.
        put(archive, 0x6000, 2);
        put(archive, 0x5821, 2);
        // With a descriptor these three are zero here, so a reader has to take them from behind
        // the data or from the directory.
        put(archive, member.descriptor ? 0 : member.statedCrc, 4);
        put(archive, member.descriptor ? 0 : storedSize, 4);
        put(archive, member.descriptor ? 0 : member.statedSize, 4);
        put(archive, static_cast<std::uint32_t>(member.name.size()), 2);
        put(archive, 0, 2);
        archive.insert(archive.end(), member.name.begin(), member.name.end());
        archive.insert(archive.end(), member.stored.begin(), member.stored.end());
        if (member.descriptor) {
            // The format lets a writer leave out this signature; here it is always written.
            put(archive, 0x08074b50, 4);
            put(archive, member.statedCrc, 4);
            put(archive, storedSize, 4);
            put(archive, member.statedSize, 4);
        }
        put(directory, 0x02014b50, 4);
        put(directory, 20, 2);
        put(directory, 20, 2);
        put(directory, flags, 2);
        put(directory, method, 2);
        put(directory, 0x6000, 2);
        put(directory, 0x5821, 2);
        // Holds the claimed values in both cases, also when the local header has zeros.
        put(directory, member.statedCrc, 4);
        put(directory, storedSize, 4);
        put(directory, member.statedSize, 4);
        put(directory, static_cast<std::uint32_t>(member.name.size()), 2);
        // No extra field, comment, disk number or attributes.
        put(directory, 0, 4);
        put(directory, 0, 4);
        put(directory, 0, 4);
        put(directory, localAt, 4);
        directory.insert(directory.end(), member.name.begin(), member.name.end());
    }
    const auto directoryAt = static_cast<std::uint32_t>(archive.size());
    archive.insert(archive.end(), directory.begin(), directory.end());
    put(archive, 0x06054b50, 4);
    // Two disk numbers of two bytes, both zero for an archive in one piece.
    put(archive, 0, 4);
    // The count stands twice: members on this disk and members in the whole archive.
    put(archive, static_cast<std::uint32_t>(members.size()), 2);
    put(archive, static_cast<std::uint32_t>(members.size()), 2);
    put(archive, static_cast<std::uint32_t>(directory.size()), 4);
    put(archive, directoryAt, 4);
    // The length of the archive's comment; with zero the file ends here.
    put(archive, 0, 2);
    return archive;
}

/// Raw deflate data of one stored block; a block that is not the last is followed by one of a kind that does not exist,
/// so that an inflater that goes on past it fails.
host::Bytes deflatedAsStored(std::string_view content, bool last = true) {
    // The lowest bit marks the last block. The two above it are the block type, and zero means
    // stored.
    host::Bytes block{static_cast<std::uint8_t>(last ? 1 : 0)};
    put(block, static_cast<std::uint32_t>(content.size()), 2);
    // The format repeats the length with its bits inverted. For "coal" the four bytes are 04 00 fb
    // ff. Both fields have 16 bits, so the content may hold at most 65535 bytes.
    put(block, static_cast<std::uint32_t>(~content.size()) & 0xffff, 2);
    block.insert(block.end(), content.begin(), content.end());
    if (!last) {
        // The two type bits read from here are both set, which deflate reserves as invalid.
        block.push_back(0xff);
        block.push_back(0xff);
    }
    return block;
}

host::Bytes bytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

TEST(ZipReader, ReadsTheArchivesOfOtherPrograms) {
    std::string rails;
    for (int i = 0; i < 32768; ++i) {
        rails += "rail";
    }
    for (const auto archive : {PYTHON, PIPED, INFO_ZIP}) {
        // The map sorts by name, so "b" stands first wherever it lies in the archive.
        EXPECT_THAT(unpack(fromHex(archive)), ElementsAre(Pair("b", rails), Pair("d/é", "coal")));
    }

    const auto entries = ZipReader::readAll(make<ByteArray>(fromHex(PYTHON)));
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0]->fileName, "d/");
    // The entry whose name goes beyond ASCII is marked as UTF-8 among its extra fields.
    EXPECT_TRUE(std::holds_alternative<FUtf8>(entries[1]->extraFields.at(0)));
    EXPECT_EQ(entries[2]->data->bytes.size(), entries[2]->dataSize);
    EXPECT_EQ(contentOf(entries[2]), rails);
}

TEST(ZipReader, NamesWhatIsWrongWithAHeader) {
    struct Case {
        std::size_t offset;
        std::string_view patch;
        std::string message;
    };
    // The offsets count from the start of the first local header: 6 is the flags, 8 the method, 18
    // the stored size, 26 the name's length and 28 that of the extra fields. Patches from 32 on
    // fall into the extra fields themselves. The size c4ffffff is 4294967236, or -60 if it were
    // taken as signed, and must be refused either way.
    const Case cases[] = {{0, "00", "Invalid Zip Data"},
                          {6, "0100", "Unsupported flags 1"},
                          {8, "0c00", "Unsupported compression 12"},
                          {18, "c4ffffff", "Invalid Zip Data"},
                          {18, "ffffff00", "Invalid Zip Data"},
                          {26, "ffff", "Invalid Zip Data"},
                          {28, "0300", "Invalid extra fields data"},
                          {34, "1900", "Invalid extra fields data"},
                          {32, "75700000", "Invalid extra fields data"},
                          {32, "7570040001", "Invalid extra fields data"}};
    for (const auto& [offset, patch, message] : cases) {
        host::Bytes archive = fromHex(INFO_ZIP);
        // Overwrites in place, so the archive keeps its length and nothing behind the patch moves.
        std::ranges::copy(fromHex(patch), archive.data() + offset);
        EXPECT_THAT([&archive] { unpack(archive); }, ThrowsMessage<ZipException>(StrEq(message))) << patch;
    }
}

TEST(ZipReader, AMemberIsNeverInflatedPastItsStatedLength) {
    // A thousand bytes, then a block that breaks the stream: reading past ten bytes would fail on it instead.
    const host::Bytes bomb = deflatedAsStored(std::string(1000, 'x'), false);
    // With a descriptor the local header gives a size of zero, and the limit must hold there too.
    // The checksum is left at 0, because the length has to be refused before a checksum matters.
    for (const bool descriptor : {false, true}) {
        const host::Bytes archive = archiveOf({{"bomb", bomb, true, 10, 0, descriptor}});
        EXPECT_THAT([&] { unpack(archive); },
                    ThrowsMessage<ZipException>(AllOf(HasSubstr("\"bomb\""), HasSubstr("more than 10 bytes"))))
            << descriptor;
    }
}

TEST(ZipReader, AMemberWhoseLengthOrCrcDiffersFromTheArchiveIsRefusedByName) {
    const std::uint32_t coal = crc32Of(bytesOf("coal"));
    struct Case {
        Member member;
        std::string message;
    };
    // Each case has one fault. Three state the right length with a wrong checksum, and "short" and
    // "sized" the right checksum with a wrong length. For "piped" the local header holds zeros, so
    // the wrong checksum can only come from the descriptor or the directory.
    const Case cases[] = {
        {{"stored", bytesOf("coal"), false, 4, coal + 1}, "\"stored\" fails its CRC-32 check"},
        {{"packed", deflatedAsStored("coal"), true, 4, coal ^ 0x80000000}, "\"packed\" fails its CRC-32 check"},
        {{"short", deflatedAsStored("coal"), true, 20, coal}, "\"short\" holds 4 bytes, where the archive gives 20"},
        {{"sized", bytesOf("coal"), false, 3, coal}, "\"sized\" holds 4 bytes, where the archive gives 3"},
        {{"piped", deflatedAsStored("coal"), true, 4, 7, true}, "\"piped\" fails its CRC-32 check"},
    };
    for (const auto& [member, message] : cases) {
        // A sound member stands first, so the message has to name the second one and not merely
        // the first it meets.
        const host::Bytes archive = archiveOf({{"fine", bytesOf("rail"), false, 4, crc32Of(bytesOf("rail"))}, member});
        EXPECT_THAT([&] { unpack(archive); }, ThrowsMessage<ZipException>(HasSubstr(message))) << member.name;
        // Reading eagerly must refuse the member in the same words, be it while walking or when
        // the content is asked for.
        EXPECT_THAT(
            [&] {
                for (const auto& entry : ZipReader::readAll(make<ByteArray>(archive))) {
                    Zip::getBytes(entry);
                }
            },
            ThrowsMessage<ZipException>(HasSubstr(message)))
            << member.name;
    }
}

TEST(ZipReader, ANameLongerThanASignedLengthIsRead) {
    // Fits the two unsigned bytes of the length field, but would be 40000 - 65536 = -25536 if they
    // were read as signed.
    const std::string name(40'000, 'n');
    const host::Bytes archive = archiveOf({{name, bytesOf("coal"), false, 4, crc32Of(bytesOf("coal"))}});
    EXPECT_THAT(unpack(archive), ElementsAre(Pair(name, "coal")));
}

TEST(ZipReader, ABadDateFailsOnlyTheEagerWalk) {
    host::Bytes archive = fromHex(PYTHON);
    // The low byte of the first entry's time. Its lowest five bits count seconds in steps of two,
    // so 30 means second 60, which does not exist.
    archive[10] = 30;
    EXPECT_EQ(unpack(archive).size(), 2u);
    EXPECT_THROW(ZipReader::readAll(make<ByteArray>(archive)), ZipException);
}

TEST(ZipReader, SurvivesAnyDamage) {
    for (const auto archive : {PYTHON, PIPED, INFO_ZIP}) {
        readDamaged(fromHex(archive), unpack);
    }
}

TEST(PngTools, UnpacksAMaskAndSurvivesAnyDamage) {
    const host::Bytes file = fromHex(MASK);
    const auto mask = PngTools::getGrayPixelData(file);
    std::string pixels;
    for (int y = 0; y < mask->height(); ++y) {
        for (int x = 0; x < mask->width(); ++x) {
            pixels += std::to_string(mask->getPixel(x, y));
        }
    }
    // The two rows are 101000001 and 010000000. Nine pixels take one bit of a second byte, so the
    // seven bits left over must not be read as pixels.
    EXPECT_EQ(pixels, "101000001010000000");
    EXPECT_THROW(PngTools::getGrayPixelData(host::ByteView(file).first(file.size() - 1)), Exception);
    readDamaged(file, PngTools::getGrayPixelData);
}

/// A mask of a header and one chunk of image data: by default nine by two pixels as the content tool writes them.
struct MaskParts {
    std::uint32_t width = 9;
    std::uint32_t height = 2;
    std::uint8_t depth = 1;
    std::uint8_t colourType = 0;
    bool interlaced = false;
    /// Each row's filter, then its bits.
    host::Bytes rows = fromHex("00a080004000");
};

// Puts the rows in as they are, so a test that changes the size has to give rows to match: a
// filter byte and one byte for every eight pixels begun. By default that is three bytes a row; in
// the first, 00 is the filter and a0 80 gives the pixels 101000001.
host::Bytes maskOf(const MaskParts& parts) {
    host::Bytes file = host::pngStart(parts.width, parts.height, parts.depth, parts.colourType, parts.interlaced);
    host::putPngChunk(file, "IDAT", host::zlibOf(parts.rows));
    host::putPngChunk(file, "IEND", {});
    return file;
}

// Masks come from the content server, and only the content tool's are read: any other would be read as bits that it
// does not hold, or claim far more memory than its bytes.
TEST(PngTools, RefusesAMaskThatTheContentToolWouldNotWrite) {
    const host::Bytes sound = maskOf({});
    // Proves that the file from which most cases derive is good. Pixel 8 is the first one in the
    // row's second byte.
    ASSERT_EQ(PngTools::getGrayPixelData(sound)->getPixel(8, 0), 1);
    const auto changed = [&](std::size_t at) {
        host::Bytes file = sound;
        file[at] ^= 0x01;
        return file;
    };
    // The signature, then the chunk's length and name, then its 13 bytes of data: the checksum
    // begins at 29.
    constexpr std::size_t HEADER_CHECKSUM = 8 + 8 + 13;
    // pngStart gives the signature and a header. The sound file follows without its signature, so
    // its own header becomes the second.
    host::Bytes twoHeaders = host::pngStart(9, 2, 1, 0);
    twoHeaders.insert(twoHeaders.end(), sound.begin() + 8, sound.end());
    // Takes the signature, then a header of 14 bytes, then the sound file from behind its own
    // header. That one takes up 12 bytes for length, name and checksum besides its 13 of data.
    host::Bytes longHeader(sound.begin(), sound.begin() + 8);
    host::putPngChunk(longHeader, "IHDR", fromHex("00000009000000020100000000ff"));
    longHeader.insert(longHeader.end(), sound.begin() + 8 + 12 + 13, sound.end());
    struct Case {
        const char* name;
        host::Bytes file;
        const char* error;
    };
    // Rows match the size wherever the size is at fault: 8193 pixels need 1025 bytes after the
    // filter, and 8193 rows of one pixel need two bytes each. Header bytes 10 and 11 are the
    // compression and the filter method. The last 12 bytes are the whole end chunk, which has no
    // data.
    const Case cases[] = {
        {"of eight bits of red, green, blue and alpha", maskOf({.depth = 8, .colourType = 6}), "one bit of grey"},
        {"of two bits of grey", maskOf({.depth = 2}), "one bit of grey"},
        {"interlaced", maskOf({.interlaced = true}), "not interlaced"},
        {"compressed otherwise", host::withChunkByteChanged(sound, "IHDR", 10), "one bit of grey"},
        {"filtered by another method", host::withChunkByteChanged(sound, "IHDR", 11), "one bit of grey"},
        {"with a row filtered by the row above", maskOf({.rows = fromHex("00a080024000")}), "Row 1 of the mask"},
        {"without the signature", changed(0), "not a whole PNG"},
        {"with a wrong checksum", changed(HEADER_CHECKSUM), "not a whole PNG"},
        {"without its end", host::Bytes(sound.begin(), sound.end() - 12), "not a whole PNG"},
        {"with a header of a byte more", longHeader, "13 bytes"},
        {"with a second header", twoHeaders, "second header"},
        {"wider than a picture may be", maskOf({.width = 8193, .height = 1, .rows = host::Bytes(1 + 1025)}), "8193x1"},
        {"taller than a picture may be", maskOf({.width = 1, .height = 8193, .rows = host::Bytes(2 * 8193)}), "1x8193"},
        {"no pixel wide", maskOf({.width = 0, .rows = host::Bytes(2)}), "0x2"},
    };
    for (const Case& test : cases) {
        EXPECT_THAT([&] { PngTools::getGrayPixelData(test.file); }, ThrowsMessage<Exception>(HasSubstr(test.error)))
            << test.name;
    }
    // The greatest width that is taken: 8192 pixels fill 1024 bytes exactly, after the filter
    // byte.
    const auto widest = PngTools::getGrayPixelData(maskOf({.width = 8192, .height = 1, .rows = host::Bytes(1 + 1024)}));
    EXPECT_EQ(widest->width(), 8192);
}

// Image data that inflate to far more than the header's rows would otherwise all be inflated, a few kilobytes to many
// megabytes.
TEST(PngTools, AMaskWhoseDataInflateBeyondItsRowsIsRefused) {
    // Hides the function of the same name. Here the rows are zeros, and their length is chosen
    // apart from the size in the header.
    const auto maskOf = [](std::uint32_t width, std::uint32_t height, std::size_t inflated) {
        host::Bytes file = host::pngStart(width, height, 1, 0);
        host::putPngChunk(file, "IDAT", host::zlibOf(host::Bytes(inflated, 0)));
        host::putPngChunk(file, "IEND", {});
        return file;
    };
    // Two rows of three bytes make 6, the exact amount, which must still pass.
    EXPECT_EQ(PngTools::getGrayPixelData(maskOf(9, 2, 6))->getPixel(8, 1), 0);
    // One byte too many, and 16 MiB for a single pixel, which needs two bytes.
    for (const host::Bytes& file : {maskOf(9, 2, 7), maskOf(1, 1, std::size_t{16} << 20)}) {
        EXPECT_THAT([&] { PngTools::getGrayPixelData(file); }, ThrowsMessage<Exception>(HasSubstr("more than")))
            << file.size() << " bytes";
    }
}

TEST(BytesReader, ReadsInEitherOrderAndNeverPastTheEnd) {
    // In big-endian order this is the length 3 with "abc", then ffff as a short of -1 and 3fc00000
    // as the float 1.5. That uses up the 11 bytes, so readString finds nothing and gives an empty
    // text.
    const host::Bytes bytes = fromHex("0003616263ffff3fc00000");
    BytesReader big(bytes, Endian::Big);
    EXPECT_EQ(big.readUTF(), "abc");
    EXPECT_EQ(big.readShort(), -1);
    EXPECT_EQ(big.readFloat(), 1.5f);
    EXPECT_EQ(big.readString(), "");

    BytesReader little(bytes);
    // Without an order given the reader is little-endian, so 0003 is a length of 768, more than
    // there is. The failed read has still passed the length: the next one starts at 61.
    EXPECT_THROW(little.readUTF(), RangeException);
    EXPECT_EQ(little.readUnsignedInt(), 0xff636261);
    EXPECT_EQ(little.readByte(), 255);
    BytesBuilder rest;
    little.readBytes(rest);
    // Only one byte is left from offset 10. The failed write must add nothing, as the next check
    // shows.
    EXPECT_THROW(rest.writeBytes(bytes, 10, 2), RangeException);
    EXPECT_EQ(rest.getBytes(), fromHex("3fc00000"));
    // A position beyond the end is accepted; it is the read from there that throws.
    little.setPosition(100);
    EXPECT_THROW(little.readByte(), RangeException);
}

} // namespace

} // namespace duzeva::core
