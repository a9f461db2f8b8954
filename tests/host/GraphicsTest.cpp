#include "AllocationHook.h"
#include "host/BandedPng.h"
#include "host/FrameLoop.h"
#include "host/Input.h"
#include "host/Savings.h"
#include "host/desktop/GlTexture.h"
#include "host/testing/OffscreenGraphics.h"
#include "host/testing/RecordingConsole.h"
#include "support/host/PngChunks.h"
#include "support/host/RefusedSelection.h"

#include <SDL.h>
#include <dlfcn.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <png.h>
#include <zlib.h>

#include <atomic>
#include <span>

namespace {

/// How libpng makes a new reader: as it does, not at all, as when memory has run out, or limited to pictures of a
/// single pixel, so that it refuses the sound files of these tests as it refuses a damaged one.
enum class PngReaders { AS_LIBPNG_DOES, REFUSED, FINDING_EVERY_FILE_DAMAGED };
std::atomic<PngReaders> pngReaders = PngReaders::AS_LIBPNG_DOES;

/// Has libpng make its readers as told while it stands, and as it does however the scope ends, so that no later test
/// of the program finds them otherwise.
class PngReadersMade {
public:
    explicit PngReadersMade(PngReaders how) { pngReaders = how; }
    ~PngReadersMade() { pngReaders = PngReaders::AS_LIBPNG_DOES; }
    PngReadersMade(const PngReadersMade&) = delete;
    PngReadersMade& operator=(const PngReadersMade&) = delete;
};

} // namespace

// Stands between the host's decoders and libpng, which this program's own definition comes before: it makes a reader
// as `pngReaders` says, through libpng's own.
extern "C" png_structp png_create_read_struct_2(png_const_charp version, png_voidp errorPointer, png_error_ptr onError,
                                                png_error_ptr onWarning, png_voidp memoryPointer, png_malloc_ptr take,
                                                png_free_ptr give) {
    if (pngReaders == PngReaders::REFUSED) {
        return nullptr;
    }
    using Create = png_structp (*)(png_const_charp, png_voidp, png_error_ptr, png_error_ptr, png_voidp, png_malloc_ptr,
                                   png_free_ptr);
    static const auto create = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "png_create_read_struct_2"));
    png_structp png = create(version, errorPointer, onError, onWarning, memoryPointer, take, give);
    if (png != nullptr && pngReaders == PngReaders::FINDING_EVERY_FILE_DAMAGED) {
        png_set_user_limits(png, 1, 1);
    }
    return png;
}

namespace duzeva::host {
namespace {

constexpr Pixel RED{255, 0, 0, 255};
constexpr Pixel GREEN{0, 255, 0, 255};
constexpr Pixel BLUE{0, 0, 255, 255};
constexpr Pixel WHITE{255, 255, 255, 255};
constexpr Pixel BLACK{0, 0, 0, 255};
constexpr float SIDE = 8;

void expectNear(Pixel actual, Pixel expected) {
    EXPECT_NEAR(actual.red, expected.red, 2);
    EXPECT_NEAR(actual.green, expected.green, 2);
    EXPECT_NEAR(actual.blue, expected.blue, 2);
    EXPECT_NEAR(actual.alpha, expected.alpha, 2);
}

class Graphics : public testing::Test {
protected:
    Graphics() { device.setProjection(topLeftProjection(SIDE, SIDE)); }

    /// Covers the viewport with an upright picture.
    void cover(const Material& material, Color tint = {1, 1, 1, 1}, float repeats = 1) {
        const std::array<Vertex, 4> corners = {{{0, 0, 0, repeats, tint},
                                                {SIDE, 0, repeats, repeats, tint},
                                                {0, SIDE, 0, 0, tint},
                                                {SIDE, SIDE, repeats, 0, tint}}};
        device.draw(material, corners, std::array<std::uint32_t, 6>{0, 1, 2, 1, 2, 3});
    }

    /// Red and green above blue and white.
    Ref<Texture> quarters() {
        Image image(2, 2);
        std::ranges::copy(std::array{RED, GREEN, BLUE, WHITE}, image.pixels().begin());
        Ref<Texture> texture = device.createTexture(image);
        texture->setFilter(TextureFilter::Point);
        return texture;
    }

