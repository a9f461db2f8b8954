#include "host/Image.h"

#include "AllocationHook.h"
#include "host/Services.h"
#include "support/host/PngChunks.h"

#include <gmock/gmock.h>

#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include <jpeglib.h>
#include <png.h>

#include <jerror.h>

namespace {

/// How many more blocks a JPEG reader made on this thread may take before each further one is refused, as libjpeg
/// refuses them when memory runs out; none is refused while it is unset.
thread_local std::optional<int> jpegBlocksLeft;

/// libjpeg's own ways of taking blocks, which are the same for every reader.
decltype(jpeg_memory_mgr::alloc_small) takeSmallAsLibjpegDoes = nullptr;
decltype(jpeg_memory_mgr::alloc_large) takeLargeAsLibjpegDoes = nullptr;

/// Raises libjpeg's own error for a block that memory has no room for, when this block is to be refused.
void refuseIfTold(j_common_ptr jpeg) {
    if (!jpegBlocksLeft || (*jpegBlocksLeft)-- > 0) {
        return;
    }
    jpeg->err->msg_code = JERR_OUT_OF_MEMORY;
    jpeg->err->error_exit(jpeg);
}

void* takeSmall(j_common_ptr jpeg, int pool, std::size_t bytes) {
    refuseIfTold(jpeg);
    return takeSmallAsLibjpegDoes(jpeg, pool, bytes);
}

void* takeLarge(j_common_ptr jpeg, int pool, std::size_t bytes) {
    refuseIfTold(jpeg);
    return takeLargeAsLibjpegDoes(jpeg, pool, bytes);
}

/// Has the JPEG readers made on this thread take that many blocks more, and have each after them refused, while it
/// stands.
class JpegBlocksRefused {
public:
    explicit JpegBlocksRefused(int after) { jpegBlocksLeft = after; }
    ~JpegBlocksRefused() { jpegBlocksLeft.reset(); }
    JpegBlocksRefused(const JpegBlocksRefused&) = delete;
    JpegBlocksRefused& operator=(const JpegBlocksRefused&) = delete;
};

} // namespace

// Stands between the host's JPEG decoder and libjpeg, which this program's own definition comes before: it makes the
// reader through libjpeg's own, and has it take its blocks as `jpegBlocksLeft` says.
extern "C" void jpeg_CreateDecompress(j_decompress_ptr jpeg, int version, std::size_t structSize) {
    using Create = void (*)(j_decompress_ptr, int, std::size_t);
    static const auto create = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "jpeg_CreateDecompress"));
    create(jpeg, version, structSize);
    takeSmallAsLibjpegDoes = jpeg->mem->alloc_small;
    takeLargeAsLibjpegDoes = jpeg->mem->alloc_large;
    jpeg->mem->alloc_small = takeSmall;
    jpeg->mem->alloc_large = takeLarge;
}

namespace duzeva::host {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

/// With `arithmetic`, its data take arithmetic codes rather than Huffman's.
Bytes greyJpeg(int width, int height, std::uint8_t level, bool progressive = false, bool arithmetic = false) {
    jpeg_compress_struct jpeg{};
    jpeg_error_mgr errors{};
    jpeg.err = jpeg_std_error(&errors);
    jpeg_create_compress(&jpeg);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&jpeg, &buffer, &size);
    jpeg.image_width = width;
    jpeg.image_height = height;
    jpeg.input_components = 1;
    jpeg.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&jpeg);
    if (progressive) {
        jpeg_simple_progression(&jpeg);
    }
    jpeg.arith_code = arithmetic ? TRUE : FALSE;
    jpeg_start_compress(&jpeg, TRUE);
    Bytes pixels(width, level);
    for (int y = 0; y < height; ++y) {
        JSAMPROW row = pixels.data();
        jpeg_write_scanlines(&jpeg, &row, 1);
    }
    jpeg_finish_compress(&jpeg);
    jpeg_destroy_compress(&jpeg);
    Bytes file(buffer, buffer + size);
    std::free(buffer);
    return file;
}

