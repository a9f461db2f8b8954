#include "host/BandedPng.h"

#include "host/Image.h"
#include "host/Services.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include <png.h>
#include <zlib.h>

namespace duzeva::host {
namespace {

/// Flat runs, gradients and noise, so that every filter is chosen somewhere, with clear, half-clear and opaque texels.
Image mixedPicture(int width, int height) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned noise = unsigned(x * 7919 + y * 104729) * 2654435761U >> 8;
            const auto byte = [](unsigned value) { return static_cast<std::uint8_t>(value); };
            if (y % 3 == 0) {
                image.at(x, y) = {byte(x * 3), byte(y * 5), byte(x + y), 255};
            } else if (y % 3 == 1) {
                image.at(x, y) = {byte(noise), byte(noise >> 8), byte(noise >> 16), byte(noise >> 4)};
            } else {
                image.at(x, y) = {40, 80, 120, byte(x < width / 2 ? 0 : 255)};
            }
        }
    }
    return image;
}

struct Read {
    BandedRead outcome = BandedRead::NotBanded;
    std::vector<Pixel> pixels;
    std::vector<std::size_t> bands;
};

Read readBands(ByteView file) {
    Read read;
    read.outcome = readBandedPng(file, [&](std::span<Pixel> rows) {
        read.bands.push_back(rows.size());
        read.pixels.insert(read.pixels.end(), rows.begin(), rows.end());
    });
    return read;
}

/// Where chunk `type` starts in `file`, at its length.
std::size_t chunkAt(const Bytes& file, std::string_view type) {
    const std::size_t found = viewAsText(file).find(type);
    return found == std::string_view::npos ? found : found - 4;
}

std::uint32_t bigEndian(const Bytes& file, std::size_t at) {
    return std::uint32_t{file[at]} << 24 | std::uint32_t{file[at + 1]} << 16 | std::uint32_t{file[at + 2]} << 8 |
           std::uint32_t{file[at + 3]};
}

/// Makes the checksum of the chunk at `at` match its contents again.
void resum(Bytes& file, std::size_t at) {
    const std::uint32_t length = bigEndian(file, at);
    const auto crc = static_cast<std::uint32_t>(crc32(0, &file[at + 4], static_cast<uInt>(length + 4)));
    for (int i = 0; i < 4; ++i) {
        file[at + 8 + length + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    }
}

TEST(BandedPng, AnyReaderAndTheBandReaderGiveThePictureBackWhole) {
    // One row, a band exactly, a band and a row, many bands on several threads, more bands than the threads keep
    // room for at once, so that each room is filled again, and one wide picture.
    for (const auto& [width, height] : {std::pair{1, 1},
                                        {5, BANDED_PNG_ROWS},
                                        {7, BANDED_PNG_ROWS + 1},
                                        {70, 10 * BANDED_PNG_ROWS + 3},
                                        {33, 40 * BANDED_PNG_ROWS + 5},
                                        {600, 40}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        const Image image = mixedPicture(width, height);
        const Bytes file = image.encodePng();
        ASSERT_TRUE(ImageReader::isWholePng(file));
        EXPECT_EQ(Image::decode(file), image) << "the plain reader";
        ASSERT_TRUE(isBandedPng(file));
        const Read read = readBands(file);
        EXPECT_EQ(read.outcome, BandedRead::Read);
        EXPECT_TRUE(std::ranges::equal(read.pixels, image.pixels()));
        const std::size_t bands = (static_cast<std::size_t>(height) + BANDED_PNG_ROWS - 1) / BANDED_PNG_ROWS;
        ASSERT_EQ(read.bands.size(), bands);
        EXPECT_EQ(read.bands.back(),
                  static_cast<std::size_t>(width) * static_cast<std::size_t>(height - (bands - 1) * BANDED_PNG_ROWS));
    }
}

TEST(BandedPng, AFileWithoutBandsOrWithColoursToChangeIsLeftToThePlainReader) {
    const Image image = mixedPicture(9, 40);
    Bytes withGamma = image.encodePng();
    // A gamma chunk before the header's end would be out of place; one after it changes what a reader gives.
    const std::size_t header = chunkAt(withGamma, "IHDR");
    const Bytes gamma = {0, 0, 0, 4, 'g', 'A', 'M', 'A', 0, 0, 0xB1, 0x8F, 0, 0, 0, 0};
    withGamma.insert(withGamma.begin() + static_cast<std::ptrdiff_t>(header + 25), gamma.begin(), gamma.end());
    resum(withGamma, header + 25);
    ASSERT_TRUE(ImageReader::isWholePng(withGamma));

    Bytes withoutBands = image.encodePng();
    const std::size_t bands = chunkAt(withoutBands, "bnDX");
    withoutBands.erase(withoutBands.begin() + static_cast<std::ptrdiff_t>(bands),
                       withoutBands.begin() + static_cast<std::ptrdiff_t>(bands + 12 + bigEndian(withoutBands, bands)));
    ASSERT_TRUE(ImageReader::isWholePng(withoutBands));
    EXPECT_EQ(Image::decode(withoutBands), image);

    for (const auto& [kind, file] : std::vector<std::pair<std::string, Bytes>>{
             {"gamma", withGamma}, {"no bands", withoutBands}, {"JPEG-like", Bytes{0xFF, 0xD8, 0xFF}}}) {
        EXPECT_FALSE(isBandedPng(file)) << kind;
        const Read read = readBands(file);
        EXPECT_EQ(read.outcome, BandedRead::NotBanded) << kind;
        EXPECT_TRUE(read.bands.empty()) << kind;
    }
}

TEST(BandedPng, BandsThatDisagreeWithTheirRecordAreDamaged) {
    const Image image = mixedPicture(30, 6 * BANDED_PNG_ROWS);
    const Bytes file = image.encodePng();
    const std::size_t bands = chunkAt(file, "bnDX");
    const std::size_t data = chunkAt(file, "IDAT");
    const auto damaged = [&](const auto& change) {
        Bytes copy = file;
        change(copy);
        resum(copy, bands);
        resum(copy, data);
        return copy;
    };
    const std::vector<std::pair<std::string, Bytes>> cases = {
        // The third band said to start a byte later than it does.
        {"a band's start", damaged([&](Bytes& f) {
             const std::size_t at = bands + 8 + 4 * 3;
             const std::uint32_t start = bigEndian(f, at) + 1;
             for (int i = 0; i < 4; ++i) {
                 f[at + i] = static_cast<std::uint8_t>(start >> (24 - 8 * i));
             }
         })},
        {"a band's rows", damaged([&](Bytes& f) {
             std::fill_n(f.begin() + static_cast<std::ptrdiff_t>(data + 8 + bigEndian(f, data) / 2), 40, 0x5A);
         })},
        {"the checksum", damaged([&](Bytes& f) { ++f[data + 8 + bigEndian(f, data) - 1]; })},
    };
    for (const auto& [what, wrong] : cases) {
        ASSERT_TRUE(ImageReader::isWholePng(wrong)) << what;
        EXPECT_EQ(readBands(wrong).outcome, BandedRead::Damaged) << what;
    }
    // Bands out of order, or more or fewer than the rows need, are no bands at all.
    for (const std::uint32_t rows : {1U, 2U * BANDED_PNG_ROWS}) {
        Bytes other = damaged([&](Bytes& f) { f[bands + 8 + 3] = static_cast<std::uint8_t>(rows); });
        EXPECT_EQ(readBands(other).outcome, BandedRead::NotBanded) << rows;
    }
}

} // namespace
} // namespace duzeva::host