    OffscreenGraphics screen{8, 8};
    GraphicsDevice& device = graphics();
};

TEST_F(Graphics, BlendsByEachPairOfFactors) {
    using enum BlendFactor;
    struct Case {
        const char* name;
        BlendFactor source;
        BlendFactor destination;
        Pixel expected;
    };
    // (200, 100, 0) at alpha 0.4 over (51, 102, 204).
    const Case cases[] = {
        {"none", One, Zero, {200, 100, 0, 255}},
        {"normal", SrcAlpha, OneMinusSrcAlpha, {111, 101, 122, 255}},
        {"normal, premultiplied", One, OneMinusSrcAlpha, {231, 161, 122, 255}},
        {"add", SrcAlpha, DstAlpha, {131, 142, 204, 255}},
        {"add, premultiplied", One, One, {251, 202, 204, 255}},
        {"multiply", DstColor, OneMinusSrcAlpha, {71, 101, 122, 255}},
        {"screen", SrcAlpha, One, {131, 142, 204, 255}},
        {"screen, premultiplied", One, OneMinusSrcColor, {211, 162, 204, 255}},
        {"erase", Zero, OneMinusSrcAlpha, {31, 61, 122, 255}},
    };
    const Ref<Texture> texture = device.createTexture(Image(1, 1, {200, 100, 0, 102}));
    for (const Case& blend : cases) {
        SCOPED_TRACE(blend.name);
        device.clear({0.2f, 0.4f, 0.8f, 0});
        cover({.texture = texture, .sourceBlend = blend.source, .destinationBlend = blend.destination});
        expectNear(device.readScreen().at(4, 4), blend.expected);
    }
}

TEST_F(Graphics, ColorMatrixMixesChannelsBeforeTheTint) {
    const Material material{.shader = Shader::ColorMatrix,
                            .texture = device.createTexture(Image(1, 1, {200, 100, 40, 255})),
                            .colorMatrix = {0, 1, 0, 0, 0, 0, 0, 0.5f, 0, 0.2f, 2, 0, 0, 0, 0, 0, 0, 0, 1, 0}};
    cover(material, {1, 1, 0.5f, 1});
    expectNear(device.readScreen().at(0, 0), {100, 71, 128, 255});
}

TEST_F(Graphics, AColorMatrixThatWeighsEachChannelAloneShowsTheSameAsATint) {
    // Texels of many values, sampled between them, shrunk and stretched, under tints that are not white.
    Image image(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            image.at(x, y) = {static_cast<std::uint8_t>(x * 17), static_cast<std::uint8_t>(255 - y * 13),
                              static_cast<std::uint8_t>((x * y * 7) % 256), static_cast<std::uint8_t>(40 + x * 13)};
        }
    }
    const Ref<Texture> picture = device.createTexture(image);
    using Rows = std::array<float, 20>;
    const struct {
        const char* what;
        Rows rows;
    } cases[] = {
        {"a pulse's weights", {0.8f, 0, 0, 0, 0, 0, 203 / 255.0f, 0, 0, 0, 0, 0, 37 / 255.0f, 0, 0, 0, 0, 0, 1, 0}},
        {"white", {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0}},
        {"black", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}},
        // Drawn through the matrix either way.
        {"a weight over one", {1.5f, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0}},
        {"an offset", {1, 0, 0, 0, 0.1f, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0}},
    };
    const auto draw = [&](const Rows& rows, float scale, Color tint) {
        device.clear({0.3f, 0.5f, 0.1f, 1});
        const std::array<Vertex, 4> corners = {{{0.3f, 0.6f, 0, 1, tint},
                                                {0.3f + SIDE * scale, 0.6f, 1, 1, tint},
                                                {0.3f, 0.6f + SIDE * scale, 0, 0, tint},
                                                {0.3f + SIDE * scale, 0.6f + SIDE * scale, 1, 0, tint}}};
        device.draw({.shader = Shader::ColorMatrix, .texture = picture, .colorMatrix = rows}, corners,
                    std::array<std::uint32_t, 6>{0, 1, 2, 1, 2, 3});
        return device.readScreen();
    };
    for (const auto& [what, rows] : cases) {
        for (const float scale : {0.37f, 1.0f, 2.3f}) {
            for (const Color tint : {Color{1, 1, 1, 1}, Color{0.9f, 0.6f, 1, 0.7f}}) {
                SCOPED_TRACE(testing::Message() << what << " at " << scale << " under " << tint.alpha);
                Savings::current().colorMatrixAsTint = false;
                const Image throughTheMatrix = draw(rows, scale, tint);
                Savings::current().colorMatrixAsTint = true;
                EXPECT_TRUE(draw(rows, scale, tint) == throughTheMatrix);
            }
        }
    }
}

TEST_F(Graphics, RenderTargetReachesTheScreenUprightAndInsideTheViewport) {
    const Ref<Texture> target = device.createRenderTarget(2, 2);
    target->setFilter(TextureFilter::Point);
    device.setRenderTarget(target);
    cover({.texture = quarters()});
    EXPECT_EQ(device.readScreen().at(0, 0), BLACK);

    device.setRenderTarget(nullptr);
    device.setViewport({0, 0, 4, 4});
    cover({.texture = target});

    const Image shown = device.readScreen();
    EXPECT_EQ(shown.at(0, 4), RED);
    EXPECT_EQ(shown.at(3, 4), GREEN);
    EXPECT_EQ(shown.at(0, 7), BLUE);
    EXPECT_EQ(shown.at(0, 3), BLACK);
    EXPECT_EQ(shown.at(4, 7), BLACK);
    EXPECT_EQ(Image::decode(shown.encodePng()), shown);
}

TEST_F(Graphics, WrapAndFilterFollowTheTexture) {
    const Ref<Texture> texture = quarters();
    cover({.texture = texture}, {1, 1, 1, 1}, 2);
    EXPECT_EQ(device.readScreen().at(4, 7), WHITE);

    texture->setWrap(TextureWrap::Repeat);
    cover({.texture = texture}, {1, 1, 1, 1}, 2);
    EXPECT_EQ(device.readScreen().at(4, 7), BLUE);

    texture->setWrap(TextureWrap::Clamp);
    texture->setFilter(TextureFilter::Bilinear);
    cover({.texture = texture});
    expectNear(device.readScreen().at(3, 0), {159, 96, 0, 255});
}