constexpr int PATTERN_WIDTH = 13;
constexpr int PATTERN_HEIGHT = 11;

/// Scattered samples, so that every pass of an interlaced file holds different values.
unsigned patternSample(int x, int y, int channel, int depth) {
    return unsigned(x * 7919 + y * 104729 + channel * 65537) * 2654435761U % (1U << depth);
}

/// A PNG of the given colour type and depth whose samples are the pattern's.
Bytes patternPng(int colourType, int depth, bool interlaced) {
    constexpr int WIDTH = PATTERN_WIDTH;
    constexpr int HEIGHT = PATTERN_HEIGHT;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    Bytes file;
    png_set_write_fn(
        png, &file,
        [](png_structp p, png_bytep data, png_size_t size) {
            auto* out = static_cast<Bytes*>(png_get_io_ptr(p));
            out->insert(out->end(), data, data + size);
        },
        nullptr);
    png_set_IHDR(png, info, WIDTH, HEIGHT, depth, colourType, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    const int maxSample = (1 << depth) - 1;
    if (colourType == PNG_COLOR_TYPE_PALETTE) {
        std::vector<png_color> palette(std::size_t(maxSample) + 1);
        std::vector<png_byte> alpha(palette.size());
        for (std::size_t i = 0; i < palette.size(); ++i) {
            palette[i] = {png_byte(i * 37), png_byte(255 - i * 11), png_byte(i * 5 + 3)};
            alpha[i] = png_byte(255 - i * 3);
        }
        png_set_PLTE(png, info, palette.data(), int(palette.size()));
        png_set_tRNS(png, info, alpha.data(), int(alpha.size()), nullptr);
    }
    png_write_info(png, info);
    const int channels = png_get_channels(png, info);
    const std::size_t rowBytes = png_get_rowbytes(png, info);
    std::vector<Bytes> rows(HEIGHT, Bytes(rowBytes));
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            for (int c = 0; c < channels; ++c) {
                const unsigned sample = patternSample(x, y, c, depth);
                const int index = x * channels + c;
                if (depth == 16) {
                    rows[y][index * 2] = std::uint8_t(sample >> 8);
                    rows[y][index * 2 + 1] = std::uint8_t(sample);
                } else {
                    const int bit = index * depth;
                    rows[y][bit / 8] |= std::uint8_t(sample << (8 - depth - bit % 8));
                }
            }
        }
    }
    std::vector<png_bytep> pointers;
    for (Bytes& row : rows) {
        pointers.push_back(row.data());
    }
    png_write_image(png, pointers.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return file;
}

TEST(Images, DecodesPngAndJpeg) {
    Image image(3, 2, {10, 20, 30, 40});
    image.at(2, 0) = {255, 0, 0, 0};
    EXPECT_EQ(Image::decode(image.encodePng()), image);
    EXPECT_EQ(Image::decode(greyJpeg(20, 10, 128)), Image(20, 10, {128, 128, 128, 255}));
}

TEST(Images, AnInterlacedPngDecodesToThePixelsOfItsTwin) {
    const std::vector<std::pair<int, std::vector<int>>> kinds = {
        {PNG_COLOR_TYPE_GRAY, {1, 2, 4, 8, 16}}, {PNG_COLOR_TYPE_RGB, {8, 16}},
        {PNG_COLOR_TYPE_PALETTE, {1, 2, 4, 8}},  {PNG_COLOR_TYPE_GRAY_ALPHA, {8, 16}},
        {PNG_COLOR_TYPE_RGB_ALPHA, {8, 16}},
    };
    for (const auto& [colourType, depths] : kinds) {
        for (const int depth : depths) {
            const Image plain = Image::decode(patternPng(colourType, depth, false));
            EXPECT_EQ(Image::decode(patternPng(colourType, depth, true)), plain)
                << "colour type " << colourType << ", depth " << depth;
        }
    }
}