TEST_F(Graphics, PicturesOfManyRowsComeBackAsTheyWentInAndShowUpright) {
    // Taller than a band of the upload, and not a whole number of bands.
    for (const int rows : {1, 32, 33, 100}) {
        SCOPED_TRACE(rows);
        Image image(3, rows);
        for (int y = 0; y < rows; ++y) {
            for (int x = 0; x < 3; ++x) {
                image.at(x, y) = {static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(x), 7, 255};
            }
        }
        const Ref<Texture> texture = device.createTexture(image);
        EXPECT_TRUE(texture->readPixels() == image);
        texture->setPixels(image);
        EXPECT_TRUE(texture->readPixels() == image);
    }
    const Ref<Texture> tall = device.createTexture([] {
        Image image(1, 100, RED);
        image.at(0, 0) = GREEN;
        return image;
    }());
    device.setRenderTarget(nullptr);
    cover({.texture = tall, .sourceBlend = BlendFactor::One, .destinationBlend = BlendFactor::Zero});
    const Image screen = device.readScreen();
    expectNear(screen.at(0, static_cast<int>(SIDE) - 1), RED);
}

TEST_F(Graphics, AFileDecodedABandAtATimeIsThePictureThatItHolds) {
    // Taller than a band of the upload, and not a whole number of bands; opaque but for a column and a corner.
    Image image(70, 100, RED);
    for (int y = 0; y < image.height(); ++y) {
        image.at(y % image.width(), y) = {static_cast<std::uint8_t>(y), 0, 9, 255};
        image.at(3, y).alpha = 128;
    }
    image.at(69, 99).alpha = 0;
    const Ref<Texture> texture = device.decodeTexture(image.encodePng());
    EXPECT_TRUE(texture->readPixels() == image);
    const OpaqueTexels expected(image);
    for (const auto& [left, bottom, right, top] :
         {std::array{4, 0, 69, 98}, {4, 1, 69, 99}, {3, 0, 10, 10}, {0, 0, 2, 99}, {0, 0, 69, 99}}) {
        EXPECT_EQ(texture->opaqueTexels().covers(left, bottom, right, top), expected.covers(left, bottom, right, top))
            << left << "," << bottom << " to " << right << "," << top;
    }

    // A file whose record of its bands is wrong, though its rows are sound, is read by the plain reader instead: here
    // the fourth band is said to start a byte late.
    const Bytes misled = withChunkByteChanged(image.encodePng(), "bnDS", 4 + 8 * 3 + 3);
    ASSERT_TRUE(ImageReader::isWholePng(misled));
    ASSERT_FALSE(PngBands::of(misled));
    EXPECT_TRUE(device.decodeTexture(misled)->readPixels() == image);

    // A file whose compressed rows are damaged fails in the middle of its upload.
    Bytes damaged = image.encodePng();
    std::fill(damaged.begin() + static_cast<std::ptrdiff_t>(damaged.size() / 2), damaged.end() - 20, 0x5A);
    EXPECT_THROW(device.decodeTexture(damaged), HostError);
    EXPECT_THROW(device.decodeTexture(Bytes{1, 2, 3}), HostError);
    cover({.texture = texture, .sourceBlend = BlendFactor::One, .destinationBlend = BlendFactor::Zero});
    expectNear(device.readScreen().at(7, 7), RED);
}

// Memory that runs out while a kept file is decoded says nothing of the file: it waits, and the next read or draw
// decodes it, rather than showing what was stored before memory ran out for the rest of the run.
TEST_F(Graphics, AKeptFileWhoseDecodingRunsOutOfMemoryIsDecodedAtTheNextReadOrDraw) {
    Image image(70, 100, RED);
    for (int y = 0; y < image.height(); ++y) {
        image.at(y % image.width(), y) = {static_cast<std::uint8_t>(y), 0, 9, 255};
    }
    // The room for a band of rows that either reader hands on.
    const std::size_t bandBytes = sizeof(Pixel) * 32 * static_cast<std::size_t>(image.width());
    // The record of its bands renamed, with its checksum made to match again, so that the plain reader reads it.
    Bytes plain = image.encodePng();
    const std::size_t bands = viewAsText(plain).find("bnDS");
    plain[bands] = 'c';
    const std::size_t length = std::size_t{plain[bands - 2]} << 8 | plain[bands - 1];
    const auto crc = static_cast<std::uint32_t>(crc32(0, &plain[bands], static_cast<uInt>(length + 4)));
    for (int i = 0; i < 4; ++i) {
        plain[bands + 4 + length + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    }
    ASSERT_TRUE(ImageReader::isWholePng(plain));
    ASSERT_FALSE(PngBands::of(plain));
    for (const auto& [name, file] : {std::pair("in bands", image.encodePng()), std::pair("plain", plain)}) {
        for (const bool drawn : {false, true}) {
            SCOPED_TRACE(std::string(name) + (drawn ? ", drawn" : ", read"));
            const Ref<Texture> texture = device.decodeTexture(file);
            const auto use = [&] {
                if (drawn) {
                    cover({.texture = texture, .sourceBlend = BlendFactor::One, .destinationBlend = BlendFactor::Zero});
                } else {
                    texture->readPixels();
                }
            };
            {
                const bench::RefusedAllocations refused(bandBytes);
                EXPECT_THROW(use(), std::bad_alloc);
            }
            EXPECT_TRUE(texture->readPixels() == image);
            EXPECT_TRUE(texture->opaqueTexels().all());
            texture->dispose();
        }
    }
}

/// A PNG whose compressed rows are damaged, with every chunk's checksum made to match again.
Bytes damagedRowsWithSoundChecksums(const Image& image) {
    // Past the stream's own header.
    return withChunkChanged(image.encodePng(), "IDAT", 0,
                            [](std::span<std::uint8_t> data) { std::fill_n(data.begin() + 2, data.size() / 2, 0x5A); });
}

TEST_F(Graphics, AWholePngIsDecodedWhenFirstDrawnAndOneDamagedInsideItsChecksumsIsLoggedThenAndShowsNothing) {
    const Installed<RecordingConsole> log;
    const Image image(4, 4, GREEN);
    EXPECT_TRUE(ImageReader::isWholePng(image.encodePng()));
    const Ref<Texture> waiting = device.decodeTexture(image.encodePng());
    EXPECT_FALSE(waiting->opaqueTexels().all()) << "nothing is known of its texels before it is decoded";
    cover({.texture = waiting, .sourceBlend = BlendFactor::One, .destinationBlend = BlendFactor::Zero});
    expectNear(device.readScreen().at(4, 4), GREEN);
    EXPECT_TRUE(waiting->opaqueTexels().all());

    const Bytes damaged = damagedRowsWithSoundChecksums(image);
    ASSERT_TRUE(ImageReader::isWholePng(damaged));
    const Ref<Texture> broken = device.decodeTexture(damaged);
    broken->setLabel("ui/badge.png");
    EXPECT_EQ(std::pair(broken->width(), broken->height()), std::pair(4, 4));
    device.clear({0, 0, 1, 1});
    EXPECT_NO_THROW(cover({.texture = broken}));
    cover({.texture = broken});
    expectNear(device.readScreen().at(4, 4), BLUE);
    EXPECT_EQ(broken->readPixels(), Image(4, 4));
    EXPECT_EQ(broken->alphaAt(1, 1), 0);
    ASSERT_EQ(log.lines.size(), 1U) << "refused once, logged once";
    EXPECT_EQ(log.severities[0], Severity::Error);
    EXPECT_THAT(log.lines[0], testing::HasSubstr("\"ui/badge.png\""));

    // Read before it is ever drawn, one without a name is named by its size.
    EXPECT_EQ(device.decodeTexture(damaged)->alphaAt(0, 0), 0);
    ASSERT_EQ(log.lines.size(), 2U);
    EXPECT_THAT(log.lines[1], testing::HasSubstr("4x4"));
}

TEST_F(Graphics, AlphaIsReadFromTheTopAndFollowsNewPixels) {
    Image image(1, 2, {0, 0, 0, 10});
    image.at(0, 1).alpha = 200;
    const Ref<Texture> texture = device.createTexture(image);
    EXPECT_EQ(texture->alphaAt(0, 0), 10);
    EXPECT_EQ(texture->alphaAt(-5, 99), 200);

    texture->setPixels(Image(1, 2, WHITE));
    EXPECT_EQ(texture->alphaAt(0, 0), 255);
    EXPECT_THROW(texture->setPixels(Image(2, 2)), HostError);

    texture->dispose();
    EXPECT_EQ(texture->alphaAt(0, 0), 0);
    device.clear({0, 0, 1, 1});
    cover({.texture = texture});
    EXPECT_EQ(device.readScreen().at(0, 0), BLUE);
}

/// Frames that change a little at a time, each in another way, drawn whole and on a kept picture.
class KeptPicture : public testing::Test {
protected:
    static constexpr int WIDTH = 96;
    static constexpr int HEIGHT = 64;
    static constexpr int FRAMES = 8;

    /// Draws frame `index` and gives what it showed, and whether the device said it showed something new.
    std::pair<Image, bool> frame(int index) {
        device.beginFrame();
        device.setProjection(topLeftProjection(WIDTH, HEIGHT));
        device.clear({0.1f, 0.2f, 0.3f, 1});
        // Changing, and half under the ground drawn next, which is opaque and so drawn without blending while the
        // savings are on.
        square(0, 8, 48, {}, {0.9f, 0.1f * static_cast<float>(std::min(index, 5)), 0.4f, 0.6f});
        square(0, 32, 96, {.texture = ground}, {0.5f, 0.9f, 0.7f, 1});
        // Still, then moving a pixel and a half a frame, in the same draw.
        square(10.5f, 10.5f, 20, {.texture = picture}, {1, 1, 1, 0.7f});
        square(30 + 1.5f * static_cast<float>(std::min(index, 5)), 20, 16, {.texture = picture}, {1, 0.5f, 0.5f, 0.6f});
        if (index == 3) {
            picture->setPixels(Image(2, 2, {90, 200, 30, 180}));
        }
        // A render target drawn into in some frames, and shown in all.
        if (index % 3 == 0) {
            device.setRenderTarget(target);
            device.clear({static_cast<float>(index) / FRAMES, 0, 0.5f, 1});
            device.setRenderTarget(nullptr);
            device.setProjection(topLeftProjection(WIDTH, HEIGHT));
        }
        square(70, 40, 12, {.texture = target, .sourceBlend = BlendFactor::One, .destinationBlend = BlendFactor::One},
               {1, 1, 1, 1});
        // One picture drawn sharp, then smooth, in the same frame: each draw keeps the filter that it was made with.
        checker->setFilter(TextureFilter::Point);
        square(56, 2, 16, {.texture = checker}, {1, 1, 1, 1});
        checker->setFilter(TextureFilter::Bilinear);
        square(76, 2, 16, {.texture = checker}, {1, 1, 1, 1});
        // Shown from the fourth frame on, inside a viewport.
        if (index >= 4) {
            device.setViewport({40, 0, 40, 32});
            device.setProjection(topLeftProjection(40, 32));
            square(5, 5, 10, {}, {0.9f, 0.8f, 0.1f, 0.5f});
            device.setViewport({0, 0, WIDTH, HEIGHT});
        }
        const bool shown = device.endFrame();
        return {device.readScreen(), shown};
    }

    /// A frame that stays as it was, but for what a test changes in it.
    void still() {
        device.beginFrame();
        device.setProjection(topLeftProjection(WIDTH, HEIGHT));
        device.clear({0.1f, 0.2f, 0.3f, 1});
        if (drawIntoTarget) {
            device.setRenderTarget(target);
            device.clear({0, 0, 0.5f, 1});
            device.setRenderTarget(nullptr);
            device.setProjection(topLeftProjection(WIDTH, HEIGHT));
        }
        square(10 + shift, 10, 20, {.texture = stillPicture}, {1, 1, 1, 0.7f});
        square(70, 40, 12, {.texture = target, .sourceBlend = BlendFactor::One, .destinationBlend = BlendFactor::One},
               {1, 1, 1, 1});
        device.endFrame();
    }

    /// A red picture that may rest while undrawn, kept as its file, shown in a still frame with every saving on; in
    /// bands, decoded on the workers too, or not.
    Ref<Texture> shownRestingPicture(bool inBands = true) {
        Savings::current() = Savings();
        device.setKeepsPicture(true);
        const Image red(2, 2, RED);
        const Ref<Texture> resting = device.decodeTexture(inBands ? red.encodePng() : pngOf(red, false));
        resting->mayRestWhileUndrawn();
        stillPicture = resting;
        still();
        return resting;
    }

    /// Still frames without `resting` until it has rested, its pixels given back.
    void leaveUndrawnUntilItRests(const Ref<Texture>& resting) {
        stillPicture = picture;
        still();
        still();
        ASSERT_FALSE(cast<GlTexture>(resting)->holdsPicture());
    }

    void square(float x, float y, float side, const Material& material, Color tint) {
        const std::array<Vertex, 4> corners = {{{x, y, 0, 1, tint},
                                                {x + side, y, 1, 1, tint},
                                                {x, y + side, 0, 0, tint},
                                                {x + side, y + side, 1, 0, tint}}};
        device.draw(material, corners, std::array<std::uint32_t, 6>{0, 1, 2, 1, 2, 3});
    }

    OffscreenGraphics screen{WIDTH, HEIGHT};
    GlDevice& device = screen.graphics;
    Ref<Texture> picture = device.createTexture(Image(2, 2, {250, 120, 60, 255}));
    Ref<Texture> target = device.createRenderTarget(4, 4);
    Ref<Texture> ground = device.createTexture(Image(2, 2, {120, 200, 90, 255}));
    float shift = 0;
    bool drawIntoTarget = false;
    Ref<Texture> stillPicture = picture;
    Ref<Texture> checker = [this] {
        Image image(2, 2, {240, 240, 240, 255});
        image.at(0, 0) = image.at(1, 1) = {30, 60, 200, 255};
        return device.createTexture(image);
    }();
};

TEST_F(KeptPicture, ShowsEveryFrameAsDrawingItWholeWithoutSavingsDoesAndSaysWhenNothingChanged) {
    std::vector<Image> whole;
    Savings::current() = Savings::none();
    for (int index = 0; index < FRAMES; ++index) {
        whole.push_back(frame(index).first);
    }
    // So the window is given only what changed, or is the kept picture itself.
    ASSERT_TRUE(screen.window.keepsWhatItShows());
    for (const bool inWindow : {false, true}) {
        SCOPED_TRACE(inWindow ? "kept in the window" : "kept apart");
        Savings::current() = Savings();
        Savings::current().drawInKeptWindow = inWindow;
        picture->setPixels(Image(2, 2, {250, 120, 60, 255}));
        device.setKeepsPicture(true);
        for (int index = 0; index < FRAMES; ++index) {
            SCOPED_TRACE(index);
            const auto [shown, changed] = frame(index);
            EXPECT_TRUE(shown == whole[index]);
            EXPECT_TRUE(device.readWindow() == shown);
            EXPECT_TRUE(device.readScreenDrawnWhole() == shown);
            // From the sixth frame on, nothing moves and nothing is drawn into the target but in the seventh.
            EXPECT_EQ(changed, index <= 6) << index;
        }
        device.setKeepsPicture(false);
        device.beginFrame();
        device.endFrame();
    }

    // Turned off, the device draws straight into the window again.
    Savings::current() = Savings::none();
    EXPECT_TRUE(frame(FRAMES - 1).first == whole.back());
    EXPECT_TRUE(device.readScreenDrawnWhole() == whole.back());
    Savings::current() = Savings();
}

TEST_F(KeptPicture, AFrameDrawsAsTheOneLastDrawnWholeOnlyWhileEveryDrawAndItsTextureIsAsItWas) {
    // Anything that could change a pixel of the frame drawn whole makes it draw again: a corner a little over, a
    // texture's new pixels, even the same ones, a render target drawn into, a texture sampled otherwise, or another
    // texture with the same pixels.
    const Ref<Texture> twin = device.createTexture(Image(2, 2, {250, 120, 60, 255}));
    const struct {
        const char* name;
        std::function<void()> change;
        bool same;
    } cases[] = {
        {"nothing", [] {}, true},
        {"a corner", [&] { shift = 1.0f / 1024; }, false},
        {"the same pixels given again", [&] { picture->setPixels(Image(2, 2, {250, 120, 60, 255})); }, false},
        {"the render target", [&] { drawIntoTarget = true; }, false},
        {"the filter", [&] { picture->setFilter(TextureFilter::Point); }, false},
        {"a twin texture", [&] { stillPicture = twin; }, false},
    };
    for (const bool inWindow : {false, true}) {
        Savings::current() = Savings();
        Savings::current().drawInKeptWindow = inWindow;
        device.setKeepsPicture(true);
        for (const auto& each : cases) {
            SCOPED_TRACE(fmt::format("{}, {}", each.name, inWindow ? "kept in the window" : "kept apart"));
            still();
            const Image whole = device.readScreenDrawnWhole();
            each.change();
            still();
            EXPECT_EQ(device.drawsAsLastDrawnWhole(), each.same);
            if (each.same) {
                EXPECT_TRUE(device.readScreenDrawnWhole() == whole);
            }
            shift = 0;
            drawIntoTarget = false;
            stillPicture = picture;
            picture->setFilter(TextureFilter::Bilinear);
        }
        // A frame that drew straight on, as a texture that it showed changed within it, was not kept to compare.
        still();
        device.readScreenDrawnWhole();
        device.beginFrame();
        square(10, 10, 20, {.texture = picture}, {1, 1, 1, 0.7f});
        picture->setPixels(Image(2, 2, {250, 120, 60, 255}));
        device.endFrame();
        EXPECT_FALSE(device.drawsAsLastDrawnWhole());
        device.setKeepsPicture(false);
        device.beginFrame();
        device.endFrame();
    }
}

// A texture that a draw on the screen shows, changed in the same frame, makes the draws so far at once, and the rest of
// the frame as they come. Memory that runs out as that frame's record is finished leaves those draws unmade, and what
// comes after them drawn over the picture of the frame before: the next frame, the same as that one, must draw it
// whole.
TEST_F(KeptPicture, AFrameWhoseWaitingDrawsRunOutOfMemoryLeavesTheNextToDrawWhole) {
    Savings::current() = Savings();
    device.setKeepsPicture(true);
    const AroundAFailedFrame frames = drawAroundAFrameWhoseWaitingDrawsRunOutOfMemory(device, target, WIDTH, HEIGHT);
    // The translucent square, and one of the draws of the frame that failed.
    expectNear(frames.after.at(28, 16), frames.before.at(28, 16));
    expectNear(frames.after.at(0, 30), frames.before.at(0, 30));
}

// A target that cannot be selected so leaves the screen selected and bound, also after a call that binds again what is
// selected, as reading the screen does.
TEST_F(KeptPicture, ATargetThatCannotBeSelectedLeavesTheOneBeforeSelected) {
    Savings::current() = Savings();
    device.setKeepsPicture(true);
    device.beginFrame();
    device.setProjection(topLeftProjection(WIDTH, HEIGHT));
    square(70, 40, 12, {.texture = target}, {1, 1, 1, 1});
    expectSelectingRunsOutOfMemory(device, target);
    device.readScreen();
    square(0, 0, 96, {}, {0.9f, 0.8f, 0.1f, 1});
    device.endFrame();
    expectNear(device.readScreen().at(2, 2), {230, 204, 26, 255});
}

TEST_F(KeptPicture, AWindowGrownPastItsSurfaceStillShowsEveryFrameWhole) {
    Savings::current() = Savings();
    device.setKeepsPicture(true);
    ASSERT_TRUE(screen.window.keepsWhatItShows());
    // Without a display, the surface keeps the size the window opened at.
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 2 * WIDTH, 2 * HEIGHT);
    Input input;
    FrameLoop loop;
    screen.window.pumpEvents(input, loop);
    ASSERT_EQ(std::pair(screen.window.width(), screen.window.height()), std::pair(2 * WIDTH, 2 * HEIGHT));
    EXPECT_FALSE(screen.window.keepsWhatItShows());
    // The first frame is drawn whole, the next ones only where the square in the top right quarter changed.
    for (const Pixel color : {RED, GREEN, RED}) {
        SCOPED_TRACE(static_cast<int>(color.green));
        device.beginFrame();
        device.setProjection(topLeftProjection(2 * WIDTH, 2 * HEIGHT));
        device.clear({0, 0, 1, 1});
        const auto tint = [](std::uint8_t channel) { return static_cast<float>(channel) / 255; };
        square(WIDTH, 0, WIDTH, {}, {tint(color.red), tint(color.green), tint(color.blue), 1});
        device.endFrame();
        const Image shown = device.readScreen();
        ASSERT_EQ(std::pair(shown.width(), shown.height()), std::pair(2 * WIDTH, 2 * HEIGHT));
        expectNear(shown.at(3 * WIDTH / 2, HEIGHT / 2), color);
        for (const auto& [x, y] : {std::pair(WIDTH / 2, HEIGHT / 2), std::pair(WIDTH / 2, 3 * HEIGHT / 2),
                                   std::pair(3 * WIDTH / 2, 3 * HEIGHT / 2)}) {
            expectNear(shown.at(x, y), BLUE);
        }
        EXPECT_TRUE(device.readScreenDrawnWhole() == shown);
    }
}

} // namespace