TEST(Images, AReaderGivesThePictureABandOfRowsAtATimeFromTheTop) {
    const std::vector<std::pair<std::string, Bytes>> files = {
        {"plain PNG", patternPng(PNG_COLOR_TYPE_RGB_ALPHA, 8, false)},
        {"interlaced PNG", patternPng(PNG_COLOR_TYPE_PALETTE, 4, true)},
        {"JPEG", greyJpeg(PATTERN_WIDTH, PATTERN_HEIGHT, 90)},
    };
    for (const auto& [kind, file] : files) {
        SCOPED_TRACE(kind);
        const Image whole = Image::decode(file);
        ImageReader reader(file);
        ASSERT_EQ(std::pair(reader.width(), reader.height()), std::pair(whole.width(), whole.height()));
        // Room for four rows and a part of a fifth, which stays unused.
        std::vector<Pixel> band(static_cast<std::size_t>(reader.width()) * 4 + 3);
        std::vector<Pixel> read;
        std::vector<int> counts;
        while (const int count = reader.read(band)) {
            counts.push_back(count);
            read.insert(read.end(), band.begin(), band.begin() + count * reader.width());
        }
        EXPECT_THAT(counts, testing::ElementsAre(4, 4, 3));
        EXPECT_TRUE(std::ranges::equal(read, whole.pixels()));
        EXPECT_EQ(reader.read(band), 0);
    }
}

TEST(Images, SixteenBitSamplesAreRoundedToEightBits) {
    const Image image = Image::decode(patternPng(PNG_COLOR_TYPE_RGB_ALPHA, 16, true));
    for (int y = 0; y < PATTERN_HEIGHT; ++y) {
        for (int x = 0; x < PATTERN_WIDTH; ++x) {
            const auto eight = [&](int channel) {
                return std::uint8_t(std::lround(patternSample(x, y, channel, 16) * 255.0 / 65535.0));
            };
            ASSERT_EQ(image.at(x, y), (Pixel{eight(0), eight(1), eight(2), eight(3)})) << x << "," << y;
        }
    }
}

TEST(Images, AFileThatIsCutShortIsAnError) {
    for (const Bytes& file : {Image(64, 64, {1, 2, 3, 4}).encodePng(), greyJpeg(256, 256, 90)}) {
        for (const std::size_t size : {std::size_t{0}, std::size_t{10}, file.size() / 2, file.size() - 12}) {
            EXPECT_THROW(Image::decode(ByteView(file).first(size)), HostError) << size << " of " << file.size();
        }
    }
}

TEST(Images, RefusesAnOversizedPicture) {
    EXPECT_THAT([] { Image::decode(greyJpeg(Image::MAX_SIDE + 1, 1, 0)); },
                ThrowsMessage<HostError>(HasSubstr("8193x1")));
}

/// A JPEG whose header claims a picture of `width` by `height` pixels over the data of a small one, by default of
/// sequential Huffman codes.
Bytes jpegClaiming(int width, int height, Bytes file = greyJpeg(8, 8, 60)) {
    // The frame's header: its marker, of one of the kinds of frame, its length and precision, then the height and the
    // width.
    constexpr std::array<std::uint8_t, 4> FRAMES = {0xC0, 0xC2, 0xC9, 0xCA};
    std::size_t frame = 0;
    while (file[frame] != 0xFF || std::ranges::find(FRAMES, file[frame + 1]) == FRAMES.end()) {
        ++frame;
    }
    file[frame + 5] = static_cast<std::uint8_t>(height >> 8);
    file[frame + 6] = static_cast<std::uint8_t>(height);
    file[frame + 7] = static_cast<std::uint8_t>(width >> 8);
    file[frame + 8] = static_cast<std::uint8_t>(width);
    return file;
}