TEST_F(KeptPicture, ADrawCutToThePiecesThatReachABoxIsShadedThereAsTheWholeDraw) {
    // The renderer on the processor shades a draw of a few upright rectangles otherwise than a larger draw, here a
    // step apart in some pixels of the wide piece, a magnified strip of a large picture, like a sky. The box around
    // the moving square reaches the wide piece and a few of the many small ones.
    constexpr int SIDE_TEXELS = 256;
    Image picture(SIDE_TEXELS, SIDE_TEXELS);
    for (int y = 0; y < SIDE_TEXELS; ++y) {
        for (int x = 0; x < SIDE_TEXELS; ++x) {
            picture.at(x, y) = {
                static_cast<std::uint8_t>(37 * x + 11 * y), static_cast<std::uint8_t>(200 + 5 * x - 21 * y),
                static_cast<std::uint8_t>(90 + 11 * (x + y)), static_cast<std::uint8_t>(150 + 13 * y % 100)};
        }
    }
    const Ref<Texture> atlas = device.createTexture(picture);
    Savings::current() = Savings();
    device.setKeepsPicture(true);
    constexpr int PIECES = 60;
    std::vector<Vertex> corners;
    std::vector<std::uint32_t> indices;
    const auto piece = [&](const Rect& placed, const Rect& read) {
        const auto first = static_cast<std::uint32_t>(corners.size());
        const float right = placed.x + placed.width;
        const float bottom = placed.y + placed.height;
        corners.insert(corners.end(), {{placed.x, placed.y, read.x, read.y},
                                       {placed.x, bottom, read.x, read.y + read.height},
                                       {right, bottom, read.x + read.width, read.y + read.height},
                                       {right, placed.y, read.x + read.width, read.y}});
        indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    };
    piece({-0.563f, -0.995f, 97.5f, 40.3f}, {0.53936f, 0.72742f, 0.01431f, 0.27205f});
    for (int index = 1; index < PIECES; ++index) {
        piece(
            {1.3f + 11.7f * static_cast<float>(index % 8), 22.6f + 13.4f * static_cast<float>(index / 8), 10.6f, 11.3f},
            {0.07f * static_cast<float>(index % 5), 0.1f, 0.61f, 0.73f});
    }
    for (int index = 0; index < 4; ++index) {
        SCOPED_TRACE(index);
        device.beginFrame();
        device.setProjection(topLeftProjection(WIDTH, HEIGHT));
        device.clear({0.1f, 0.2f, 0.3f, 1});
        device.draw({.texture = atlas}, corners, indices);
        square(60 + 7 * static_cast<float>(index), 5, 20, {}, {0.9f, 0.8f, 0.1f, 0.5f});
        device.endFrame();
        const Image shown = device.readScreen();
        EXPECT_TRUE(device.readScreenDrawnWhole() == shown);
    }
    atlas->dispose();
}

TEST_F(KeptPicture, APictureThatMayRestGivesItsPictureBackAfterTwoFramesWithoutItAndIsDecodedAgainWhenShownOrRead) {
    // The desktop keeps its picture; the benchmark's and the scripts' screens draw straight.
    for (const bool keeps : {false, true}) {
        SCOPED_TRACE(keeps ? "keeping the picture" : "drawing straight");
        device.setKeepsPicture(keeps);
        const auto decoded = [this](Pixel color) {
            return cast<GlTexture>(device.decodeTexture(Image(2, 2, color).encodePng()));
        };
        const Ref<GlTexture> resting = decoded(RED);
        const Ref<GlTexture> staying = decoded(GREEN);
        resting->mayRestWhileUndrawn();
        ground->mayRestWhileUndrawn();
        const auto show = [this](const std::vector<Ref<Texture>>& pictures) {
            device.beginFrame();
            device.setProjection(topLeftProjection(WIDTH, HEIGHT));
            device.clear({0, 0, 0, 1});
            float x = 0;
            for (const Ref<Texture>& texture : pictures) {
                square(x, 0, 16, {.texture = texture}, {1, 1, 1, 1});
                x += 32;
            }
            device.endFrame();
            return device.readScreen();
        };
        expectNear(show({resting, staying, ground}).at(8, 8), RED);
        EXPECT_FALSE(cast<GlTexture>(ground)->mayRest()) << "a picture not given as a file has nothing to decode";
        show({staying});
        EXPECT_TRUE(resting->holdsPicture()) << "one frame without it";
        show({staying});
        EXPECT_FALSE(resting->holdsPicture());
        EXPECT_TRUE(staying->holdsPicture()) << "not allowed to rest";
        EXPECT_TRUE(resting->opaqueTexels().all()) << "what is known of its texels stays";
        show({ground});
        EXPECT_TRUE(staying->holdsPicture());

        const Image screen = show({staying, resting});
        expectNear(screen.at(8, 8), GREEN);
        expectNear(screen.at(40, 8), RED);
        show({});
        show({});
        ASSERT_FALSE(resting->holdsPicture());
        EXPECT_EQ(resting->readPixels(), Image(2, 2, RED)) << "read while resting";

        // New pixels have no file to come back from.
        resting->setPixels(Image(2, 2, BLUE));
        EXPECT_FALSE(resting->mayRest());
        show({});
        show({});
        show({});
        EXPECT_TRUE(resting->holdsPicture());
        expectNear(show({resting}).at(8, 8), BLUE);
        resting->dispose();
        staying->dispose();
    }
}