// Arithmetic codes may spend less than a bit on a block, so neither a file's size nor anything read before the whole
// picture tells that its data reach the last block: cut short, its end would be made up, and a few bytes could claim
// the room of the largest picture. No content holds such files, and few readers take them: they are refused.
TEST(Images, AJpegOfArithmeticCodesIsRefusedWhateverItHolds) {
    for (const bool progressive : {false, true}) {
        SCOPED_TRACE(progressive ? "progressive" : "sequential");
        const Bytes whole = greyJpeg(64, 64, 90, progressive, true);
        // Cut in its data, after the first scan's header.
        const std::size_t scan = viewAsText(whole).find("\xFF\xDA");
        const Bytes cut(whole.begin(),
                        whole.begin() + static_cast<std::ptrdiff_t>(scan + (whole.size() - scan) * 6 / 10));
        for (const Bytes& file : {whole, cut}) {
            EXPECT_THAT([&] { Image::decode(file); }, ThrowsMessage<HostError>(HasSubstr("arithmetic codes")))
                << file.size() << " bytes";
        }
        // Refused before any room is made for the picture.
        const Bytes claiming = jpegClaiming(Image::MAX_SIDE, Image::MAX_SIDE, whole);
        EXPECT_THAT([&] { ImageReader reader(claiming); }, ThrowsMessage<HostError>(HasSubstr("arithmetic codes")));
    }
}

/// A PNG whose header claims the largest picture, of the given kind, over a few bytes of image data.
Bytes pngClaimingTheLargest(std::uint8_t depth, std::uint8_t colourType, bool interlaced) {
    Bytes file = pngStart(Image::MAX_SIDE, Image::MAX_SIDE, depth, colourType, interlaced);
    putPngChunk(file, "IDAT", zlibOf(Bytes(4096, 0)));
    putPngChunk(file, "IEND", {});
    return file;
}

TEST(Images, AFileWithLessDataThanItsSizeNeedsIsRefusedBeforeRoomIsMadeForIt) {
    const std::vector<std::pair<std::string, Bytes>> files = {
        {"RGBA", pngClaimingTheLargest(8, PNG_COLOR_TYPE_RGBA, false)},
        {"interlaced RGBA", pngClaimingTheLargest(8, PNG_COLOR_TYPE_RGBA, true)},
        {"16-bit grey", pngClaimingTheLargest(16, PNG_COLOR_TYPE_GRAY, false)},
        {"1-bit grey", pngClaimingTheLargest(1, PNG_COLOR_TYPE_GRAY, true)},
        {"JPEG", jpegClaiming(Image::MAX_SIDE, Image::MAX_SIDE)},
        {"wide JPEG", jpegClaiming(Image::MAX_SIDE, 2000)},
    };
    for (const auto& [kind, file] : files) {
        EXPECT_THAT([&] { ImageReader reader(file); },
                    ThrowsMessage<HostError>(HasSubstr("too little image data for its size")))
            << kind << ", " << file.size() << " bytes";
    }
    // As little as a picture of one colour needs is enough.
    Bytes grey = pngStart(2048, 2048, 8, PNG_COLOR_TYPE_GRAY);
    putPngChunk(grey, "IDAT", zlibOf(Bytes(std::size_t{2049} * 2048, 0)));
    putPngChunk(grey, "IEND", {});
    EXPECT_EQ(Image::decode(grey), Image(2048, 2048, {0, 0, 0, 255})) << grey.size() << " bytes";
    for (const bool progressive : {false, true}) {
        const Bytes plain = greyJpeg(1024, 1024, 7, progressive);
        EXPECT_EQ(Image::decode(plain), Image(1024, 1024, {7, 7, 7, 255})) << plain.size() << " bytes";
    }
}

// A copy of the picture would be one allocation more than its plain twin takes.
TEST(Images, AnInterlacedPictureDecodedWholeIsHeldOnce) {
    const auto allocationsOf = [](const Bytes& file) {
        const std::size_t before = bench::allocationCount();
        const Image image = Image::decode(file);
        return bench::allocationCount() - before;
    };
    EXPECT_EQ(allocationsOf(patternPng(PNG_COLOR_TYPE_RGB_ALPHA, 8, true)),
              allocationsOf(patternPng(PNG_COLOR_TYPE_RGB_ALPHA, 8, false)));
}