TEST_F(KeptPicture, APictureThatCannotBeDecodedAgainAfterRestingComesBackClearAsAChangeOfWhatItShows) {
    // Decoded again outside a frame, or by the draw of the frame that shows it again, after that draw was made.
    for (const bool read : {true, false}) {
        SCOPED_TRACE(read ? "read" : "drawn");
        const Installed<RecordingConsole> log;
        const Ref<Texture> resting = shownRestingPicture();
        device.readScreenDrawnWhole();
        ASSERT_EQ(resting->alphaAt(0, 0), 255);
        ASSERT_NO_FATAL_FAILURE(leaveUndrawnUntilItRests(resting));

        // Its file was decoded before, so only a reader that finds it damaged makes the next decode refuse it.
        const std::uint64_t revision = resting->revision();
        stillPicture = resting;
        {
            const PngReadersMade damaged(PngReaders::FINDING_EVERY_FILE_DAMAGED);
            if (read) {
                EXPECT_EQ(resting->readPixels(), Image(2, 2));
            }
            still();
        }
        EXPECT_GT(resting->revision(), revision);
        EXPECT_EQ(resting->alphaAt(0, 0), 0) << "what a touch finds of it is what it shows";
        EXPECT_EQ(log.lines.size(), 1U);
        EXPECT_FALSE(device.drawsAsLastDrawnWhole()) << "the frame drawn whole before showed the picture red";
        device.setKeepsPicture(false);
        resting->dispose();
    }
}

TEST_F(KeptPicture, APictureWhoseDecodingAgainRunsOutOfMemoryWaitsForTheNextTryAndShowsAsBefore) {
    // Room for no reader at all, or for the reader and its record of the picture but not for the inflater's state,
    // so that memory runs out partway through the file.
    constexpr std::size_t PARTWAY_REFUSED_FROM = 4096;
    // Decoded again outside a frame, or by the draw of the frame that shows it again, after that draw was made.
    for (const bool partway : {false, true}) {
        for (const bool read : {true, false}) {
            SCOPED_TRACE(read ? "read" : "drawn");
            SCOPED_TRACE(partway ? "partway through the file" : "before the reader");
            const Installed<RecordingConsole> log;
            // Only the plain reader reads on this thread alone, which is the one refused.
            const Ref<Texture> resting = shownRestingPicture(!partway);
            const Pixel shown = device.readScreen().at(20, 20);
            ASSERT_NO_FATAL_FAILURE(leaveUndrawnUntilItRests(resting));

            // Its file was decoded before, so only memory running out makes the next decode fail.
            const std::uint64_t revision = resting->revision();
            stillPicture = resting;
            {
                const PngReadersMade refused(partway ? PngReaders::AS_LIBPNG_DOES : PngReaders::REFUSED);
                const std::optional<bench::RefusedAllocations> shortOfMemory =
                    partway ? std::optional<bench::RefusedAllocations>(std::in_place, PARTWAY_REFUSED_FROM)
                            : std::nullopt;
                if (read) {
                    EXPECT_THROW(resting->readPixels(), std::bad_alloc);
                } else {
                    EXPECT_THROW(still(), std::bad_alloc);
                }
            }
            EXPECT_FALSE(cast<GlTexture>(resting)->holdsPicture()) << "its file waits for the next try";
            still();
            const Image screen = device.readScreen();
            expectNear(screen.at(20, 20), shown);
            EXPECT_TRUE(device.readScreenDrawnWhole() == screen);
            EXPECT_EQ(resting->revision(), revision) << "it shows what it showed before";
            EXPECT_EQ(resting->readPixels(), Image(2, 2, RED));
            EXPECT_TRUE(log.lines.empty()) << "nothing was refused";
            device.setKeepsPicture(false);
            resting->dispose();
        }
    }
}

} // namespace duzeva::host