// The file is sound, so another try may read it: a damaged file's error would have it shown clear for good.
TEST(Images, MemoryRunningOutPartwayThroughAPngIsNoDamagedFile) {
    const std::vector<std::pair<std::string, Bytes>> files = {
        {"plain", patternPng(PNG_COLOR_TYPE_RGB_ALPHA, 8, false)},
        {"interlaced", patternPng(PNG_COLOR_TYPE_PALETTE, 4, true)},
    };
    // Room for the reader and its record of the picture, and for the picture, but not for the inflater's state.
    constexpr std::size_t REFUSED_FROM = 4096;
    for (const auto& [kind, file] : files) {
        SCOPED_TRACE(kind);
        {
            const bench::RefusedAllocations refused(REFUSED_FROM);
            EXPECT_THROW(Image::decode(file), std::bad_alloc);
        }
        EXPECT_EQ(Image::decode(file).width(), PATTERN_WIDTH) << "read once memory is back";
    }
}

// As with a PNG: libjpeg takes its blocks from `malloc`, which nothing here refuses, so its own refusal is raised.
TEST(Images, MemoryRunningOutPartwayThroughAJpegIsNoDamagedFile) {
    const Bytes file = greyJpeg(PATTERN_WIDTH, PATTERN_HEIGHT, 90, true);
    // Refused as the reader starts on the file, or as its decompressor is set up for the picture.
    for (const int taken : {0, 8}) {
        SCOPED_TRACE(testing::Message() << "refused after " << taken << " blocks");
        {
            const JpegBlocksRefused refused(taken);
            EXPECT_THROW(Image::decode(file), std::bad_alloc);
        }
        EXPECT_EQ(Image::decode(file).width(), PATTERN_WIDTH) << "read once memory is back";
    }
}

TEST(Images, AThousandRefusedFilesLeaveTheHeapAsItWas) {
    Bytes wrongHeader = pngStart(0, 16, 8, PNG_COLOR_TYPE_RGBA);
    putPngChunk(wrongHeader, "IEND", {});
    // A large text, which a reader need not inflate, and no end.
    Bytes textAndNoEnd = pngStart(16, 16, 8, PNG_COLOR_TYPE_RGBA);
    Bytes text = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 0};
    const Bytes inflated = zlibOf(Bytes(std::size_t{1} << 18, 'a'));
    text.insert(text.end(), inflated.begin(), inflated.end());
    putPngChunk(textAndNoEnd, "zTXt", text);
    putPngChunk(textAndNoEnd, "IDAT", zlibOf(Bytes(16 * 65, 0)));
    const Bytes jpeg = greyJpeg(64, 64, 90);
    Bytes wrongJpeg = jpeg;
    wrongJpeg[viewAsText(jpeg).find("\xFF\xC0") + 4] = 3;
    const std::vector<Bytes> refused = {
        wrongHeader,
        textAndNoEnd,
        Bytes(jpeg.begin(), jpeg.begin() + 3 * jpeg.size() / 4),
        wrongJpeg,
        jpegClaiming(Image::MAX_SIDE, Image::MAX_SIDE),
        pngClaimingTheLargest(8, PNG_COLOR_TYPE_RGBA, true),
    };
    const auto decodeAll = [&](int count) {
        for (int i = 0; i < count; ++i) {
            EXPECT_THROW(Image::decode(refused[static_cast<std::size_t>(i) % refused.size()]), HostError) << i;
        }
    };
    decodeAll(static_cast<int>(refused.size()));
    const std::size_t before = bench::heapBytesInUse();
    decodeAll(1000);
    // A leak of even a few bytes a file would be seen; the allocator's own books may shift by a little.
    constexpr std::size_t SLACK_BYTES = 16 * 1024;
    EXPECT_LT(bench::heapBytesInUse(), before + SLACK_BYTES) << "from " << before;
}

TEST(Images, ShrinkingAveragesWithoutDarkeningTransparentEdges) {
    Image image(4, 1, {200, 0, 0, 255});
    image.at(1, 0) = {100, 0, 0, 255};
    image.at(3, 0) = {};
    const Image half = image.resized(2, 1);
    EXPECT_EQ(half.at(0, 0), (Pixel{150, 0, 0, 255}));
    EXPECT_EQ(half.at(1, 0), (Pixel{200, 0, 0, 128}));
}

} // namespace
} // namespace duzeva::host
