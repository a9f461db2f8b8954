#include "host/processor/ProcessorDevice.h"
#include "AllocationHook.h"
#include "host/BandedPng.h"
#include "host/Savings.h"
#include "host/WorkerThreads.h"
#include "host/processor/FlatInsides.h"
#include "host/processor/ProcessorTexture.h"
#include "host/testing/OffscreenGraphics.h"
#include "host/testing/RecordingConsole.h"
#include "support/host/PngChunks.h"
#include "support/host/RefusedSelection.h"
#include "support/host/Triangles.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <optional>
#include <random>

namespace duzeva::host {
namespace {

constexpr int WIDTH = 64;
constexpr int HEIGHT = 48;
/// As the devices' pictures are compared: a pixel differs when a channel is more than this far off.
constexpr int CHANNEL_TOLERANCE = 8;

constexpr std::array<std::uint32_t, 6> QUAD = {0, 1, 2, 1, 2, 3};

/// How far two pictures of the same size are apart.
struct Difference {
    int differing = 0;
    int most = 0;
    std::string first;
};

Difference differenceOf(const Image& expected, const Image& actual) {
    Difference difference;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const Pixel a = expected.at(x, y);
            const Pixel b = actual.at(x, y);
            const int most = std::max({std::abs(a.red - b.red), std::abs(a.green - b.green), std::abs(a.blue - b.blue),
                                       std::abs(a.alpha - b.alpha)});
            difference.most = std::max(difference.most, most);
            if (most > CHANNEL_TOLERANCE) {
                if (difference.differing++ == 0) {
                    difference.first = fmt::format("({}, {}): {},{},{},{} against {},{},{},{}", x, y, a.red, a.green,
                                                   a.blue, a.alpha, b.red, b.green, b.blue, b.alpha);
                }
            }
        }
    }
    return difference;
}

/// x / 255, rounded as the processor's renderer rounds it, for x up to 255 * 255.
int divide255(int x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

/// An upright quad from (x, y) to (x + width, y + height), textured whole from the picture's top left.
std::array<Vertex, 4> quad(float x, float y, float width, float height, Color tint = {1, 1, 1, 1}, float repeats = 1) {
    return {{{x, y, 0, repeats, tint},
             {x + width, y, repeats, repeats, tint},
             {x, y + height, 0, 0, tint},
             {x + width, y + height, repeats, 0, tint}}};
}

/// A quad turned or stretched to have its corners at `places`, in the order of `quad`'s, textured whole as it is.
std::array<Vertex, 4> quadAt(const std::array<std::array<float, 2>, 4>& places, Color tint = {1, 1, 1, 1}) {
    std::array<Vertex, 4> corners = quad(0, 0, 0, 0, tint);
    for (std::size_t i = 0; i < 4; ++i) {
        corners[i].x = places[i][0];
        corners[i].y = places[i][1];
    }
    return corners;
}

/// Adds a quad's corners to a batch of them, with the indices of its two triangles.
void addQuad(std::vector<Vertex>& corners, std::vector<std::uint32_t>& indices, const std::array<Vertex, 4>& piece) {
    for (const std::uint32_t corner : QUAD) {
        indices.push_back(static_cast<std::uint32_t>(corners.size()) + corner);
    }
    corners.insert(corners.end(), piece.begin(), piece.end());
}

void drawQuad(GraphicsDevice& device, const Material& material, const std::array<Vertex, 4>& corners) {
    device.draw(material, corners, QUAD);
}

/// Texels of many values and alphas, none of them alike.
Image varied(int width, int height) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.at(x, y) = {static_cast<std::uint8_t>(40 + x * 197 % 216),
                              static_cast<std::uint8_t>(255 - y * 29 % 256),
                              static_cast<std::uint8_t>((x * 31 + y * 57) % 256),
                              static_cast<std::uint8_t>((x + y) % 3 == 0 ? 255 : 60 + (x * 41 + y * 13) % 190)};
        }
    }
    return image;
}

/// Draws the same scene through the GL device and the processor's, and compares what each shows.
class ProcessorDeviceParity : public testing::Test {
protected:
    using Scene = std::function<void(GraphicsDevice&)>;

    Image drawOn(GraphicsDevice& device, const Scene& scene) {
        device.beginFrame();
        device.setProjection(topLeftProjection(WIDTH, HEIGHT));
        scene(device);
        device.endFrame();
        return device.readScreen();
    }

    /// At most this share of pixels differ, by the tolerance.
    void expectAlike(const Scene& scene, double share = 0.005) {
        const Image expected = drawOn(screen.graphics, scene);
        for (const PixelOrder order : {PixelOrder::Rgba, PixelOrder::Bgra}) {
            ProcessorDevice processor(WIDTH, HEIGHT, order);
            const Difference difference = differenceOf(expected, drawOn(processor, scene));
            EXPECT_LE(difference.differing, static_cast<int>(share * WIDTH * HEIGHT))
                << difference.first << (order == PixelOrder::Rgba ? " in RGBA" : " in BGRA");
        }
    }

    OffscreenGraphics screen{WIDTH, HEIGHT};
};

TEST_F(ProcessorDeviceParity, BlendsByEveryPairOfFactorsOnTheScreenAndInATarget) {
    constexpr int FACTORS = 11;
    for (int source = 0; source < FACTORS; ++source) {
        for (int destination = 0; destination < FACTORS; ++destination) {
            SCOPED_TRACE(fmt::format("{} over {}", source, destination));
            const auto blend = [&](GraphicsDevice& device) {
                const Ref<Texture> below = device.createTexture(varied(5, 4));
                const Ref<Texture> above = device.createTexture(varied(7, 3));
                const Material material{.texture = above,
                                        .sourceBlend = static_cast<BlendFactor>(source),
                                        .destinationBlend = static_cast<BlendFactor>(destination)};
                // Over it, a turned picture through a colour matrix, whose rows are shaded as they are blended.
                Material turned = material;
                turned.shader = Shader::ColorMatrix;
                turned.colorMatrix = {0.3f, 0.6f, 0.1f, 0, 0.1f, 0.2f, 0.9f, 0.1f, 0,    0,
                                      0.3f, 0.6f, 0.1f, 0, 0,    0,    0,    0,    0.8f, 0.1f};
                const Color turnedTint = {0.9f, 0.7f, 1, 0.8f};
                // A target whose alpha varies, so that the destination's alpha tells.
                const Ref<Texture> target = device.createRenderTarget(32, 24);
                device.setRenderTarget(target);
                device.setProjection(topLeftProjection(32, 24));
                device.clear({0.1f, 0.5f, 0.9f, 0.3f});
                drawQuad(device,
                         {.texture = below, .sourceBlend = BlendFactor::One, .destinationBlend = BlendFactor::Zero},
                         quad(0, 0, 16, 24));
                drawQuad(device, material, quad(0, 0, 32, 24, {0.9f, 0.7f, 1, 0.8f}));
                drawQuad(device, turned, quadAt({{{7, 1}, {29, 6}, {3, 19}, {25, 23}}}, turnedTint));
                device.setRenderTarget(nullptr);
                device.setProjection(topLeftProjection(WIDTH, HEIGHT));
                device.clear({0.6f, 0.3f, 0.2f, 1});
                drawQuad(device, {.texture = below}, quad(0, 0, 64, 24));
                drawQuad(device, material, quad(0, 0, 64, 24, {1, 0.8f, 0.6f, 0.7f}));
                drawQuad(device, turned, quadAt({{{20, 1}, {58, 9}, {13, 15}, {51, 23}}}, turnedTint));
                drawQuad(device,
                         {.texture = target, .sourceBlend = BlendFactor::One, .destinationBlend = BlendFactor::Zero},
                         quad(0, 24, 32, 24));
                target->setFilter(TextureFilter::Point);
                drawQuad(device, {.texture = target}, quad(32, 24, 32, 24));
            };
            expectAlike(blend, 0);
        }
    }
}

TEST_F(ProcessorDeviceParity, ShadesThroughEitherShaderUnderTints) {
    using Rows = std::array<float, 20>;
    const Rows mixing = {0, 1, 0, 0, 0, 0, 0, 0.5f, 0, 0.2f, 2, 0, 0, 0, -0.1f, 0.3f, 0, 0, 0.6f, 0.1f};
    const Rows pulse = {0.8f, 0, 0, 0, 0, 0, 0.8f, 0, 0, 0, 0, 0, 0.15f, 0, 0, 0, 0, 0, 1, 0};
    for (const bool asTint : {false, true}) {
        SCOPED_TRACE(asTint ? "a tint in place of a plain matrix" : "every matrix as it is");
        Savings::current().colorMatrixAsTint = asTint;
        expectAlike([&](GraphicsDevice& device) {
            const Ref<Texture> picture = device.createTexture(varied(6, 5));
            device.clear({0.2f, 0.3f, 0.4f, 1});
            drawQuad(device, {.texture = picture}, quad(0, 0, 20, 20, {0.5f, 1, 0.25f, 0.9f}));
            drawQuad(device, {}, quad(20, 0, 20, 20, {0.9f, 0.1f, 0.5f, 0.5f}));
            drawQuad(device, {.shader = Shader::ColorMatrix, .texture = picture, .colorMatrix = mixing},
                     quad(40, 0, 24, 20, {1, 0.8f, 1, 0.7f}));
            drawQuad(device, {.shader = Shader::ColorMatrix, .texture = picture, .colorMatrix = pulse},
                     quad(0, 24, 32, 24, {1, 1, 1, 1}));
            drawQuad(device, {.shader = Shader::ColorMatrix, .texture = picture, .colorMatrix = pulse},
                     quad(32, 24, 32, 24, {0.7f, 0.9f, 1, 0.6f}));
            // With no picture, the matrix takes opaque white.
            drawQuad(device, {.shader = Shader::ColorMatrix, .colorMatrix = mixing},
                     quad(0, 20, 64, 4, {1, 0.8f, 1, 0.7f}));
        });
    }
    Savings::current() = Savings();
}

// GL multiplies the picture by the vertex colour as it stands, and clamps the product: a tint above one brightens.
TEST_F(ProcessorDeviceParity, ShadesATintAboveOneAsThePictureTimesItThenClamped) {
    expectAlike([](GraphicsDevice& device) {
        const Ref<Texture> picture = device.createTexture(varied(6, 5));
        device.clear({0.2f, 0.3f, 0.4f, 1});
        drawQuad(device, {.texture = picture}, quad(0, 0, 30, 22, {1.6f, 1, 2, 1}));
        drawQuad(device, {.texture = picture, .sourceBlend = BlendFactor::One, .destinationBlend = BlendFactor::Zero},
                 quad(34, 0, 30, 22, {1.3f, 0.6f, 1, 1.5f}));
        drawQuad(device, {.texture = picture},
                 quadAt({{{3, 25}, {29, 27}, {1, 46}, {27, 47}}}, {2.5f, 1.2f, 0.8f, 1.4f}));
        // A colour that steps from a tint below one to one above it across a triangle.
        const std::array<Vertex, 3> corners = {
            {{34, 25, 0, 1, {0.5f, 1, 1, 1}}, {63, 26, 1, 1, {3, 1.5f, 1, 0.8f}}, {40, 47, 0, 0, {1, 2, 0.2f, 1.6f}}}};
        device.draw({.texture = picture}, corners, std::array<std::uint32_t, 3>{0, 1, 2});
    });
}

TEST_F(ProcessorDeviceParity, SamplesAsTheTextureSaysAtEveryScaleAndBeyondItsEdges) {
    for (const TextureFilter filter : {TextureFilter::Point, TextureFilter::Bilinear}) {
        for (const TextureWrap wrap : {TextureWrap::Clamp, TextureWrap::Repeat}) {
            SCOPED_TRACE(fmt::format("{} {}", filter == TextureFilter::Point ? "point" : "bilinear",
                                     wrap == TextureWrap::Clamp ? "clamped" : "repeated"));
            expectAlike([&](GraphicsDevice& device) {
                const Ref<Texture> picture = device.createTexture(varied(5, 3));
                picture->setFilter(filter);
                picture->setWrap(wrap);
                device.clear({0, 0, 0, 1});
                // Unscaled on whole pixels and between them, shrunk, stretched, and read past its edges.
                drawQuad(device, {.texture = picture}, quad(1, 1, 5, 3));
                drawQuad(device, {.texture = picture}, quad(8.5f, 1.25f, 5, 3));
                drawQuad(device, {.texture = picture}, quad(16, 1, 3.3f, 2.1f));
                drawQuad(device, {.texture = picture}, quad(22, 1, 41, 19));
                drawQuad(device, {.texture = picture}, quad(0.4f, 22, 30, 25, {1, 1, 1, 1}, 2.5f));
                const std::array<Vertex, 4> beyond = {{{32, 22, -0.7f, 1.6f, {1, 1, 1, 1}},
                                                       {63, 22, 1.3f, 1.6f, {1, 1, 1, 1}},
                                                       {32, 47, -0.7f, -0.4f, {1, 1, 1, 1}},
                                                       {63, 47, 1.3f, -0.4f, {1, 1, 1, 1}}}};
                drawQuad(device, {.texture = picture}, beyond);
                // Nearly unscaled, from inside a wider picture: each pixel reads the texel after the last one's,
                // by a weight that drifts from column to column.
                const Ref<Texture> wide = device.createTexture(varied(40, 3));
                std::array<Vertex, 4> inner = quad(0.5f, 40.5f, 32.25f, 3);
                for (Vertex& corner : inner) {
                    corner.u = corner.u == 0 ? 0.1f : 0.9f;
                }
                drawQuad(device, {.texture = wide}, inner);
            });
        }
    }
}

TEST_F(ProcessorDeviceParity, DrawsTheEdgesOfSpritesWithClearMarginsAsGlDoes) {
    // Clear but for a shape that reaches a different column in each row, with a clear row across it and colour
    // under its clear texels, drawn over a picture at several scales, turned over, and repeated.
    Image sprite = varied(9, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 9; ++x) {
            if (y == 3 || x < y / 2 || x > 4 + y / 2) {
                sprite.at(x, y).alpha = 0;
            }
        }
    }
    for (const TextureFilter filter : {TextureFilter::Point, TextureFilter::Bilinear}) {
        SCOPED_TRACE(filter == TextureFilter::Point ? "point" : "bilinear");
        expectAlike([&](GraphicsDevice& device) {
            const Ref<Texture> below = device.createTexture(varied(5, 5));
            const Ref<Texture> picture = device.createTexture(sprite);
            picture->setFilter(filter);
            drawQuad(device, {.texture = below, .sourceBlend = BlendFactor::One, .destinationBlend = BlendFactor::Zero},
                     quad(0, 0, WIDTH, HEIGHT));
            drawQuad(device, {.texture = picture}, quad(1, 1, 9, 8));
            // Scaled so that no pixel's centre falls on the edge between two texels, where either may be read.
            drawQuad(device, {.texture = picture}, quad(12.3f, 1.6f, 20.9f, 19));
            drawQuad(device, {.texture = picture}, quad(36.5f, 2, 6.1f, 5.3f, {1, 0.5f, 1, 0.8f}));
            drawQuad(device, {.texture = picture}, quad(62, 24, -20, 22));
            picture->setWrap(TextureWrap::Repeat);
            drawQuad(device, {.texture = picture}, quad(2, 24, 34, 22, {1, 1, 1, 1}, 1.7f));
        });
    }
}

TEST_F(ProcessorDeviceParity, ASpriteOfAnAtlasScaledAndCutByTheScreenReadsNoneOfItsNeighbours) {
    // A sprite of 3x4 texels amid texels of a colour far from all of its own, two deep on every side, and the same
    // sprite as a picture of its own. Read only between its outer texels, as an atlas's sprites are, at widths below
    // four pixels, odd and even, and cut by the screen's edges, each draw must show as the sprite alone does.
    Image atlas(9, 8, {255, 0, 255, 255});
    Image alone = varied(3, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 3; ++x) {
            alone.at(x, y).alpha = 255;
            atlas.at(x + 2, y + 2) = alone.at(x, y);
        }
    }
    // Sides of a whole number of pixels, the heights a multiple of four: no pixel's centre then falls on the edge
    // between two texels, where either may be read.
    constexpr std::array<std::array<float, 4>, 8> BOXES = {{{1, 1, 2, 4},
                                                            {5, 1, 3, 8},
                                                            {10, 1, 5, 12},
                                                            {17, 1, 9, 8},
                                                            {28, 1, 14, 4},
                                                            {-4, 20, 9, 8},
                                                            {58, 20, 13, 12},
                                                            {30, 44, 6, 8}}};
    for (const TextureFilter filter : {TextureFilter::Point, TextureFilter::Bilinear}) {
        SCOPED_TRACE(filter == TextureFilter::Point ? "point" : "bilinear");
        // Whole texels under point sampling; from the centres of the outer texels to each other's under bilinear.
        const float inset = filter == TextureFilter::Point ? 0 : 0.5f;
        const auto scene = [&](bool fromAtlas) {
            return [&, fromAtlas](GraphicsDevice& device) {
                const Ref<Texture> picture = device.createTexture(fromAtlas ? atlas : alone);
                picture->setFilter(filter);
                device.clear({0.1f, 0.3f, 0.2f, 1});
                for (const auto& [x, y, width, height] : BOXES) {
                    std::array<Vertex, 4> corners = quad(x, y, width, height);
                    for (Vertex& corner : corners) {
                        const float column = corner.u == 0 ? inset : 3 - inset;
                        const float row = corner.v == 0 ? inset : 4 - inset;
                        corner.u = fromAtlas ? (column + 2) / 9 : column / 3;
                        corner.v = fromAtlas ? (row + 2) / 8 : row / 4;
                    }
                    drawQuad(device, {.texture = picture}, corners);
                }
            };
        };
        ProcessorDevice fromAtlas(WIDTH, HEIGHT);
        ProcessorDevice fromItself(WIDTH, HEIGHT);
        const Difference difference = differenceOf(drawOn(fromItself, scene(false)), drawOn(fromAtlas, scene(true)));
        EXPECT_EQ(difference.differing, 0) << difference.first;
        expectAlike(scene(true));
    }
}

TEST_F(ProcessorDeviceParity, StretchesAPatchOfOneColourOfAPictureAsGlDoes) {
    // A patch of one colour amid others, stretched far: read only inside it, to its edges, and past them.
    Image image = varied(8, 8);
    for (int y = 2; y < 6; ++y) {
        for (int x = 2; x < 6; ++x) {
            image.at(x, y) = {200, 60, 90, 170};
        }
    }
    const auto patch = [](float x, float y, float side, float from, float to) {
        std::array<Vertex, 4> corners = quad(x, y, side, side);
        for (Vertex& corner : corners) {
            corner.u = corner.u == 0 ? from / 8 : to / 8;
            corner.v = corner.v == 0 ? 1 - to / 8 : 1 - from / 8;
        }
        return corners;
    };
    for (const TextureFilter filter : {TextureFilter::Point, TextureFilter::Bilinear}) {
        SCOPED_TRACE(filter == TextureFilter::Point ? "point" : "bilinear");
        expectAlike([&](GraphicsDevice& device) {
            const Ref<Texture> picture = device.createTexture(image);
            picture->setFilter(filter);
            device.clear({0.2f, 0.4f, 0.3f, 1});
            // Placed so that no pixel's centre falls on the edge between two texels, where either may be read.
            drawQuad(device, {.texture = picture}, patch(0.7f, 0.7f, 30, 2.5f, 5.5f));
            drawQuad(device,
                     {.texture = picture, .sourceBlend = BlendFactor::One, .destinationBlend = BlendFactor::Zero},
                     patch(33, 1, 30, 2.5f, 5.5f));
            drawQuad(device, {.texture = picture}, patch(1, 33, 14.6f, 2, 6));
            drawQuad(device, {.texture = picture}, patch(20, 32, 15.3f, 1.5f, 6.5f));
        });
    }
}

TEST_F(ProcessorDeviceParity, RenderTargetsAreDrawnIntoThenShownInsideViewportsAndClearsIgnoreTheViewport) {
    expectAlike([](GraphicsDevice& device) {
        const Ref<Texture> picture = device.createTexture(varied(4, 4));
        const Ref<Texture> target = device.createRenderTarget(20, 10);
        device.setRenderTarget(target);
        device.setProjection(topLeftProjection(20, 10));
        device.clear({0.3f, 0.6f, 0.1f, 0.5f});
        device.setViewport({2, 1, 12, 6});
        device.setProjection(topLeftProjection(12, 6));
        drawQuad(device, {.texture = picture}, quad(0, 0, 12, 6));
        device.setRenderTarget(nullptr);
        device.setProjection(topLeftProjection(WIDTH, HEIGHT));
        device.clear({0.9f, 0.9f, 0.8f, 1});
        // From the bottom left, and smaller than the screen: the projection fills it.
        device.setViewport({4, 6, 40, 30});
        drawQuad(device, {.texture = target}, quad(0, 0, 64, 48));
        device.clear({0.1f, 0.1f, 0.6f, 1});
        drawQuad(device, {.texture = target, .sourceBlend = BlendFactor::One, .destinationBlend = BlendFactor::Zero},
                 quad(8, 8, 20, 20));
        device.setViewport({0, 0, WIDTH, HEIGHT});
        drawQuad(device, {.texture = target}, quad(44, 4, 20, 10));
    });
}

// A target disposed of is still a render target: selected, it takes the clears and draws meant for it, which draw
// nothing, rather than leave them to the screen.
TEST_F(ProcessorDeviceParity, ATargetSelectedOnceDisposedOfDrawsNothingAnywhere) {
    constexpr Pixel BACKDROP{31, 58, 77, 255};
    const Scene scene = [&](GraphicsDevice& device) {
        device.clear({BACKDROP.red / 255.0F, BACKDROP.green / 255.0F, BACKDROP.blue / 255.0F, 1});
        const Ref<Texture> target = device.createRenderTarget(16, 16);
        target->dispose();
        device.setRenderTarget(target);
        device.setProjection(topLeftProjection(16, 16));
        device.clear({0, 1, 0, 1});
        drawQuad(device, {}, quad(0, 0, 16, 16, {1, 0, 0, 1}));
        device.setRenderTarget(nullptr);
        device.setProjection(topLeftProjection(WIDTH, HEIGHT));
    };
    ProcessorDevice processor(WIDTH, HEIGHT, PixelOrder::Rgba);
    for (GraphicsDevice* device : std::array<GraphicsDevice*, 2>{&screen.graphics, &processor}) {
        const Image shown = drawOn(*device, scene);
        for (const auto& [x, y] : {std::pair{0, 0}, {8, 8}, {WIDTH - 1, HEIGHT - 1}}) {
            EXPECT_EQ(shown.at(x, y), BACKDROP)
                << "at (" << x << ", " << y << ")" << (device == &processor ? " on the processor" : " on GL");
        }
    }
}

// A viewport's corner and size are rounded to ints: one billions of pixels off once wrapped round onto the screen, and
// the sum of its corner and its size overflowed.
TEST_F(ProcessorDeviceParity, AViewportFarOffTheScreenDrawsNothingOnIt) {
    constexpr float WRAPS_TO_ZERO = 4294967296.0F;
    const Rect viewports[] = {
        {-WRAPS_TO_ZERO, 0, WIDTH, HEIGHT},
        {0, -WRAPS_TO_ZERO, WIDTH, HEIGHT},
        {2e9F, 0, 2e9F, HEIGHT},
        {0, 2e9F, WIDTH, 2e9F},
    };
    constexpr Pixel BACKDROP{31, 58, 77, 255};
    constexpr Pixel DRAWN{200, 80, 63, 255};
    for (const Rect& viewport : viewports) {
        const Scene scene = [&](GraphicsDevice& device) {
            const Ref<Texture> white = device.createTexture(Image(1, 1, {255, 255, 255, 255}));
            device.clear({BACKDROP.red / 255.0F, BACKDROP.green / 255.0F, BACKDROP.blue / 255.0F, 1});
            device.setViewport(viewport);
            drawQuad(device, {.texture = white},
                     quad(0, 0, WIDTH, HEIGHT, {DRAWN.red / 255.0F, DRAWN.green / 255.0F, DRAWN.blue / 255.0F, 1}));
            device.setViewport({0, 0, WIDTH, HEIGHT});
        };
        ProcessorDevice processor(WIDTH, HEIGHT, PixelOrder::Rgba);
        for (GraphicsDevice* device : std::array<GraphicsDevice*, 2>{&screen.graphics, &processor}) {
            const Image shown = drawOn(*device, scene);
            for (const auto& [x, y] : {std::pair{0, 0}, {WIDTH / 2, HEIGHT / 2}, {WIDTH - 1, HEIGHT - 1}}) {
                EXPECT_EQ(shown.at(x, y), BACKDROP)
                    << "at (" << x << ", " << y << ") through a viewport at " << viewport.x << ", " << viewport.y
                    << " of " << viewport.width << " by " << viewport.height
                    << (device == &processor ? " on the processor" : " on GL");
            }
        }
    }
}

/// Corners around a centre, each triangle of the fan half clear, so that a pixel drawn twice would show darker.
std::pair<std::vector<Vertex>, std::vector<std::uint32_t>> fan(float centreX, float centreY, float radius, int spokes,
                                                               float turn) {
    std::vector<Vertex> corners{{centreX, centreY, 0.5f, 0.5f, {1, 1, 1, 0.5f}}};
    std::vector<std::uint32_t> indices;
    for (int spoke = 0; spoke < spokes; ++spoke) {
        const float angle =
            turn + 2 * std::numbers::pi_v<float> * static_cast<float>(spoke) / static_cast<float>(spokes);
        corners.push_back({centreX + radius * std::cos(angle),
                           centreY + radius * std::sin(angle),
                           0.5f + 0.5f * std::cos(angle),
                           0.5f + 0.5f * std::sin(angle),
                           {0.5f + 0.5f * std::cos(angle), 0.8f, 0.5f, 0.5f}});
        indices.insert(indices.end(), {0, static_cast<std::uint32_t>(spoke + 1),
                                       static_cast<std::uint32_t>((spoke + 1) % spokes + 1)});
    }
    return {corners, indices};
}

TEST_F(ProcessorDeviceParity, FillsAnyTriangleAndDrawsASharedEdgeOnce) {
    expectAlike([](GraphicsDevice& device) {
        const Ref<Texture> picture = device.createTexture(varied(5, 5));
        device.clear({0, 0, 0, 1});
        for (const auto& [corners, indices] :
             {fan(16, 16, 14.3f, 7, 0.1f), fan(48, 16, 15, 8, 0), fan(16.5f, 36.5f, 9, 4, 0)}) {
            device.draw({.texture = picture}, corners, indices);
        }
        // A quad turned by a quarter of a right angle, and one upright with its edges on pixels' centres.
        drawQuad(device, {.texture = picture},
                 quadAt({{{40, 30}, {53, 34}, {36, 43}, {49, 47}}}, {0.8f, 1, 0.9f, 0.6f}));
        drawQuad(device, {.texture = picture}, quad(54.5f, 30.5f, 6, 10.5f, {1, 1, 1, 0.5f}));
        drawQuad(device, {.texture = picture}, quad(54.5f, 41, 6, 5, {1, 1, 1, 0.5f}));
    });
}

TEST_F(ProcessorDeviceParity, CoversJustThePixelsThatGlCoversForTrianglesOfEveryShape) {
    // Pixel for pixel, not within the pictures' share: which pixels a triangle covers is no matter of rounding. The
    // awkward triangles and the screen's diagonal; then many on a grid of quarter pixels, where centres on slanted
    // edges abound. On the screen: into a target, GL's renderer gives some centres that lie on slanted edges to the
    // other side of them, which the parity of pictures allows.
    std::vector<TriangleCorners> triangles(std::begin(AWKWARD_TRIANGLES), std::end(AWKWARD_TRIANGLES));
    triangles.push_back({{{0, 0}, {WIDTH, HEIGHT}, {0, HEIGHT}}});
    std::mt19937 random(80);
    const auto quarters = [&random] { return static_cast<float>(random() % 320) / 4 - 8; };
    for (int i = 0; i < 200; ++i) {
        triangles.push_back({{{quarters(), quarters()}, {quarters(), quarters()}, {quarters(), quarters()}}});
    }
    for (const TriangleCorners& corners : triangles) {
        for (const bool reversed : {false, true}) {
            const auto scene = [&](GraphicsDevice& device) {
                std::vector<Vertex> vertices;
                for (int i = 0; i < 3; ++i) {
                    const auto& [x, y] = corners[static_cast<std::size_t>(reversed ? 2 - i : i)];
                    vertices.push_back({x, y, 0, 0, {1, 1, 1, 1}});
                }
                const std::uint32_t indices[] = {0, 1, 2};
                device.clear({0, 0, 0, 1});
                device.draw({.sourceBlend = BlendFactor::One, .destinationBlend = BlendFactor::Zero}, vertices,
                            indices);
            };
            const Image expected = drawOn(screen.graphics, scene);
            ProcessorDevice processor(WIDTH, HEIGHT, PixelOrder::Rgba);
            const Image shown = drawOn(processor, scene);
            for (int y = 0; y < HEIGHT; ++y) {
                for (int x = 0; x < WIDTH; ++x) {
                    ASSERT_EQ(shown.at(x, y).red, expected.at(x, y).red) << fmt::format(
                        "at ({}, {}) from the top, of ({}, {}) ({}, {}) ({}, {}){}", x, y, corners[0][0], corners[0][1],
                        corners[1][0], corners[1][1], corners[2][0], corners[2][1], reversed ? " reversed" : "");
                }
            }
        }
    }
}

constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();

TEST_F(ProcessorDeviceParity, LeavesOutEachTriangleWithACornerThatIsNotANumberAsGlDoes) {
    // A corner at an infinity is one too, once the projection's zeros have weighed it. The quad's other triangle
    // still draws, turned or upright.
    constexpr float INFINITE = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        std::array<std::array<float, 2>, 4> places;
    };
    const Case cases[] = {
        {"a turned quad's x", {{{6, 5}, {40, 9}, {NOT_A_NUMBER, 40}, {44, 43}}}},
        {"a turned quad's y", {{{6, 5}, {40, NOT_A_NUMBER}, {9, 40}, {44, 43}}}},
        {"a turned quad's corner at an infinity", {{{6, 5}, {40, 9}, {9, 40}, {-INFINITE, 43}}}},
        {"an upright quad's x", {{{6, 5}, {40, 5}, {6, 40}, {NOT_A_NUMBER, 40}}}},
        {"every corner", {{{NOT_A_NUMBER, 5}, {40, NOT_A_NUMBER}, {NOT_A_NUMBER, 40}, {NOT_A_NUMBER, NOT_A_NUMBER}}}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        expectAlike(
            [&](GraphicsDevice& device) {
                device.clear({0, 0, 0, 1});
                drawQuad(device, {.texture = device.createTexture(varied(5, 5))}, quadAt(each.places));
            },
            0);
    }
}

TEST_F(ProcessorDeviceParity, ReadsTextureCoordinatesThatAreNotNumbersAsGlDoes) {
    // GL's renderer reads a coordinate that is not a number as one past the far edge where it mixes clamped texels,
    // and otherwise as one at the near edge, or of a repeated side whose size is no power of two, at the far one. A
    // single corner's leaves the whole triangle none, and so may one at an infinity, as may an upright quad's edges
    // at both, or edges too far apart for the quad's width: its rows step by infinities.
    constexpr float INFINITE = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        /// The first and the last corner's, or of an upright quad, the left edge's and the right one's.
        std::array<float, 2> first;
        std::array<float, 2> last;
        bool upright = false;
        /// An upright quad's width in pixels.
        float width = 36;
    };
    const Case cases[] = {
        {"across", {NOT_A_NUMBER, 0}, {1, 1}},
        {"up", {0, 0}, {1, NOT_A_NUMBER}},
        {"both", {NOT_A_NUMBER, NOT_A_NUMBER}, {NOT_A_NUMBER, NOT_A_NUMBER}},
        {"at an infinity", {0, 0}, {INFINITE, 1}},
        {"upright, from one infinity to the other", {-INFINITE, 0}, {INFINITE, 0}, true},
        {"upright, a column wide, from nothing to nearly all that a float holds", {0, 0}, {3e38F, 0}, true, 0.75F},
    };
    const std::array<float, 20> matrix = {0.5f, 0, 0, 0, 0.1f, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
    for (const Case& each : cases) {
        std::array<Vertex, 4> corners = quadAt({{{6, 5}, {40, 9}, {9, 40}, {44, 43}}});
        if (each.upright) {
            corners = quad(10, 6, each.width, 34);
            corners[0].u = corners[2].u = each.first[0];
            corners[1].u = corners[3].u = each.last[0];
        } else {
            std::tie(corners[0].u, corners[0].v) = std::pair{each.first[0], each.first[1]};
            std::tie(corners[3].u, corners[3].v) = std::pair{each.last[0], each.last[1]};
        }
        for (const TextureWrap wrap : {TextureWrap::Clamp, TextureWrap::Repeat}) {
            for (const TextureFilter filter : {TextureFilter::Bilinear, TextureFilter::Point}) {
                for (const Shader shader : {Shader::Unlit, Shader::ColorMatrix}) {
                    SCOPED_TRACE(fmt::format("{}, {}, {}{}", each.name,
                                             wrap == TextureWrap::Clamp ? "clamped" : "repeated",
                                             filter == TextureFilter::Point ? "nearest" : "mixed",
                                             shader == Shader::ColorMatrix ? ", through a matrix" : ""));
                    expectAlike([&](GraphicsDevice& device) {
                        device.clear({0, 0, 0, 1});
                        const Ref<Texture> picture = device.createTexture(varied(5, 4));
                        picture->setWrap(wrap);
                        picture->setFilter(filter);
                        drawQuad(device, {.shader = shader, .texture = picture, .colorMatrix = matrix}, corners);
                    });
                }
            }
        }
    }
}

// On a target of a few columns, a triangle's texture coordinates may step by hundreds of millions of texels from one
// pixel to the next and still lie within the reach of the rows' fixed point at both of its ends: four such steps at
// once overflowed.
TEST(ProcessorDevice, ATriangleOnANarrowTargetReadsCoordinatesThatStepFarFromPixelToPixel) {
    ProcessorDevice device(8, 8);
    constexpr Pixel TEXEL{40, 150, 220, 255};
    const Ref<Texture> picture = device.createTexture(Image(1, 1, TEXEL));
    for (const int width : {1, 2, 3}) {
        for (const TextureFilter filter : {TextureFilter::Bilinear, TextureFilter::Point}) {
            SCOPED_TRACE(fmt::format("{} wide, {}", width, filter == TextureFilter::Point ? "nearest" : "mixed"));
            picture->setFilter(filter);
            const Ref<Texture> target = device.createRenderTarget(width, 1);
            device.setRenderTarget(target);
            device.setProjection(topLeftProjection(static_cast<float>(width), 1));
            // 700 million texels a pixel across, 0 at the first pixel's centre, over every pixel of the target.
            const auto corner = [](float x, float y) { return Vertex{x, y, 7e8F * (x - 0.5F), 0, {1, 1, 1, 1}}; };
            const auto far = static_cast<float>(4 * width + 1);
            const std::array<Vertex, 3> corners = {corner(-1, -1), corner(far, -1), corner(-1, 4)};
            device.draw({.texture = picture, .sourceBlend = BlendFactor::One, .destinationBlend = BlendFactor::Zero},
                        corners, std::array<std::uint32_t, 3>{0, 1, 2});
            device.setRenderTarget(nullptr);
            const Image drawn = target->readPixels();
            for (int x = 0; x < width; ++x) {
                EXPECT_EQ(drawn.at(x, 0), TEXEL) << "at column " << x;
            }
        }
    }
}

/// What a bilinear read of a clamped picture gives at a centre `texelX` and `texelY` texels from its left and bottom,
/// worked out texel by texel: between the two rows first, then between the two columns, each in 256ths.
Pixel sampledByHand(const Image& picture, double texelX, double texelY) {
    const auto reach = [](double texel, int size) {
        const double shifted = texel - 0.5;
        int below = static_cast<int>(std::floor(shifted));
        int weight = static_cast<int>((shifted - below) * 256 + 0.5);
        if (weight == 256) {
            ++below;
            weight = 0;
        }
        return std::array<int, 3>{std::clamp(below, 0, size - 1), std::clamp(below + 1, 0, size - 1), weight};
    };
    const auto [left, right, across] = reach(texelX, picture.width());
    const auto [lower, upper, up] = reach(texelY, picture.height());
    const auto mixed = [](int a, int b, int weight) { return (a * (256 - weight) + b * weight + 128) >> 8; };
    // The picture's rows go from the top, the texture's from the bottom.
    const auto at = [&](int column, int row) { return picture.at(column, picture.height() - 1 - row); };
    const auto channel = [&](auto of) {
        return static_cast<std::uint8_t>(mixed(mixed(of(at(left, lower)), of(at(left, upper)), up),
                                               mixed(of(at(right, lower)), of(at(right, upper)), up), across));
    };
    return {channel([](Pixel p) { return p.red; }), channel([](Pixel p) { return p.green; }),
            channel([](Pixel p) { return p.blue; }), channel([](Pixel p) { return p.alpha; })};
}

TEST(ProcessorDevice, AScaledPictureBlendsEachPixelAsItsTexelsWorkedOutByHandDo) {
    constexpr int SIDE = 96;
    // Colour under clear texels, a clear band across the middle wide enough for runs of pixels to read nothing else,
    // soft texels beside it, and opaque ones.
    Image picture = varied(48, 12);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (x >= 14 && x < 34) {
                picture.at(x, y).alpha = x == 14 || x == 33 ? 128 : 0;
            }
        }
    }
    const Image below = varied(SIDE, SIDE);
    struct Case {
        float x;
        float y;
        int width;
        int height;
        bool premultiplied;
    };
    // Shrunk, stretched and nearly unscaled, at odd and even widths and from odd columns, so that each row ends
    // in pixels taken one at a time; reads beyond the picture's edges are clamped.
    const std::array<Case, 7> cases = {{{0, 0, 36, 9, false},
                                        {3, 17, 60, 15, false},
                                        {5, 40, 40, 10, true},
                                        {1, 60, 45, 9, false},
                                        {50, 2, 36, 15, true},
                                        {41, 70, 45, 10, false},
                                        {7, 80, 60, 9, true}}};
    for (const Case& drawn : cases) {
        SCOPED_TRACE(fmt::format("{}x{} at {},{}{}", drawn.width, drawn.height, drawn.x, drawn.y,
                                 drawn.premultiplied ? ", premultiplied" : ""));
        ProcessorDevice device(SIDE, SIDE);
        device.beginFrame();
        device.setProjection(topLeftProjection(SIDE, SIDE));
        const Ref<Texture> ground = device.createTexture(below);
        const Ref<Texture> texture = device.createTexture(picture);
        drawQuad(device, {.texture = ground, .sourceBlend = BlendFactor::One, .destinationBlend = BlendFactor::Zero},
                 quad(0, 0, SIDE, SIDE));
        drawQuad(device,
                 {.texture = texture,
                  .sourceBlend = drawn.premultiplied ? BlendFactor::One : BlendFactor::SrcAlpha,
                  .destinationBlend = BlendFactor::OneMinusSrcAlpha},
                 quad(drawn.x, drawn.y, static_cast<float>(drawn.width), static_cast<float>(drawn.height)));
        device.endFrame();
        const Image shown = device.readScreen();
        int differing = 0;
        std::string first;
        for (int row = 0; row < drawn.height; ++row) {
            for (int column = 0; column < drawn.width; ++column) {
                const int x = static_cast<int>(drawn.x) + column;
                const int y = static_cast<int>(drawn.y) + row;
                // Counted from the quad's bottom, as the texture's rows are.
                const Pixel source = sampledByHand(picture, (column + 0.5) * picture.width() / drawn.width,
                                                   (drawn.height - row - 0.5) * picture.height() / drawn.height);
                const Pixel under = below.at(x, y);
                const auto blended = [&](int from, int to) {
                    const int kept = divide255(to * (255 - source.alpha));
                    return static_cast<std::uint8_t>(drawn.premultiplied
                                                         ? std::min(255, from + kept)
                                                         : divide255(from * source.alpha + to * (255 - source.alpha)));
                };
                const Pixel expected{blended(source.red, under.red), blended(source.green, under.green),
                                     blended(source.blue, under.blue), 255};
                const Pixel actual = shown.at(x, y);
                if (std::tie(expected.red, expected.green, expected.blue, expected.alpha) !=
                        std::tie(actual.red, actual.green, actual.blue, actual.alpha) &&
                    differing++ == 0) {
                    first = fmt::format("({}, {}): {},{},{},{} for {},{},{},{}", column, row, actual.red, actual.green,
                                        actual.blue, actual.alpha, expected.red, expected.green, expected.blue,
                                        expected.alpha);
                }
            }
        }
        EXPECT_EQ(differing, 0) << first;
    }
}

TEST(ProcessorDevice, CoversEachPixelOfAMeshOnceWhereverItsCornersFall) {
    // A grid of triangles whose corners lie anywhere, each at half alpha over black: a pixel drawn twice shows
    // brighter, one left out black.
    ProcessorDevice device(40, 40, PixelOrder::Rgba);
    device.setProjection(topLeftProjection(40, 40));
    std::vector<Vertex> corners;
    constexpr int SIDE = 6;
    for (int row = 0; row <= SIDE; ++row) {
        for (int column = 0; column <= SIDE; ++column) {
            const auto wobble = [&](int seed) {
                return (column == 0 || column == SIDE || row == 0 || row == SIDE)
                           ? 0.0f
                           : static_cast<float>((row * 7 + column * 13 + seed) % 11) / 11 - 0.5f;
            };
            corners.push_back({4 + 5.3f * static_cast<float>(column) + wobble(0),
                               4 + 5.1f * static_cast<float>(row) + wobble(5),
                               0,
                               0,
                               {1, 1, 1, 0.5f}});
        }
    }
    std::vector<std::uint32_t> indices;
    for (int row = 0; row < SIDE; ++row) {
        for (int column = 0; column < SIDE; ++column) {
            const auto at = [](int r, int c) { return static_cast<std::uint32_t>(r * (SIDE + 1) + c); };
            // Either diagonal, and each winding.
            if ((row + column) % 2 == 0) {
                indices.insert(indices.end(), {at(row, column), at(row, column + 1), at(row + 1, column + 1),
                                               at(row, column), at(row + 1, column + 1), at(row + 1, column)});
            } else {
                indices.insert(indices.end(), {at(row, column + 1), at(row, column), at(row + 1, column),
                                               at(row + 1, column + 1), at(row, column + 1), at(row + 1, column)});
            }
        }
    }
    device.clear({0, 0, 0, 1});
    device.draw({}, corners, indices);
    const Image shown = device.readScreen();
    for (int y = 5; y < 34; ++y) {
        for (int x = 5; x < 35; ++x) {
            ASSERT_EQ(shown.at(x, y).red, 128) << x << ", " << y;
        }
    }
}

/// Frames that change a little at a time, each in another way, drawn into a window's surface that the device is lent.
class ProcessorKeptPicture : public testing::Test {
protected:
    static constexpr int FRAMES = 8;

    /// Draws frame `index`, and gives whether the device said that it showed something new.
    bool frame(int index) {
        device.beginFrame();
        device.setProjection(topLeftProjection(WIDTH, HEIGHT));
        device.clear({0.1f, 0.2f, 0.3f, 1});
        const auto step = static_cast<float>(std::min(index, 5));
        // Changing, and half under the opaque ground drawn next.
        drawQuad(device, {}, quad(0, 8, 30, 30, {0.9f, 0.1f * step, 0.4f, 0.6f}));
        drawQuad(device, {.texture = ground}, quad(0, 20, 64, 28, {0.5f, 0.9f, 0.7f, 1}));
        // Still, then moving a pixel and a half a frame.
        drawQuad(device, {.texture = picture}, quad(6.5f, 6.5f, 12, 12, {1, 1, 1, 0.7f}));
        drawQuad(device, {.texture = picture}, quad(20 + 1.5f * step, 12, 10, 10, {1, 0.5f, 0.5f, 0.6f}));
        if (index == 3) {
            picture->setPixels(varied(3, 3));
        }
        // A render target drawn into in some frames, and shown in all.
        if (index % 3 == 0) {
            device.setRenderTarget(target);
            device.clear({static_cast<float>(index) / FRAMES, 0, 0.5f, 1});
            device.setRenderTarget(nullptr);
            device.setProjection(topLeftProjection(WIDTH, HEIGHT));
        }
        drawQuad(device, {.texture = target, .sourceBlend = BlendFactor::One, .destinationBlend = BlendFactor::One},
                 quad(44, 26, 8, 8));
        // A pulsing tint, and one picture drawn sharp, then smooth: each draw keeps the filter that it was made with.
        drawQuad(device,
                 {.shader = Shader::ColorMatrix,
                  .texture = ground,
                  .colorMatrix = {1, 0, 0, 0, 0, 0, 0.5f + 0.05f * step, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0}},
                 quad(34, 2, 8, 8));
        picture->setFilter(TextureFilter::Point);
        drawQuad(device, {.texture = picture}, quad(44, 2, 10, 10));
        picture->setFilter(TextureFilter::Bilinear);
        drawQuad(device, {.texture = picture}, quad(54, 2, 10, 10));
        // A pulsing tint above one, under which the picture is brightened, then clamped, as GL shades it.
        drawQuad(device, {.texture = picture}, quad(24, 30, 10, 8, {1.2f + 0.2f * step, 1, 2, 1.5f}));
        if (index >= 4) {
            device.setViewport({30, 0, 30, 20});
            device.setProjection(topLeftProjection(30, 20));
            drawQuad(device, {}, quad(4, 4, 8, 8, {0.9f, 0.8f, 0.1f, 0.5f}));
            device.setViewport({0, 0, WIDTH, HEIGHT});
        }
        return device.endFrame();
    }

    /// Frame `index` of a pan over scenery of two layers that move apart by whole pixels, drawn at once as from one
    /// atlas, under an interface that stays; and whether the device said that it showed something new.
    bool panFrame(int index) {
        const auto near = static_cast<float>(3 * std::min(index, 6));
        const float far = std::floor(near / 2);
        const float down = index >= 3 && index <= 5 ? 2 : 0;
        device.beginFrame();
        device.setProjection(topLeftProjection(WIDTH, HEIGHT));
        device.clear({0.3f, 0.5f, 0.8f, 1});
        std::vector<Vertex> corners;
        std::vector<std::uint32_t> indices;
        const auto add = [&](std::span<const Vertex> quadCorners) {
            for (const std::uint32_t index : QUAD) {
                indices.push_back(static_cast<std::uint32_t>(corners.size()) + index);
            }
            corners.insert(corners.end(), quadCorners.begin(), quadCorners.end());
        };
        for (int i = -2; i < 6; ++i) {
            add(quad(12.25f * static_cast<float>(i) - far, 6 + down / 2, 12, 14, {1, 1, 1, 0.8f}));
        }
        for (int i = -2; i < 8; ++i) {
            add(quad(9.5f * static_cast<float>(i) - near, 18 + down, 9, 12, {1, 0.9f, 0.8f, 1}));
        }
        // A picture turned among the near layer, which is no upright rectangle.
        std::array<Vertex, 4> turned = quad(38 - near, 12 + down, 8, 8);
        for (Vertex& corner : turned) {
            const float x = corner.x - (42 - near);
            const float y = corner.y - (16 + down);
            corner.x = 42 - near + x * 0.94f - y * 0.34f;
            corner.y = 16 + down + x * 0.34f + y * 0.94f;
        }
        add(turned);
        device.draw({.texture = scenery}, corners, indices);
        // A cart that comes into view in the third frame and is gone in the sixth: while it shows, each draw after it
        // lies a place further on in the frame's order.
        if (index >= 2 && index <= 4) {
            drawQuad(device, {.texture = picture, .destinationBlend = BlendFactor::One},
                     quad(70 - near, 20 + down, 9, 7, {1, 1, 1, 0.7f}));
        }
        // Opaque ground with the near layer, and a lamp that pulses where it stands.
        drawQuad(device, {.texture = ground}, quad(-near, 32 + down, WIDTH + 40, 16));
        drawQuad(device, {}, quad(30, 24, 4, 4, {1, 0.1f * static_cast<float>(index), 0, 1}));
        // The interface: a bar that lets the scenery show through, a button, and two half-clear signs over each other
        // that trade places in the order in the fifth frame.
        drawQuad(device, {}, quad(0, 0, WIDTH, 5, {0.1f, 0.2f, 0.3f, 0.6f}));
        drawQuad(device, {.texture = picture}, quad(50, 38, 10, 8));
        const auto sign = [&](bool second) {
            if (second) {
                drawQuad(device, {.texture = ground}, quad(8, 38, 8, 6, {1, 0.3f, 0.3f, 0.6f}));
            } else {
                drawQuad(device, {}, quad(4, 36, 8, 6, {0.2f, 0.3f, 1, 0.6f}));
            }
        };
        sign(index == 4);
        sign(index != 4);
        return device.endFrame();
    }

    /// What the lent surface holds, as a picture.
    Image surfaceImage() const {
        Image image(WIDTH, HEIGHT);
        for (int y = 0; y < HEIGHT; ++y) {
            for (int x = 0; x < WIDTH; ++x) {
                const std::uint32_t word = surface[static_cast<std::size_t>(y * PITCH + x)];
                image.at(x, y) = {static_cast<std::uint8_t>(word >> 16), static_cast<std::uint8_t>(word >> 8),
                                  static_cast<std::uint8_t>(word), 255};
            }
        }
        return image;
    }

    /// Paints what lies outside the rectangles that the device says changed, as a window that shows only those
    /// would keep what it showed before; a rectangle left out would then show.
    void showOnly(std::span<const ScreenRect> changed, Image& window) const {
        const Image now = surfaceImage();
        for (const ScreenRect& rect : changed) {
            for (int y = rect.y; y < rect.y + rect.height; ++y) {
                for (int x = rect.x; x < rect.x + rect.width; ++x) {
                    window.at(x, y) = now.at(x, y);
                }
            }
        }
    }

    static constexpr int PITCH = WIDTH + 3;
    std::vector<std::uint32_t> surface = std::vector<std::uint32_t>(PITCH * HEIGHT, 0x12345678);
    ProcessorDevice device{WIDTH, HEIGHT, PixelOrder::Bgra};
    Ref<Texture> picture = device.createTexture(Image(3, 3, {250, 120, 60, 255}));
    Ref<Texture> target = device.createRenderTarget(4, 4);
    Ref<Texture> ground = device.createTexture(Image(2, 2, {120, 200, 90, 255}));
    Ref<Texture> scenery = device.createTexture(varied(5, 4));
};

TEST_F(ProcessorKeptPicture, ShowsEveryFrameAsDrawingItWholeDoesAndSaysWhatChanged) {
    device.drawInto({surface.data(), WIDTH, HEIGHT, 4 * PITCH, PixelOrder::Bgra});
    Savings::current() = Savings::none();
    std::vector<Image> whole;
    for (int index = 0; index < FRAMES; ++index) {
        EXPECT_TRUE(frame(index));
        whole.push_back(device.readScreen());
        EXPECT_TRUE(surfaceImage() == whole.back());
        EXPECT_EQ(device.redrawnPixels(), WIDTH * HEIGHT);
    }
    device.setKeepsPicture(true);
    for (const bool inSurface : {false, true}) {
        SCOPED_TRACE(inSurface ? "kept in the surface" : "kept apart and copied");
        Savings::current() = Savings();
        Savings::current().drawInKeptWindow = inSurface;
        picture->setPixels(Image(3, 3, {250, 120, 60, 255}));
        Image window = surfaceImage();
        for (int index = 0; index < FRAMES; ++index) {
            SCOPED_TRACE(index);
            const bool changed = frame(index);
            showOnly(device.changedRects(), window);
            EXPECT_TRUE(device.readScreen() == whole[index]);
            EXPECT_TRUE(window == whole[index]);
            EXPECT_TRUE(device.readScreenDrawnWhole() == whole[index]);
            // From the sixth frame on nothing moves, and nothing is drawn into the target but in the seventh.
            EXPECT_EQ(changed, index <= 6);
            EXPECT_EQ(device.changedRects().empty(), !changed);
            EXPECT_EQ(device.redrawnPixels() == 0, !changed);
        }
        // A frame that changes a few pixels shows only a small part of the screen again, and draws only that.
        frame(FRAMES - 2);
        long long shown = 0;
        for (const ScreenRect& rect : device.changedRects()) {
            shown += static_cast<long long>(rect.width) * rect.height;
        }
        EXPECT_LT(shown, WIDTH * HEIGHT / 4);
        EXPECT_EQ(device.redrawnPixels(), shown);
        frame(FRAMES - 1);
    }
    Savings::current() = Savings();
}

TEST_F(ProcessorKeptPicture, APanShowsAsDrawnWhole) {
    device.drawInto({surface.data(), WIDTH, HEIGHT, 4 * PITCH, PixelOrder::Bgra});
    Savings::current() = Savings::none();
    std::vector<Image> whole;
    for (int index = 0; index < FRAMES; ++index) {
        panFrame(index);
        whole.push_back(device.readScreen());
    }
    device.setKeepsPicture(true);
    for (const bool inSurface : {true, false}) {
        SCOPED_TRACE(inSurface ? "kept in the surface" : "kept apart and copied");
        Savings::current() = Savings();
        Savings::current().drawInKeptWindow = inSurface;
        device.forgetPicture();
        Image window = surfaceImage();
        for (int index = 0; index < FRAMES; ++index) {
            SCOPED_TRACE(index);
            // The pan ends at the seventh frame, and the lamp pulses on.
            EXPECT_TRUE(panFrame(index));
            showOnly(device.changedRects(), window);
            EXPECT_TRUE(device.readScreen() == whole[index]);
            EXPECT_TRUE(window == whole[index]);
            EXPECT_TRUE(device.readScreenDrawnWhole() == whole[index]);
        }
    }
    Savings::current() = Savings();
}

TEST_F(ProcessorKeptPicture, APanByAnyOffsetOnAnySizeThroughAPartOfTheScreenShowsAsDrawnWhole) {
    // Opaque scenery, pictured and tinted square by square, panned through a viewport that leaves out the screen's
    // right and top; a render target drawn into with it; and the window resized once. The scenery is drawn whole, or
    // without the squares that lie wholly outside the viewport, as the scene leaves them out.
    struct Step {
        int width;
        int height;
        float panX;
        float panY;
    };
    constexpr std::array STEPS = {Step{WIDTH, HEIGHT, 0, 0},
                                  Step{WIDTH, HEIGHT, 5, -3},
                                  Step{WIDTH, HEIGHT, -2, 4},
                                  Step{WIDTH, HEIGHT, -2 + WIDTH - 1, 4},
                                  Step{WIDTH, HEIGHT, -2 + WIDTH - 1, 4 - (HEIGHT - 1)},
                                  Step{WIDTH, HEIGHT, -2 - 9, 4 + HEIGHT + 4},
                                  Step{WIDTH, HEIGHT, -2 - 9 - WIDTH - 7, 4 + HEIGHT + 4},
                                  Step{WIDTH + 16, HEIGHT - 8, -2 - 9 - WIDTH - 7 + 6, 4 + HEIGHT + 4},
                                  Step{WIDTH + 16, HEIGHT - 8, -2 - 9 - WIDTH - 7 + 6, 4 + HEIGHT + 1},
                                  Step{WIDTH, HEIGHT, -2 - 9 - WIDTH - 7 + 6, 4 + HEIGHT + 1},
                                  Step{WIDTH, HEIGHT, -2 - 9 - WIDTH - 7 + 2, 4 + HEIGHT + 1}};
    constexpr float SQUARE = 12;
    constexpr int SQUARES = 24;
    bool leavesOutUnseen = false;
    const auto draw = [&](const Step& step) {
        device.beginFrame();
        device.setProjection(topLeftProjection(static_cast<float>(step.width), static_cast<float>(step.height)));
        device.clear({0.2f, 0.3f, 0.4f, 1});
        drawQuad(device, {}, quad(0, 0, static_cast<float>(step.width), 6, {0.9f, 0.8f, 0.6f, 1}));
        const int shownWidth = step.width - 8;
        const int shownHeight = step.height - 8;
        device.setViewport({0, 0, static_cast<float>(shownWidth), static_cast<float>(shownHeight)});
        device.setProjection(topLeftProjection(static_cast<float>(shownWidth), static_cast<float>(shownHeight)));
        std::vector<Vertex> corners;
        std::vector<std::uint32_t> indices;
        for (int row = 0; row < SQUARES; ++row) {
            for (int column = 0; column < SQUARES; ++column) {
                const float x = SQUARE * static_cast<float>(column - SQUARES / 2) + step.panX;
                const float y = SQUARE * static_cast<float>(row - SQUARES / 2) + step.panY;
                if (leavesOutUnseen && (x + SQUARE <= 0 || x >= static_cast<float>(shownWidth) || y + SQUARE <= 0 ||
                                        y >= static_cast<float>(shownHeight))) {
                    continue;
                }
                for (const std::uint32_t index : QUAD) {
                    indices.push_back(static_cast<std::uint32_t>(corners.size()) + index);
                }
                const Color tint{0.04f * static_cast<float>(column), 0.04f * static_cast<float>(row), 0.9f, 1};
                const auto square = quad(x, y, SQUARE, SQUARE, tint);
                corners.insert(corners.end(), square.begin(), square.end());
            }
        }
        device.draw({.texture = scenery}, corners, indices);
        device.setRenderTarget(target);
        device.setProjection(topLeftProjection(4, 4));
        device.draw({.texture = scenery}, corners, indices);
        device.setRenderTarget(nullptr);
        device.setProjection(topLeftProjection(static_cast<float>(step.width), static_cast<float>(step.height)));
        drawQuad(device, {.texture = target}, quad(2, 8, 8, 8));
        device.endFrame();
    };
    device.setKeepsPicture(true);
    for (const bool moves : {true, false}) {
        for (const bool leavesOut : {false, true}) {
            SCOPED_TRACE(moves ? "moving the picture" : "drawing it again");
            SCOPED_TRACE(leavesOut ? "the unseen squares left out" : "every square drawn");
            Savings::current() = Savings();
            Savings::current().moveKeptPicture = moves;
            leavesOutUnseen = leavesOut;
            for (std::size_t index = 0; index < STEPS.size(); ++index) {
                SCOPED_TRACE(index);
                const Step& step = STEPS.at(index);
                if (index == 0 || step.width != STEPS.at(index - 1).width) {
                    device.resize(step.width, step.height);
                }
                draw(step);
                EXPECT_TRUE(device.readScreen() == device.readScreenDrawnWhole());
            }
        }
    }
    Savings::current() = Savings();
}

TEST_F(ProcessorKeptPicture, APanWhoseCoveredPlaneOutweighsTheNearOneShowsAsDrawnWhole) {
    // Far scenery drawn in three layers, and over it near scenery, opaque but for a strip at the bottom, that pans a
    // pixel a frame more: the far plane moves more pixels of triangles, the near one shows, and the picture is moved
    // by whichever step leaves less to draw again.
    const auto draw = [&](int index) {
        const auto near = static_cast<float>(3 * index);
        const auto far = static_cast<float>(2 * index);
        device.beginFrame();
        device.setProjection(topLeftProjection(WIDTH, HEIGHT));
        device.clear({0.2f, 0.3f, 0.4f, 1});
        const auto plane = [&](const Material& material, float pan, float side, int rows, float top, float blue) {
            std::vector<Vertex> corners;
            std::vector<std::uint32_t> indices;
            for (int column = -1; column * side < WIDTH + side; ++column) {
                for (int row = 0; row < rows; ++row) {
                    const Color tint{0.2f * static_cast<float>(column + 1), 0.3f * static_cast<float>(row), blue, 1};
                    const auto square = quad(side * static_cast<float>(column) + pan,
                                             top + side * static_cast<float>(row), side, side, tint);
                    addQuad(corners, indices, square);
                }
            }
            device.draw(material, corners, indices);
        };
        for (int layer = 0; layer < 3; ++layer) {
            plane({.texture = scenery}, far, 16, 3, 0, 0.3f * static_cast<float>(layer));
        }
        plane({}, near, 48, 1, -8, 0.9f);
        device.endFrame();
    };
    device.drawInto({surface.data(), WIDTH, HEIGHT, 4 * PITCH, PixelOrder::Bgra});
    device.setKeepsPicture(true);
    for (int index = 0; index < FRAMES; ++index) {
        SCOPED_TRACE(index);
        draw(index);
        EXPECT_TRUE(device.readScreen() == device.readScreenDrawnWhole());
    }
}

TEST_F(ProcessorKeptPicture, APanInAnyDirectionWhoseCoveredPlaneLagsAPixelShowsAsDrawnWhole) {
    // Far scenery in three layers under near scenery of opaque squares with narrow gaps between them, which the far
    // one shows through. They pan alike but for some frames in which the far plane steps a pixel less, when it
    // outweighs the near one and the picture is moved first by the step of the frame before; then both stand, and
    // step back once. On a screen large enough that a move by the near plane's step leaves only the squares about
    // the gaps to draw.
    constexpr int SIDE_X = 256;
    constexpr int SIDE_Y = 192;
    constexpr std::array<int, 10> NEAR = {0, 0, 3, 6, 9, 12, 15, 15, 15, 12};
    constexpr std::array<int, 10> FAR = {0, 0, 3, 5, 8, 11, 13, 13, 13, 10};
    const auto draw = [&](int across, int down, std::size_t frame) {
        device.beginFrame();
        device.setProjection(topLeftProjection(SIDE_X, SIDE_Y));
        device.clear({0.2f, 0.3f, 0.4f, 1});
        const auto plane = [&](const Material& material, int pan, float step, float side, float blue) {
            std::vector<Vertex> corners;
            std::vector<std::uint32_t> indices;
            for (int column = -1; static_cast<float>(column - 1) * step < SIDE_X; ++column) {
                for (int row = -1; static_cast<float>(row - 1) * step < SIDE_Y; ++row) {
                    const Color tint{0.05f * static_cast<float>(column + 1), 0.05f * static_cast<float>(row + 1), blue,
                                     1};
                    const auto square =
                        quad(step * static_cast<float>(column) + static_cast<float>(across * pan),
                             step * static_cast<float>(row) + static_cast<float>(down * pan), side, side, tint);
                    addQuad(corners, indices, square);
                }
            }
            device.draw(material, corners, indices);
        };
        for (int layer = 0; layer < 3; ++layer) {
            plane({.texture = scenery}, FAR.at(frame), 16, 16, 0.3f * static_cast<float>(layer));
        }
        plane({}, NEAR.at(frame), 64, 60, 0.9f);
        device.endFrame();
    };
    device.resize(SIDE_X, SIDE_Y);
    device.setKeepsPicture(true);
    for (const int across : {-1, 0, 1}) {
        for (const int down : {-1, 0, 1}) {
            if (across == 0 && down == 0) {
                continue;
            }
            SCOPED_TRACE(testing::Message() << "panned " << across << " across and " << down << " down");
            device.forgetPicture();
            for (std::size_t index = 0; index < NEAR.size(); ++index) {
                SCOPED_TRACE(index);
                draw(across, down, index);
                EXPECT_TRUE(device.readScreen() == device.readScreenDrawnWhole());
            }
        }
    }
}

TEST_F(ProcessorKeptPicture, APanUnderStillCoversThatStepRowByRowShowsAsDrawnWhole) {
    // Large translucent pieces of far scenery, and a strip of opaque near scenery that pans faster, under still opaque
    // bars that end a little further on from one band of four rows to the next, some bands alike, some whole tiles
    // and some not: what shows of each piece, and so what it changes, differs from one row of squares to the next.
    constexpr int SIDE_X = 256;
    constexpr int SIDE_Y = 192;
    const auto draw = [&](int index) {
        const auto far = static_cast<float>(2 * index);
        const auto near = static_cast<float>(5 * index);
        device.beginFrame();
        device.setProjection(topLeftProjection(SIDE_X, SIDE_Y));
        device.clear({0.2f, 0.3f, 0.4f, 1});
        std::vector<Vertex> corners;
        std::vector<std::uint32_t> indices;
        for (int column = -1; column < 5; ++column) {
            for (int row = 0; row < 3; ++row) {
                const Color tint{0.15f * static_cast<float>(column + 2), 0.3f * static_cast<float>(row + 1), 0.8f, 1};
                const auto piece =
                    quad(64 * static_cast<float>(column) + far, 64 * static_cast<float>(row), 64, 64, tint);
                addQuad(corners, indices, piece);
            }
        }
        device.draw({.texture = scenery}, corners, indices);
        for (int column = -1; column < 12; ++column) {
            drawQuad(device, {},
                     quad(24 * static_cast<float>(column) + near, 150, 20, 30,
                          {0.1f * static_cast<float>(column + 2), 0.7f, 0.3f, 1}));
        }
        for (int band = 0; band < 30; ++band) {
            const float top = 20 + 4 * static_cast<float>(band) + (band >= 20 ? 2 : 0);
            const float right = 40 + 9 * static_cast<float>(band / 3 % 5) + (band % 7 == 0 ? 64 : 0);
            drawQuad(device, {}, quad(8, top, right, 4, {0.9f, 0.8f, 0.6f, 1}));
            drawQuad(device, {}, quad(SIDE_X - right / 2, top, right / 2, 4, {0.6f, 0.5f, 0.9f, 1}));
        }
        device.endFrame();
    };
    device.resize(SIDE_X, SIDE_Y);
    device.setKeepsPicture(true);
    for (int index = 0; index < FRAMES; ++index) {
        SCOPED_TRACE(index);
        draw(index);
        EXPECT_TRUE(device.readScreen() == device.readScreenDrawnWhole());
    }
}

TEST_F(ProcessorKeptPicture, APanOfSpritesThatLookAlikeShowsAsDrawnWholeWhateverTheirOrder) {
    // Translucent sprites that overlap and show the same texels under the same tint, so that any of them could be
    // taken for another, with those wholly off the screen left out; among them two tinted apart, which swap places
    // in the draw halfway through, one tinted otherwise only from then on, where a like one stood, and one left out
    // of the draw early on.
    const auto draw = [&](int index) {
        const auto pan = static_cast<float>(3 * index);
        device.beginFrame();
        device.setProjection(topLeftProjection(WIDTH, HEIGHT));
        device.clear({0.2f, 0.3f, 0.4f, 1});
        std::vector<Vertex> corners;
        std::vector<std::uint32_t> indices;
        const auto add = [&](const std::array<Vertex, 4>& square) { addQuad(corners, indices, square); };
        const bool swapped = index >= FRAMES / 2;
        for (int row = 0; row < 5; ++row) {
            for (int column = -4; column < 10; ++column) {
                const float x = 9 * static_cast<float>(column) + pan;
                if (x + 12 <= 0 || x >= WIDTH) {
                    continue;
                }
                const bool retinted = swapped && row == 2 && column == 1;
                add(quad(x, 10 * static_cast<float>(row), 12, 12, {1, retinted ? 0.5f : 1, 1, 0.6f}));
                if (row == 1 && column == 2) {
                    const std::array first = quad(x + 2, 12, 8, 8, {1, 0.2f, 0.2f, 0.7f});
                    const std::array second = quad(x + 5, 14, 8, 8, {0.2f, 0.2f, 1, 0.7f});
                    add(swapped ? second : first);
                    add(swapped ? first : second);
                }
                if (row == 3 && column == 4 && index < 2) {
                    add(quad(x + 3, 33, 6, 6, {0.3f, 1, 0.3f, 0.8f}));
                }
            }
        }
        device.draw({.texture = scenery}, corners, indices);
        device.endFrame();
    };
    device.setKeepsPicture(true);
    for (const bool moves : {true, false}) {
        SCOPED_TRACE(moves ? "moving the picture" : "drawing it again");
        Savings::current() = Savings();
        Savings::current().moveKeptPicture = moves;
        for (int index = 0; index < FRAMES; ++index) {
            SCOPED_TRACE(index);
            draw(index);
            EXPECT_TRUE(device.readScreen() == device.readScreenDrawnWhole());
        }
    }
    Savings::current() = Savings();
}

TEST_F(ProcessorKeptPicture, APanMovesTurnedSpritesWithTheSceneryAndShowsAsDrawnWhole) {
    // Wheels turned by many angles, of many sizes and places within a pixel, on upright scenery, all panned by the same
    // whole pixels a frame: moved with the scenery, they are not drawn again where they lay and where they lie.
    const auto draw = [&](int index) {
        const auto panX = static_cast<float>(-3 * index);
        const auto panY = static_cast<float>(index % 3 == 2 ? 1 : 0);
        device.beginFrame();
        device.setProjection(topLeftProjection(WIDTH, HEIGHT));
        device.clear({0.2f, 0.3f, 0.4f, 1});
        drawQuad(device, {.texture = scenery}, quad(panX - 4, panY - 4, WIDTH + 40, HEIGHT + 8));
        std::vector<Vertex> corners;
        std::vector<std::uint32_t> indices;
        for (int i = 0; i < 8; ++i) {
            const auto at = static_cast<float>(i);
            const float side = 6 + at;
            const float angle = 0.3f + 0.9f * at;
            const float middleX = 9 + 9 * at + 0.4f + 0.11f * at + panX + 24;
            const float middleY = 16 + 13 * static_cast<float>(i % 2) + 0.3f + panY;
            std::array<std::array<float, 2>, 4> places{};
            for (std::size_t corner = 0; corner < 4; ++corner) {
                const float x = (corner % 2 == 0 ? -0.5f : 0.5f) * side;
                const float y = (corner < 2 ? -0.5f : 0.5f) * side;
                places.at(corner) = {std::round((middleX + x * std::cos(angle) - y * std::sin(angle)) * 256) / 256,
                                     std::round((middleY + x * std::sin(angle) + y * std::cos(angle)) * 256) / 256};
            }
            addQuad(corners, indices, quadAt(places, {1, 1, 1, 0.9f}));
        }
        device.draw({.texture = scenery}, corners, indices);
        device.endFrame();
    };
    device.setKeepsPicture(true);
    std::array<long long, 2> redrawn{};
    for (const bool movesTurned : {true, false}) {
        SCOPED_TRACE(movesTurned ? "the turned sprites moved" : "the turned sprites drawn again");
        Savings::current() = Savings();
        Savings::current().moveTurnedPieces = movesTurned;
        device.forgetPicture();
        for (int index = 0; index < FRAMES; ++index) {
            SCOPED_TRACE(index);
            draw(index);
            EXPECT_TRUE(device.readScreen() == device.readScreenDrawnWhole());
            redrawn.at(movesTurned ? 1 : 0) += index > 0 ? device.redrawnPixels() : 0;
        }
    }
    // Moved, only the strips that come into view are drawn again.
    EXPECT_LT(2 * redrawn[1], redrawn[0]);
    Savings::current() = Savings();
}

TEST_F(ProcessorKeptPicture, SpritesPutIntoADrawOrTakenOutOfItAnywhereShowAsDrawnWhole) {
    // Translucent sprites of one draw that overlap, some alike, among which each frame puts one in, takes one out,
    // moves one or draws one again elsewhere in the order, with the draws compared from both ends and in place alone.
    struct Sprite {
        float x = 0;
        float y = 0;
        float green = 1;
    };
    std::mt19937 random(7);
    const auto between = [&random](int low, int high) {
        return static_cast<float>(low + static_cast<int>(random() % static_cast<unsigned>(high - low + 1)));
    };
    const auto sprite = [&] { return Sprite{between(-4, WIDTH - 8), between(-4, HEIGHT - 8), between(0, 2) / 2}; };
    std::vector<Sprite> sprites(12);
    std::ranges::generate(sprites, sprite);
    const auto place = [&random](const std::vector<Sprite>& list) {
        return static_cast<std::ptrdiff_t>(random() % (list.size() + 1));
    };
    device.setKeepsPicture(true);
    for (int index = 0; index < 60; ++index) {
        SCOPED_TRACE(index);
        Savings::current() = Savings();
        Savings::current().alignPairedTriangles = index % 10 < 7;
        switch (random() % 5) {
        case 0:
            sprites.insert(sprites.begin() + place(sprites), sprite());
            break;
        case 1:
            if (sprites.size() > 2) {
                sprites.erase(sprites.begin() + place(sprites) % static_cast<std::ptrdiff_t>(sprites.size()));
            }
            break;
        case 2:
            sprites[random() % sprites.size()].x += between(-3, 3);
            break;
        case 3: {
            const Sprite again = sprites[random() % sprites.size()];
            sprites.insert(sprites.begin() + place(sprites), again);
            break;
        }
        default:
            break;
        }
        device.beginFrame();
        device.setProjection(topLeftProjection(WIDTH, HEIGHT));
        device.clear({0.2f, 0.3f, 0.4f, 1});
        std::vector<Vertex> corners;
        std::vector<std::uint32_t> indices;
        for (const Sprite& each : sprites) {
            const std::array square = quad(each.x, each.y, 12, 12, {1, each.green, 0.5f, 0.6f});
            addQuad(corners, indices, square);
        }
        device.draw({.texture = picture}, corners, indices);
        device.endFrame();
        EXPECT_TRUE(device.readScreen() == device.readScreenDrawnWhole());
    }
    Savings::current() = Savings();
}

TEST_F(ProcessorKeptPicture, APictureOrATrianglePutBetweenTheHalvesOfAnUprightRectangleShowsAsDrawnWhole) {
    // The halves that follow each other are filled as one rectangle, and each alone once something lies between
    // them: a scaled, translucent picture whose texels fall between pixels, where the two ways may differ by a bit.
    const struct {
        const char* what;
        std::vector<std::uint32_t> between;
    } cases[] = {{"a picture", {4, 5, 6, 5, 6, 7}}, {"a triangle", {4, 5, 6}}};
    device.setKeepsPicture(true);
    for (const bool aligns : {true, false}) {
        Savings::current() = Savings();
        Savings::current().alignPairedTriangles = aligns;
        for (const auto& [what, between] : cases) {
            for (const bool apart : {false, true, false}) {
                SCOPED_TRACE(std::string(what) + (apart ? " put between" : " taken out") +
                             (aligns ? "" : ", in place"));
                device.beginFrame();
                device.setProjection(topLeftProjection(WIDTH, HEIGHT));
                device.clear({0.2f, 0.3f, 0.4f, 1});
                std::vector<Vertex> corners;
                const std::array rectangle = quad(3.3f, 4.7f, 37.1f, 29.3f, {1, 0.8f, 0.6f, 0.7f});
                const std::array elsewhere = quad(48, 36, 8, 8);
                corners.insert(corners.end(), rectangle.begin(), rectangle.end());
                corners.insert(corners.end(), elsewhere.begin(), elsewhere.end());
                std::vector<std::uint32_t> indices = {0, 1, 2};
                if (apart) {
                    indices.insert(indices.end(), between.begin(), between.end());
                }
                indices.insert(indices.end(), {1, 2, 3});
                device.draw({.texture = scenery}, corners, indices);
                device.endFrame();
                EXPECT_TRUE(device.readScreen() == device.readScreenDrawnWhole());
            }
        }
    }
    Savings::current() = Savings();
}

TEST_F(ProcessorKeptPicture, DrawsEachFrameWithEverySavingOffAsWithItOn) {
    // Each saving alone off: the frames show the same, to the bit.
    constexpr std::array SAVINGS = {&Savings::opaqueWithoutBlending,
                                    &Savings::hiddenNotDrawn,
                                    &Savings::showOnlyChanges,
                                    &Savings::cutToWhatShows,
                                    &Savings::drawInKeptWindow,
                                    &Savings::damagePerTriangle,
                                    &Savings::colorMatrixHides,
                                    &Savings::clearNotDrawn,
                                    &Savings::colorMatrixAsTint,
                                    &Savings::cutEachPiece,
                                    &Savings::onlyTrianglesThatReach,
                                    &Savings::drawAroundCovers,
                                    &Savings::tightBoxes,
                                    &Savings::moveKeptPicture,
                                    &Savings::trianglesInOnePass,
                                    &Savings::clearCornersNotWalked,
                                    &Savings::keepSampledColors,
                                    &Savings::keepTurnedSampledColors,
                                    &Savings::keepShrunkSampledColors,
                                    &Savings::keepSlightlyShrunkSampledColors,
                                    &Savings::keepMovedSampledColors,
                                    &Savings::indexKeptSamples,
                                    &Savings::keepWhatLiesBelow,
                                    &Savings::changesOnlyWhereShown,
                                    &Savings::pairAlikeDraws,
                                    &Savings::colorMatrixInSteps,
                                    &Savings::keepCoversAsBefore,
                                    &Savings::matchPiecesOnce,
                                    &Savings::addRunsApart,
                                    &Savings::coversInStrips,
                                    &Savings::alignPairedTriangles,
                                    &Savings::cutChangesOnce,
                                    &Savings::cutChangesAsBefore,
                                    &Savings::boxChangesOnlyForMoves,
                                    &Savings::searchOnlyRowsThatEndRanges,
                                    &Savings::rowsCutUnderCovers,
                                    &Savings::smallMoversHideNothing,
                                    &Savings::putBelowAroundCovers,
                                    &Savings::redrawOnlyChanges};
    device.drawInto({surface.data(), WIDTH, HEIGHT, 4 * PITCH, PixelOrder::Bgra});
    device.setKeepsPicture(true);
    // The frames that change a little at a time, and those of a pan.
    for (const bool pan : {false, true}) {
        SCOPED_TRACE(pan ? "a pan" : "changes a little at a time");
        const auto scene = [&](int index) { pan ? panFrame(index) : frame(index); };
        Savings::current() = Savings();
        picture->setPixels(Image(3, 3, {250, 120, 60, 255}));
        device.forgetPicture();
        std::vector<Image> withAll;
        for (int index = 0; index < FRAMES; ++index) {
            scene(index);
            withAll.push_back(surfaceImage());
        }
        for (bool Savings::* saving : SAVINGS) {
            Savings::current() = Savings();
            Savings::current().*saving = false;
            picture->setPixels(Image(3, 3, {250, 120, 60, 255}));
            device.forgetPicture();
            for (int index = 0; index < FRAMES; ++index) {
                scene(index);
                EXPECT_TRUE(surfaceImage() == withAll[index]) << "frame " << index;
            }
        }
    }
    Savings::current() = Savings();
}

TEST_F(ProcessorKeptPicture, APictureChangedMidFrameShowsTheFramesDrawsAsTheyAreNow) {
    // A frame that changes a picture after drawing with it is drawn at once, in the same places in the order as the
    // frame drawn again box by box two frames before, whose corners and blend were worked out once for all of its
    // boxes: a draw that moved, or turned half-clear, since then must not be drawn as it was.
    device.drawInto({surface.data(), WIDTH, HEIGHT, 4 * PITCH, PixelOrder::Bgra});
    device.setKeepsPicture(true);
    const auto show = [&](float x, float alpha, bool changesPicture) {
        device.beginFrame();
        device.setProjection(topLeftProjection(WIDTH, HEIGHT));
        device.clear({0.1f, 0.2f, 0.3f, 1});
        drawQuad(device, {.texture = scenery}, quad(x, 10, 12.5f, 9));
        drawQuad(device, {.texture = ground}, quad(30, 4 + x / 2, 20, 14, {1, 1, 1, alpha}));
        drawQuad(device, {.texture = picture}, quad(4, 30, 10, 10));
        if (changesPicture) {
            picture->setPixels(varied(3, 3));
        }
        device.endFrame();
        return surfaceImage();
    };
    const auto play = [&](const Savings& savings) {
        Savings::current() = savings;
        picture->setPixels(Image(3, 3, {250, 120, 60, 255}));
        device.forgetPicture();
        std::vector<Image> frames;
        // Moved, the same, then moved again with the picture changed halfway.
        frames.push_back(show(4, 1, false));
        frames.push_back(show(9, 1, false));
        frames.push_back(show(9, 1, false));
        frames.push_back(show(21.5f, 0.5f, true));
        return frames;
    };
    const std::vector<Image> whole = play(Savings::none());
    const std::vector<Image> kept = play(Savings());
    for (std::size_t index = 0; index < whole.size(); ++index) {
        EXPECT_TRUE(kept[index] == whole[index]) << "frame " << index;
    }
    Savings::current() = Savings();
}

TEST(ProcessorDevice, AMatrixThatOnlyWeighsEachChannelShadesAsWithoutSavings) {
    // A picture with soft edges, scaled and filtered so that its edge pixels blend partly clear samples, through
    // matrices that only weigh the channels, under tints that are whole, fractional and stepped across a quad.
    constexpr std::array<std::array<float, 3>, 4> WEIGHTS = {
        {{0.6f, 0.75f, 0.8f}, {0.8f, 1, 0.6f}, {0.7f, 0.65f, 0.9f}, {1, 1, 1}}};
    constexpr std::array<Color, 3> TINTS = {Color{1, 1, 1, 1}, Color{0.9f, 0.8f, 1, 0.9f},
                                            Color{0.5f, 0.7f, 0.3f, 0.6f}};
    const auto draw = [&](const Savings& savings, PixelOrder order, BlendFactor source) {
        Savings::current() = savings;
        ProcessorDevice device(WIDTH, HEIGHT, order);
        const Ref<Texture> picture = device.createTexture(varied(5, 4));
        device.beginFrame();
        device.setProjection(topLeftProjection(WIDTH, HEIGHT));
        device.clear({0.3f, 0.5f, 0.2f, 1});
        for (std::size_t row = 0; row < WEIGHTS.size(); ++row) {
            std::array<float, 20> matrix{};
            matrix[0] = WEIGHTS.at(row)[0];
            matrix[6] = WEIGHTS.at(row)[1];
            matrix[12] = WEIGHTS.at(row)[2];
            matrix[18] = 1;
            const Material material{
                .shader = Shader::ColorMatrix, .texture = picture, .sourceBlend = source, .colorMatrix = matrix};
            const float y = 0.5f + 11.75f * static_cast<float>(row);
            for (std::size_t column = 0; column < TINTS.size(); ++column) {
                drawQuad(device, material,
                         quad(0.25f + 13.5f * static_cast<float>(column), y, 13.25f, 11.5f, TINTS.at(column)));
            }
            std::array<Vertex, 4> stepped = quad(41, y, 22.5f, 11.5f, TINTS[0]);
            stepped[1].color = TINTS[1];
            stepped[2].color = TINTS[2];
            drawQuad(device, material, stepped);
        }
        device.endFrame();
        return device.readScreen();
    };
    for (const PixelOrder order : {PixelOrder::Rgba, PixelOrder::Bgra}) {
        for (const BlendFactor source : {BlendFactor::SrcAlpha, BlendFactor::One}) {
            SCOPED_TRACE(fmt::format("{}, {}", order == PixelOrder::Rgba ? "RGBA" : "BGRA",
                                     source == BlendFactor::One ? "premultiplied" : "straight alpha"));
            const Image whole = draw(Savings::none(), order, source);
            const Image saved = draw(Savings(), order, source);
            int differing = 0;
            std::string first;
            for (int y = 0; y < HEIGHT; ++y) {
                for (int x = 0; x < WIDTH; ++x) {
                    const Pixel a = whole.at(x, y);
                    const Pixel b = saved.at(x, y);
                    if (a.red != b.red || a.green != b.green || a.blue != b.blue || a.alpha != b.alpha) {
                        if (differing++ == 0) {
                            first = fmt::format("({}, {}): {},{},{} against {},{},{}", x, y, b.red, b.green, b.blue,
                                                a.red, a.green, a.blue);
                        }
                    }
                }
            }
            EXPECT_EQ(differing, 0) << "first with savings against without, " << first;
        }
    }
    Savings::current() = Savings();
}

/// The rolls of a scene made at random, from its seed.
struct Rolls {
    std::mt19937 random;

    /// Whether a roll falls in the first `percent` of a hundred.
    bool chance(unsigned percent) { return random() % 100 < percent; }
    /// A whole number from `low` to `high`, both included.
    float between(int low, int high) {
        return static_cast<float>(low + static_cast<int>(random() % static_cast<unsigned>(high - low + 1)));
    }
};

/// Draws frames 0 to `frames - 1` once in each of `passes`, from a lost picture, through `frame(pass, index)`, which
/// sets the savings of its pass and draws. Each frame must show as its draws made again whole do, and as in the first
/// pass.
void expectEachPassShowsAsTheFirst(ProcessorDevice& device, std::initializer_list<const char*> passes, int frames,
                                   const std::function<void(std::size_t pass, int index)>& frame) {
    device.setKeepsPicture(true);
    std::vector<Image> first;
    std::size_t pass = 0;
    for (const char* name : passes) {
        SCOPED_TRACE(name);
        device.forgetPicture();
        for (int index = 0; index < frames; ++index) {
            SCOPED_TRACE(index);
            frame(pass, index);
            const Image shown = device.readScreen();
            EXPECT_TRUE(shown == device.readScreenDrawnWhole());
            if (pass == 0) {
                first.push_back(shown);
            } else {
                EXPECT_TRUE(shown == first.at(static_cast<std::size_t>(index)));
            }
        }
        ++pass;
    }
    Savings::current() = Savings();
}

TEST(ProcessorKeptPictureOfTrains, WaitingTrainsThatPulseOverTheGroundShowAsDrawnWhole) {
    // Locomotives opaque in a body, a cab and a chimney, clear around them, that pulse where they stand over the
    // ground and the track, close enough to share a box, under smoke that drifts.
    constexpr int SCREEN_WIDTH = 384;
    constexpr int SCREEN_HEIGHT = 224;
    ProcessorDevice device(SCREEN_WIDTH, SCREEN_HEIGHT);
    Image locomotive(16, 8, {200, 60, 40, 255});
    for (int x = 0; x < 16; ++x) {
        for (int y = 0; y < 8; ++y) {
            const bool cab = x < 5;
            const bool chimney = x >= 11 && x < 13;
            const bool clear = (y < 2 && !cab && !(chimney && y == 1)) || (y == 7 && x % 4 != 1);
            locomotive.at(x, y) =
                clear ? Pixel{0, 0, 0, 0}
                      : Pixel{static_cast<std::uint8_t>(90 + 9 * x), 60, static_cast<std::uint8_t>(40 + 20 * y), 255};
        }
    }
    Image track = varied(8, 4);
    for (int x = 0; x < 8; ++x) {
        track.at(x, 1).alpha = 255;
        track.at(x, 2).alpha = 255;
    }
    const Ref<Texture> engine = device.createTexture(locomotive);
    const Ref<Texture> rails = device.createTexture(track);
    const Ref<Texture> ground = device.createTexture(varied(5, 3));
    const Ref<Texture> smoke = device.createTexture(varied(4, 4));
    const auto draw = [&](int index) {
        device.beginFrame();
        device.setProjection(topLeftProjection(SCREEN_WIDTH, SCREEN_HEIGHT));
        device.clear({0.3f, 0.5f, 0.8f, 1});
        drawQuad(device, {.texture = ground}, quad(0, 40, SCREEN_WIDTH, 184, {1, 1, 1, 1}));
        for (int line = 0; line < 3; ++line) {
            drawQuad(device, {.texture = rails}, quad(0, 80 + 52.0f * static_cast<float>(line), SCREEN_WIDTH, 24));
        }
        for (int train = 0; train < 4; ++train) {
            const float pulse = 0.6f + 0.05f * static_cast<float>((index + train) % 5);
            std::array<float, 20> matrix{};
            matrix[0] = pulse;
            matrix[6] = 1;
            matrix[12] = pulse;
            matrix[18] = 1;
            // Every other one with an offset, which keeps it on the matrix's own shading whatever the savings; the
            // rest only weigh the channels.
            if (train % 2 == 0) {
                matrix[4] = 0.02f * static_cast<float>(train + 1);
            }
            drawQuad(device, {.shader = Shader::ColorMatrix, .texture = engine, .colorMatrix = matrix},
                     quad(20 + 89.5f * static_cast<float>(train), 48 + 52.0f * static_cast<float>(train % 3), 96, 48));
        }
        drawQuad(device, {.texture = smoke}, quad(120 + 5.5f * static_cast<float>(index), 28, 40, 40, {1, 1, 1, 0.5f}));
        device.endFrame();
    };
    device.setKeepsPicture(true);
    for (const bool around : {true, false}) {
        SCOPED_TRACE(around ? "drawn around covers" : "drawn whole under them");
        Savings::current() = Savings();
        Savings::current().drawAroundCovers = around;
        device.forgetPicture();
        for (int index = 0; index < 8; ++index) {
            SCOPED_TRACE(index);
            draw(index);
            EXPECT_TRUE(device.readScreen() == device.readScreenDrawnWhole());
        }
    }
    Savings::current() = Savings();
}

TEST(ProcessorKeptPictureOfTrains, BoxesStartedFromACopyOfWhatLiesBelowShowAsDrawnWhole) {
    // A locomotive that pulses over opaque ground, translucent rails and a platform: its boxes start from a copy of
    // what those gave. Meanwhile the copy must give way where what it stands for changes: a crate that covers the
    // ground above the locomotive and drops by three pixels a frame (what the ground left undrawn under it shows
    // next), a lamp that comes and goes below it (the order shifts), the platform retinted for one frame, a puff of
    // smoke that comes and goes between the covers, and the crate gone for good.
    constexpr int SCREEN_WIDTH = 160;
    constexpr int SCREEN_HEIGHT = 96;
    constexpr int FRAMES = 14;
    ProcessorDevice device(SCREEN_WIDTH, SCREEN_HEIGHT);
    Image soil = varied(6, 5);
    for (Pixel& texel : soil.pixels()) {
        texel.alpha = 255;
    }
    const Ref<Texture> ground = device.createTexture(soil);
    const Ref<Texture> rails = device.createTexture(varied(8, 4));
    const Ref<Texture> engine = device.createTexture(Image(8, 4, {200, 60, 40, 255}));
    const Ref<Texture> crate = device.createTexture(Image(4, 4, {120, 90, 50, 255}));
    const Ref<Texture> smoke = device.createTexture(varied(4, 4));
    const auto draw = [&](int index) {
        device.beginFrame();
        device.setProjection(topLeftProjection(SCREEN_WIDTH, SCREEN_HEIGHT));
        device.clear({0.3f, 0.5f, 0.8f, 1});
        drawQuad(device, {.texture = ground}, quad(0, 16, SCREEN_WIDTH, 80));
        if (index == 4 || index == 5 || index == 9) {
            drawQuad(device, {}, quad(30, 30, 6, 40, {1, 0.9f, 0.3f, 0.7f}));
        }
        drawQuad(device, {.texture = rails}, quad(0, 50, SCREEN_WIDTH, 20));
        drawQuad(device, {}, quad(10, 40, 120, 12, {0.6f, index == 7 ? 0.3f : 0.6f, 0.5f, 0.5f}));
        std::array<float, 20> matrix{};
        matrix[0] = 0.6f + 0.07f * static_cast<float>(index % 4);
        matrix[6] = 1;
        matrix[12] = 0.8f;
        matrix[18] = 1;
        drawQuad(device, {.shader = Shader::ColorMatrix, .texture = engine, .colorMatrix = matrix},
                 quad(40.5f, 36, 64, 30));
        if (index % 2 == 0) {
            drawQuad(device, {.texture = smoke}, quad(70, 20, 24, 24, {1, 1, 1, 0.6f}));
        }
        if (index < 11) {
            drawQuad(device, {.texture = crate}, quad(90, 30 + 3.0f * static_cast<float>(index), 24, 20));
        }
        drawQuad(device, {}, quad(100, 24, 20, 10, {0.9f, 0.9f, 0.9f, 1}));
        device.endFrame();
    };
    expectEachPassShowsAsTheFirst(device, {"without the copy", "with it"}, FRAMES, [&](std::size_t pass, int index) {
        Savings::current() = Savings();
        Savings::current().keepWhatLiesBelow = pass == 1;
        draw(index);
    });
}

TEST(ProcessorKeptPictureOfHills, CloudsDriftingBehindSlopingHillsShowAsDrawnWhole) {
    // Two clouds drift by a quarter of a pixel a frame behind a hill, opaque below its sloping top, over the whole
    // screen: one wholly behind the slope, one peeking over it. The hill stands still, then moves by two pixels, then
    // is given a lower slope; what its strips painted before must not hide the clouds after either.
    constexpr int SCREEN = 256;
    constexpr int FRAMES = 12;
    ProcessorDevice device(SCREEN, SCREEN);
    const auto hillOf = [](int lowered) {
        Image image = varied(64, 64);
        for (int x = 0; x < 64; ++x) {
            for (int row = 0; row < 64; ++row) {
                image.at(x, 63 - row).alpha = row <= x - lowered ? 255 : 0;
            }
        }
        return image;
    };
    const Ref<Texture> hill = device.createTexture(hillOf(0));
    const Ref<Texture> cloud = device.createTexture(varied(8, 4));
    const auto draw = [&](int index) {
        if (index == 8) {
            hill->setPixels(hillOf(12));
        }
        const float drift = 0.25f * static_cast<float>(index);
        device.beginFrame();
        device.setProjection(topLeftProjection(SCREEN, SCREEN));
        device.clear({0.3f, 0.5f, 0.8f, 1});
        drawQuad(device, {.texture = cloud}, quad(200 + drift, 90, 40, 24, {1, 1, 1, 0.6f}));
        drawQuad(device, {.texture = cloud}, quad(150 - drift, 70, 48, 30, {1, 1, 1, 0.6f}));
        drawQuad(device, {.texture = hill}, quad(index >= 5 ? -2.0f : 0.0f, 0, SCREEN, SCREEN));
        device.endFrame();
    };
    expectEachPassShowsAsTheFirst(device, {"without strips", "with strips", "with strips every other frame"}, FRAMES,
                                  [&](std::size_t pass, int index) {
                                      if (index == 0) {
                                          hill->setPixels(hillOf(0));
                                      }
                                      Savings::current() = Savings();
                                      Savings::current().coversInStrips = pass == 1 || (pass == 2 && index % 2 == 0);
                                      draw(index);
                                  });
}

TEST(FlatInsides, FindTheLargestRangeOfTexelsOfOneColourInsideTheRangeAsked) {
    // A picture of 8 by 6 of texels that differ, but for a block of one colour; its rows bottom first, as a
    // texture's.
    constexpr int SIDE = 8;
    std::vector<std::uint32_t> texels(SIDE * 6);
    for (std::size_t texel = 0; texel < texels.size(); ++texel) {
        texels[texel] = static_cast<std::uint32_t>(texel) * 0x01010101U;
    }
    for (int y = 1; y <= 4; ++y) {
        for (int x = 2; x <= 6; ++x) {
            texels[static_cast<std::size_t>(y * SIDE + x)] = 0xFFEEDDCCU;
        }
    }
    texels[static_cast<std::size_t>(4 * SIDE + 6)] = 1;
    struct Case {
        const char* name;
        TexelRange within;
        TexelRange flat;
    };
    for (const Case& asked : {
             Case{"the whole picture: the block but its corner, taller than wide", {0, 0, 7, 5}, {2, 1, 5, 4}},
             Case{"a part of the block", {3, 0, 7, 2}, {3, 1, 6, 2}},
             Case{"one column of it, too narrow", {6, 0, 6, 5}, {}},
             Case{"beside it", {0, 0, 1, 5}, {}},
         }) {
        SCOPED_TRACE(asked.name);
        EXPECT_EQ(FlatInsides::largestFlat(texels.data(), SIDE, asked.within), asked.flat);
    }
}

TEST(ProcessorKeptPictureOfClouds, FlatCloudsDriftingShowAsDrawnWholeAndAreDrawnAgainOnlyAroundTheirInsides) {
    // Clouds of one colour inside, with edges of many, clear around them, drift by fractions of a pixel: one opaque
    // and magnified, drifting sideways, that a bird crosses and that changes its tint once; one half clear and
    // shrunk, drifting down over a patch of sky that pulses in some frames. Only along their edges, and where the
    // bird and the patch change, does a pixel change.
    constexpr int SCREEN_WIDTH = 256;
    constexpr int SCREEN_HEIGHT = 128;
    constexpr int FRAMES = 12;
    ProcessorDevice device(SCREEN_WIDTH, SCREEN_HEIGHT);
    const auto cloudOf = [](std::uint8_t alpha) {
        Image image = varied(40, 24);
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 40; ++x) {
                const double across = (x - 19.5) / 19.5;
                const double up = (y - 11.5) / 11.5;
                const double reach = across * across + up * up;
                if (reach > 1) {
                    image.at(x, y) = {0, 0, 0, 0};
                } else if (reach < 0.6) {
                    image.at(x, y) = {250, 248, 240, alpha};
                }
            }
        }
        return image;
    };
    const Ref<Texture> opaqueCloud = device.createTexture(cloudOf(255));
    const Ref<Texture> clearCloud = device.createTexture(cloudOf(150));
    const Ref<Texture> bird = device.createTexture(varied(4, 3));
    const auto draw = [&](int index) {
        const float drift = 0.2f * static_cast<float>(index);
        device.beginFrame();
        device.setProjection(topLeftProjection(SCREEN_WIDTH, SCREEN_HEIGHT));
        device.clear({0.3f, 0.5f, 0.8f, 1});
        const float pulse = index % 4 == 1 ? 0.1f * static_cast<float>(index) : 0.2f;
        drawQuad(device, {}, quad(190, 40, 20, 20, {pulse, 0.6f, 0.9f, 1}));
        const Color tint = index == 7 ? Color{1, 0.9f, 0.9f, 1} : Color{1, 1, 1, 1};
        drawQuad(device, {.texture = opaqueCloud}, quad(10 + drift, 20, 140, 80, tint));
        drawQuad(device, {.texture = clearCloud}, quad(160, 30 + 1.5f * drift, 90, 50));
        if (index >= 3 && index <= 6) {
            drawQuad(device, {.texture = bird}, quad(30 + 10 * static_cast<float>(index), 45, 8, 6));
        }
        device.endFrame();
    };
    std::array<long long, 2> redrawn{};
    expectEachPassShowsAsTheFirst(device, {"drawn whole inside", "inside left out"}, FRAMES,
                                  [&](std::size_t pass, int index) {
                                      Savings::current() = Savings();
                                      Savings::current().flatInsidesLeftOut = pass == 1;
                                      draw(index);
                                      redrawn.at(pass) += index > 0 ? device.redrawnPixels() : 0;
                                  });
    // The opaque cloud's inside alone holds some 3,000 pixels, left out in most frames.
    EXPECT_LT(redrawn[1], redrawn[0] - 10000);
}

TEST(ProcessorKeptPictureAtRandom, CloudsBehindLargeHillsOpaqueInPlacesShowAsDrawnWhole) {
    // Hills opaque below a ragged top, large enough that the changes behind them are cut by what their narrow strips
    // paint, over clouds large enough to be cut so. Most frames the hills stand still; now and then one moves by less
    // than a pixel or by several, is flipped, is read beyond its edges clamped or wrapped, is tinted a little clear,
    // drawn through a matrix or added, given new texels, let go and made again, drawn through a part of the screen,
    // or trades places, and some hang upside down; the picture is now and then lost, and the screen resized.
    constexpr int SCREEN_WIDTH = 256;
    constexpr int SCREEN_HEIGHT = 192;
    constexpr int SCENES = 16;
    constexpr int FRAMES = 60;
    static constexpr int HILL_WIDTH = 48;
    static constexpr int HILL_HEIGHT = 40;
    enum class Look { Plain, Matrix, Added };
    struct Piece {
        bool hill = false;
        float x = 0;
        float y = 0;
        float width = 0;
        float height = 0;
        float leftU = 0;
        float rightU = 1;
        float alpha = 1;
        Look look = Look::Plain;
        bool shown = true;
        bool inViewport = false;
        bool upsideDown = false;
        std::size_t texture = 0;
    };
    // Opaque below a top that climbs and falls at random, and above it clear, partly clear or here and there opaque.
    const auto hillOf = [](unsigned seed) {
        std::mt19937 shape(seed);
        Image image = varied(HILL_WIDTH, HILL_HEIGHT);
        int top = static_cast<int>(shape() % HILL_HEIGHT);
        for (int x = 0; x < HILL_WIDTH; ++x) {
            top = std::clamp(top + static_cast<int>(shape() % 9) - 4, 0, HILL_HEIGHT);
            for (int row = 0; row < HILL_HEIGHT; ++row) {
                auto& texel = image.at(x, HILL_HEIGHT - 1 - row);
                texel.alpha = row < top || shape() % 8 == 0 ? 255
                              : x % 3 == 0                  ? 0
                                                            : std::min<std::uint8_t>(texel.alpha, 200);
            }
        }
        return image;
    };
    for (unsigned scene = 1; scene <= SCENES; ++scene) {
        SCOPED_TRACE(scene);
        Rolls rolls{std::mt19937(scene)};
        int width = SCREEN_WIDTH;
        const int height = SCREEN_HEIGHT;
        ProcessorDevice device(width, height);
        device.setKeepsPicture(true);
        std::vector<Ref<Texture>> textures;
        for (unsigned index = 0; index < 3; ++index) {
            textures.push_back(device.createTexture(hillOf(scene * 10 + index)));
        }
        const Ref<Texture> cloud = device.createTexture(varied(8, 4));
        std::vector<Piece> pieces;
        for (int index = 0; index < 8; ++index) {
            Piece& piece = pieces.emplace_back();
            piece.hill = index % 2 == 1;
            piece.width = piece.hill ? rolls.between(160, 300) : rolls.between(30, 90);
            piece.x = piece.hill ? rolls.between(-40, 100) : rolls.between(-20, SCREEN_WIDTH - 40);
            piece.y = piece.hill ? rolls.between(0, 90) : rolls.between(40, SCREEN_HEIGHT - 20);
            piece.height =
                piece.hill ? rolls.between(80, SCREEN_HEIGHT + 20 - static_cast<int>(piece.y)) : rolls.between(20, 50);
            piece.upsideDown = piece.hill && rolls.chance(30);
            piece.alpha = piece.hill || rolls.chance(50) ? 1 : 0.6f;
            piece.texture = rolls.random() % textures.size();
        }
        for (int index = 0; index < FRAMES; ++index) {
            SCOPED_TRACE(index);
            Savings::current() = Savings();
            Savings::current().coversInStrips = !rolls.chance(15);
            Savings::current().keepCoversAsBefore = !rolls.chance(10);
            Savings::current().pairAlikeDraws = !rolls.chance(10);
            for (Piece& piece : pieces) {
                if (!piece.hill) {
                    piece.x += rolls.chance(10) ? rolls.between(-8, 8) : 0.25f;
                    piece.y += rolls.chance(10) ? rolls.between(-8, 8) : 0;
                    continue;
                }
                piece.x += rolls.chance(3) ? 0.375f : rolls.chance(2) ? rolls.between(-5, 5) : 0;
                if (rolls.chance(1)) {
                    std::swap(piece.leftU, piece.rightU);
                }
                if (rolls.chance(1)) {
                    const bool beyond = piece.leftU < 0 || piece.rightU < 0;
                    piece.leftU = piece.leftU < piece.rightU ? (beyond ? 0.0f : -0.25f) : (beyond ? 1.0f : 1.25f);
                    piece.rightU = piece.leftU < 0.5f ? (beyond ? 1.0f : 1.25f) : (beyond ? 0.0f : -0.25f);
                }
                piece.alpha = rolls.chance(2) ? (piece.alpha == 1 ? 0.9f : 1) : piece.alpha;
                piece.look = rolls.chance(1) ? static_cast<Look>(rolls.random() % 3) : piece.look;
                piece.shown = rolls.chance(1) ? !piece.shown : piece.shown;
                piece.inViewport = rolls.chance(1) ? !piece.inViewport : piece.inViewport;
            }
            if (rolls.chance(8)) {
                const std::size_t below = rolls.random() % (pieces.size() - 1);
                std::swap(pieces[below], pieces[below + 1]);
            }
            if (rolls.chance(6)) {
                const std::size_t texture = rolls.random() % textures.size();
                textures[texture]->setPixels(hillOf(rolls.random()));
            }
            if (rolls.chance(3)) {
                const std::size_t texture = rolls.random() % textures.size();
                const TextureWrap wrap = textures[texture]->wrap();
                textures[texture]->dispose();
                textures[texture] = device.createTexture(hillOf(rolls.random()));
                textures[texture]->setWrap(wrap);
            }
            if (rolls.chance(4)) {
                Texture& texture = *textures[rolls.random() % textures.size()];
                texture.setWrap(texture.wrap() == TextureWrap::Clamp ? TextureWrap::Repeat : TextureWrap::Clamp);
            }
            if (rolls.chance(3)) {
                device.forgetPicture();
            }
            if (rolls.chance(2)) {
                width = width == SCREEN_WIDTH ? SCREEN_WIDTH - 40 : SCREEN_WIDTH;
                device.resize(width, height);
            }
            device.beginFrame();
            device.setProjection(topLeftProjection(width, height));
            device.clear({0.3f, 0.5f, 0.8f, 1});
            for (const Piece& piece : pieces) {
                if (!piece.shown) {
                    continue;
                }
                std::array<Vertex, 4> corners =
                    quad(piece.x, piece.y, piece.width, piece.height, {1, 0.9f, 1, piece.alpha});
                if (!piece.hill) {
                    drawQuad(device, {.texture = cloud}, corners);
                    continue;
                }
                corners[0].u = corners[2].u = piece.leftU;
                corners[1].u = corners[3].u = piece.rightU;
                if (piece.upsideDown) {
                    std::swap(corners[0].v, corners[2].v);
                    std::swap(corners[1].v, corners[3].v);
                }
                std::array<float, 20> matrix{};
                matrix[0] = 0.9f;
                matrix[6] = 1;
                matrix[12] = 0.8f;
                matrix[18] = 1;
                const Ref<Texture>& texture = textures[piece.texture];
                const Material material =
                    piece.look == Look::Matrix
                        ? Material{.shader = Shader::ColorMatrix, .texture = texture, .colorMatrix = matrix}
                    : piece.look == Look::Added ? Material{.texture = texture, .destinationBlend = BlendFactor::One}
                                                : Material{.texture = texture};
                if (piece.inViewport) {
                    device.setViewport({16, 8, static_cast<float>(width - 48), static_cast<float>(height - 40)});
                    device.setProjection(topLeftProjection(width - 48, height - 40));
                }
                drawQuad(device, material, corners);
                if (piece.inViewport) {
                    device.setViewport({0, 0, static_cast<float>(width), static_cast<float>(height)});
                    device.setProjection(topLeftProjection(width, height));
                }
            }
            // New texels once the frame's draws are made, which those draws do not show.
            if (rolls.chance(4)) {
                textures[rolls.random() % textures.size()]->setPixels(hillOf(rolls.random()));
            }
            device.endFrame();
            const bool same = device.readScreen() == device.readScreenDrawnWhole();
            EXPECT_TRUE(same);
            if (!same) {
                break;
            }
        }
    }
    Savings::current() = Savings();
}

TEST(ProcessorKeptPictureAtRandom, BoxesStartedFromACopyOfWhatLiesBelowShowAsDrawnWhole) {
    // Opaque pictures large enough to be drawn around, tints, pictures through a matrix and translucent ones, which
    // move, pan together, are retinted, come and go and trade places in the order, over pictures given new texels,
    // with the savings that leave pixels under covers undrawn, count changes only where they show, pair draws by kind
    // or keep the covers of the last frame switched off and on between frames and the picture now and then lost.
    constexpr int SCREEN_WIDTH = 128;
    constexpr int SCREEN_HEIGHT = 96;
    constexpr int SCENES = 40;
    constexpr int FRAMES = 40;
    enum class Kind { Opaque, Tint, Matrix, Translucent };
    struct Layer {
        Kind kind = Kind::Opaque;
        float x = 0;
        float y = 0;
        float width = 0;
        float height = 0;
        float green = 0.5f;
        bool shown = true;
        std::size_t texture = 0;
    };
    // Of the four pictures, the first two are opaque, and the others wholly clear but for a block that their new
    // texels place anew.
    const auto picture = [](std::size_t index, std::uint8_t red) {
        Image image = varied(4 + static_cast<int>(index), 3 + static_cast<int>(index));
        image.at(1, 1).red = red;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const bool block = std::abs(x - red % image.width()) + std::abs(y - red / 8 % image.height()) <= 1;
                image.at(x, y).alpha = index < 2 ? 255 : block ? image.at(x, y).alpha : 0;
            }
        }
        return image;
    };
    constexpr std::array<bool Savings::*, 15> SWITCHED = {
        &Savings::hiddenNotDrawn,     &Savings::drawAroundCovers,       &Savings::cutEachPiece,
        &Savings::clearNotDrawn,      &Savings::cutToWhatShows,         &Savings::colorMatrixHides,
        &Savings::keepWhatLiesBelow,  &Savings::damagePerTriangle,      &Savings::changesOnlyWhereShown,
        &Savings::pairAlikeDraws,     &Savings::keepCoversAsBefore,     &Savings::coversInStrips,
        &Savings::rowsCutUnderCovers, &Savings::smallMoversHideNothing, &Savings::putBelowAroundCovers};
    for (unsigned scene = 1; scene <= SCENES; ++scene) {
        SCOPED_TRACE(scene);
        Rolls rolls{std::mt19937(scene)};
        ProcessorDevice device(SCREEN_WIDTH, SCREEN_HEIGHT);
        device.setKeepsPicture(true);
        std::vector<Ref<Texture>> textures;
        for (std::size_t index = 0; index < 4; ++index) {
            textures.push_back(device.createTexture(picture(index, 40)));
        }
        std::vector<Layer> layers(static_cast<std::size_t>(rolls.between(5, 12)));
        for (Layer& layer : layers) {
            layer.kind = static_cast<Kind>(rolls.random() % 4);
            layer.width = rolls.between(8, 70);
            layer.height = rolls.between(8, 60);
            layer.x = rolls.between(-10, SCREEN_WIDTH - 10);
            layer.y = rolls.between(-10, SCREEN_HEIGHT - 10);
            layer.texture = rolls.random() % (layer.kind == Kind::Opaque ? 2 : 4);
        }
        for (int index = 0; index < FRAMES; ++index) {
            Savings::current() = Savings();
            for (bool Savings::* saving : SWITCHED) {
                Savings::current().*saving = !rolls.chance(10);
            }
            for (Layer& layer : layers) {
                layer.x += rolls.chance(8) ? rolls.between(-6, 6) : 0;
                layer.y += rolls.chance(5) ? rolls.between(-6, 6) / 2 : 0;
                layer.green = rolls.chance(10) ? rolls.between(2, 10) / 10 : layer.green;
                layer.shown = rolls.chance(5) ? !layer.shown : layer.shown;
            }
            // Now and then a pan, which looks for what moved, and cuts no change to where it shows.
            if (rolls.chance(10)) {
                const float by = rolls.between(-4, 4);
                for (Layer& layer : layers) {
                    layer.x += by;
                }
            }
            if (rolls.chance(10)) {
                const std::size_t below = rolls.random() % (layers.size() - 1);
                std::swap(layers[below], layers[below + 1]);
            }
            // Or one is drawn several places earlier or later, over or under others that stay as they were.
            if (rolls.chance(5)) {
                const std::size_t from = rolls.random() % layers.size();
                const std::size_t to = rolls.random() % layers.size();
                const Layer moved = layers[from];
                layers.erase(layers.begin() + static_cast<std::ptrdiff_t>(from));
                layers.insert(layers.begin() + static_cast<std::ptrdiff_t>(to), moved);
            }
            if (rolls.chance(5)) {
                const std::size_t texture = rolls.random() % textures.size();
                textures[texture]->setPixels(picture(texture, static_cast<std::uint8_t>(rolls.random() % 256)));
            }
            if (rolls.chance(3)) {
                device.forgetPicture();
            }
            device.beginFrame();
            device.setProjection(topLeftProjection(SCREEN_WIDTH, SCREEN_HEIGHT));
            device.clear({0.3f, 0.5f, 0.8f, 1});
            for (const Layer& layer : layers) {
                if (!layer.shown) {
                    continue;
                }
                const bool tinted = layer.kind == Kind::Tint || layer.kind == Kind::Translucent;
                const auto corners = quad(layer.x, layer.y, layer.width, layer.height,
                                          tinted ? Color{1, layer.green, 0.5f, 0.6f} : Color{1, 1, 1, 1});
                std::array<float, 20> matrix{};
                matrix[0] = layer.green;
                matrix[6] = 1;
                matrix[12] = 0.8f;
                matrix[18] = 1;
                const Ref<Texture>& texture = textures[layer.texture];
                switch (layer.kind) {
                case Kind::Tint:
                    drawQuad(device, {}, corners);
                    break;
                case Kind::Matrix:
                    drawQuad(device, {.shader = Shader::ColorMatrix, .texture = texture, .colorMatrix = matrix},
                             corners);
                    break;
                case Kind::Opaque:
                case Kind::Translucent:
                    drawQuad(device, {.texture = texture}, corners);
                    break;
                }
            }
            device.endFrame();
            const bool same = device.readScreen() == device.readScreenDrawnWhole();
            EXPECT_TRUE(same) << "frame " << index;
            if (!same) {
                break;
            }
        }
    }
    Savings::current() = Savings();
}

TEST(ProcessorDevice, APulseThroughAMatrixShowsNewTexelsOfItsTextureAndOfATargetDrawnIntoAgain) {
    // Samples kept for a pulsing picture must not outlive what they sampled: a target drawn into again, a texture
    // given new pixels, or one let go and another made in its place, which may take its memory.
    constexpr int PICTURE_WIDTH = 7;
    constexpr int PICTURE_HEIGHT = 5;
    struct Scene {
        ProcessorDevice device{WIDTH, HEIGHT};
        Ref<Texture> picture = device.createTexture(varied(PICTURE_WIDTH, PICTURE_HEIGHT));
        Ref<Texture> target = device.createRenderTarget(16, 12);
    };
    const auto frame = [](Scene& scene, int index) {
        ProcessorDevice& device = scene.device;
        if (index == 4) {
            // Made before the old one goes, so that the new texels may take the old ones' place.
            const Image other = varied(PICTURE_HEIGHT, PICTURE_WIDTH).resized(PICTURE_WIDTH, PICTURE_HEIGHT);
            scene.picture->dispose();
            scene.picture = device.createTexture(other);
        }
        if (index == 6) {
            scene.picture->setPixels(Image(PICTURE_WIDTH, PICTURE_HEIGHT, {30, 200, 90, 160}));
        }
        std::array<float, 20> matrix{};
        matrix[0] = 0.6f + 0.05f * static_cast<float>(index % 4);
        matrix[4] = 0.03f;
        matrix[6] = 1;
        matrix[12] = 0.8f;
        matrix[18] = 1;
        const Material pulsing{.shader = Shader::ColorMatrix, .texture = scene.picture, .colorMatrix = matrix};
        device.beginFrame();
        // The target is drawn into through the matrix too, where its own samples are kept.
        device.setRenderTarget(scene.target);
        device.setProjection(topLeftProjection(16, 12));
        device.clear({0.1f * static_cast<float>(index / 3), 0.4f, 0.7f, 1});
        drawQuad(device, pulsing, quad(2, 1, 11.5f, 9.25f));
        device.setRenderTarget(nullptr);
        device.setProjection(topLeftProjection(WIDTH, HEIGHT));
        device.clear({0.3f, 0.5f, 0.2f, 1});
        drawQuad(device, pulsing, quad(1.25f, 2.5f, 29.5f, 21));
        drawQuad(device, {.shader = Shader::ColorMatrix, .texture = scene.target, .colorMatrix = matrix},
                 quad(33.75f, 4, 27, 37.5f));
        device.endFrame();
        return device.readScreen();
    };
    for (const bool keepsPicture : {false, true}) {
        SCOPED_TRACE(keepsPicture ? "picture kept" : "drawn whole each frame");
        Scene saved;
        Scene plain;
        saved.device.setKeepsPicture(keepsPicture);
        for (int index = 0; index < 8; ++index) {
            SCOPED_TRACE(index);
            Savings::current() = Savings::none();
            const Image expected = frame(plain, index);
            Savings::current() = Savings();
            EXPECT_TRUE(frame(saved, index) == expected);
        }
    }
    Savings::current() = Savings();
}

TEST(ProcessorKeptPictureOfAPan, ABackdropThatChangesThroughHolesInPanningScenery) {
    // Opaque scenery with holes, panned by whole pixels over a backdrop that changes in every frame: each hole must
    // be drawn again to its last row and column wherever it lies against the squares that the picture moves by and
    // the words that the screen's covered tiles are kept in. The screen is wider than two such words and cut by its
    // right and top edges inside a square: in the second size, inside its last tile too, so that its last column and
    // row of squares hold one tile each way.
    for (const auto& [width, height] : {std::pair{542, 46}, std::pair{538, 42}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        // From the screen's top left, before the pan. Five side by side, over rows alike up to a top four pixels into a
        // square: one wide, two a tile apart, one across the first words' edge and one a tile wide. Then one in the
        // first word alone and one in the last word alone, each over rows that are covered all along, and one off the
        // screen's right and bottom.
        constexpr std::array HOLES = {Rect{10, 10, 40, 16},  Rect{100, 10, 10, 16}, Rect{114, 10, 16, 16},
                                      Rect{250, 10, 12, 16}, Rect{300, 10, 4, 16},  Rect{60, 26, 20, 4},
                                      Rect{524, 0, 12, 6},   Rect{500, 36, 200, 40}};
        constexpr float MARGIN = 40;
        ProcessorDevice device(width, height);
        const auto draw = [&](int index) {
            const float pan = -3.0f * static_cast<float>(index);
            device.beginFrame();
            device.setProjection(topLeftProjection(width, height));
            device.clear({0.3f, 0.5f, 0.8f, 1});
            drawQuad(device, {}, quad(0, 0, width, height, {0.2f + 0.08f * static_cast<float>(index), 0.6f, 0.3f, 1}));
            std::vector<Vertex> corners;
            std::vector<std::uint32_t> indices;
            const auto add = [&](float left, float top, float right, float bottom, Color tint) {
                const auto piece = quad(left + pan, top, right - left, bottom - top, tint);
                addQuad(corners, indices, piece);
            };
            // The scenery in bands between the holes' top and bottom edges, each band in runs between its holes.
            std::vector<float> edges = {-MARGIN, height + MARGIN};
            for (const Rect& hole : HOLES) {
                edges.push_back(hole.y);
                edges.push_back(hole.y + hole.height);
            }
            std::ranges::sort(edges);
            for (std::size_t band = 0; band + 1 < edges.size(); ++band) {
                const float top = edges[band];
                const float bottom = edges[band + 1];
                if (bottom <= top) {
                    continue;
                }
                std::vector<Rect> crossing;
                std::ranges::copy_if(HOLES, std::back_inserter(crossing),
                                     [&](const Rect& hole) { return hole.y < bottom && hole.y + hole.height > top; });
                std::ranges::sort(crossing, {}, &Rect::x);
                float left = -MARGIN;
                for (const Rect& hole : crossing) {
                    if (hole.x > left) {
                        add(left, top, hole.x, bottom, {0.8f, 0.7f, 0.4f + 0.001f * top, 1});
                    }
                    left = std::max(left, hole.x + hole.width);
                }
                add(left, top, width + MARGIN, bottom, {0.8f, 0.7f, 0.4f + 0.001f * top, 1});
            }
            // A lamp over a piece of the scenery, of the same corners as a piece of its own, that pulses as it pans.
            add(200, 30, 216, 40, {0.3f, 0.3f, 0.9f, 1});
            add(200, 30, 216, 40, {1, 0.1f * static_cast<float>(index), 0, 0.5f});
            device.draw({}, corners, indices);
            device.endFrame();
        };
        device.setKeepsPicture(true);
        for (int index = 0; index < 8; ++index) {
            SCOPED_TRACE(index);
            draw(index);
            EXPECT_TRUE(device.readScreen() == device.readScreenDrawnWhole());
        }
    }
}

TEST(ProcessorKeptPictureOfAPan, SceneryMovesAcrossAStillBarOnlyWhereTheBarIsDrawnAgain) {
    // Scenery of squares of many colours, panned by whole pixels under two still bars, each a few squares of the
    // moved picture wide and as high as the screen: an opaque one, under the middle of which nothing changes and
    // nothing is drawn again, and a half-clear one, through which the scenery shows and which is drawn again in every
    // frame. The scenery on each side of either bar moves; the picture under the half-clear bar may move with it, as
    // the bar is drawn over it after, but the middle of the opaque one must stay as it was.
    constexpr int SCREEN_WIDTH = 128;
    constexpr int SCREEN_HEIGHT = 32;
    constexpr float SQUARE = 12;
    constexpr std::array PANS = {0.0f, -3.0f, -6.0f, -9.0f, -4.0f, -1.0f, 6.0f};
    ProcessorDevice device(SCREEN_WIDTH, SCREEN_HEIGHT);
    // The opaque bar is striped a pixel a stripe, so that a part of it moved shows.
    Image stripes(24, 4);
    for (int y = 0; y < stripes.height(); ++y) {
        for (int x = 0; x < stripes.width(); ++x) {
            stripes.at(x, y) = {static_cast<std::uint8_t>(40 + x * 9), static_cast<std::uint8_t>(200 - x * 7), 90, 255};
        }
    }
    const Ref<Texture> bar = device.createTexture(stripes);
    const auto draw = [&](float pan) {
        device.beginFrame();
        device.setProjection(topLeftProjection(SCREEN_WIDTH, SCREEN_HEIGHT));
        device.clear({0.3f, 0.5f, 0.8f, 1});
        std::vector<Vertex> corners;
        std::vector<std::uint32_t> indices;
        for (int row = 0; row < 3; ++row) {
            for (int column = -2; column < 14; ++column) {
                const Color tint{0.06f * static_cast<float>(column + 2), 0.3f * static_cast<float>(row), 0.5f, 1};
                const auto square = quad(SQUARE * static_cast<float>(column) + pan, SQUARE * static_cast<float>(row),
                                         SQUARE, SQUARE, tint);
                addQuad(corners, indices, square);
            }
        }
        device.draw({}, corners, indices);
        drawQuad(device, {.texture = bar}, quad(40, 0, 24, SCREEN_HEIGHT));
        drawQuad(device, {}, quad(80, 0, 16, SCREEN_HEIGHT, {0.9f, 0.2f, 0.2f, 0.5f}));
        device.endFrame();
    };
    device.setKeepsPicture(true);
    for (const float pan : PANS) {
        SCOPED_TRACE(pan);
        draw(pan);
        EXPECT_TRUE(device.readScreen() == device.readScreenDrawnWhole());
    }
}

// GL leaves a texture read while it is drawn into undefined. Here such a draw is left out: the target keeps its
// pixels and its revision, so that a kept frame that shows it does not take it for changed.
TEST(ProcessorDevice, ATargetDrawnIntoItselfKeepsItsPixelsAndItsRevision) {
    ProcessorDevice device(8, 8, PixelOrder::Rgba);
    const Ref<Texture> target = device.createRenderTarget(6, 4);
    device.setRenderTarget(target);
    device.setProjection(topLeftProjection(6, 4));
    device.clear({0.2f, 0.6f, 0.4f, 0.5f});
    const Image before = target->readPixels();
    const std::uint64_t revision = target->revision();
    for (const Shader shader : {Shader::Unlit, Shader::ColorMatrix}) {
        drawQuad(device,
                 {.shader = shader,
                  .texture = target,
                  .sourceBlend = BlendFactor::One,
                  .destinationBlend = BlendFactor::One,
                  .colorMatrix = {1, 0, 0, 0, 0.5f, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0}},
                 quadAt({{{-1, -1}, {7, 0}, {0, 5}, {6, 4}}}));
    }
    EXPECT_TRUE(target->readPixels() == before);
    EXPECT_EQ(target->revision(), revision);
}

// A surface lent to draw into holds the picture: the device makes no room of its own for it, or lets go of that room.
TEST(ProcessorDevice, HoldsNoPictureOfItsOwnWhileASurfaceHoldsIt) {
    // Small enough to lie on the heap that is counted, rather than in room mapped apart.
    constexpr int SIDE = 64;
    constexpr std::size_t PICTURE_BYTES = sizeof(std::uint32_t) * SIDE * SIDE;
    std::vector<std::uint32_t> surface(static_cast<std::size_t>(SIDE) * SIDE);
    const PixelSurface lent{surface.data(), SIDE, SIDE, 4 * SIDE, PixelOrder::Bgra};
    // Lent a window's pixels from its start, as on the desktop, it makes none.
    ProcessorDevice device(SIDE, SIDE, PixelOrder::Bgra);
    device.drawInto(lent);
    EXPECT_TRUE(device.readScreen() == Image(SIDE, SIDE, {0, 0, 0, 255}));
    device.beginFrame();
    device.clear({0, 0, 1, 1});
    device.endFrame();
    EXPECT_TRUE(device.readScreen() == Image(SIDE, SIDE, {0, 0, 255, 255}));
    const std::size_t whileLent = bench::heapBytesInUse();
    device.drawIntoOwnPicture();
    device.setKeepsPicture(true);
    device.beginFrame();
    device.endFrame();
    EXPECT_TRUE(device.readScreen() == Image(SIDE, SIDE, {0, 0, 0, 255}));
    const std::size_t ofItsOwn = bench::heapBytesInUse();
    EXPECT_GE(ofItsOwn, whileLent + PICTURE_BYTES);
    // And lets go of its own when lent one again, keeping its picture there.
    device.drawInto(lent);
    EXPECT_LE(bench::heapBytesInUse() + PICTURE_BYTES, ofItsOwn);
}

TEST(ProcessorDevice, TakesPicturesFromFilesAndRefusesASurfaceItCannotDrawInto) {
    ProcessorDevice device(8, 8, PixelOrder::Rgba);
    const Image image = varied(7, 40);
    const Ref<Texture> texture = device.decodeTexture(image.encodePng());
    EXPECT_TRUE(texture->readPixels() == image);
    EXPECT_EQ(texture->alphaAt(0, 0), image.at(0, 0).alpha);
    EXPECT_THROW(device.decodeTexture(Bytes{1, 2, 3}), HostError);

    std::vector<std::uint32_t> pixels(64);
    EXPECT_THROW(device.drawInto({nullptr, 8, 8, 32, PixelOrder::Rgba}), HostError);
    EXPECT_THROW(device.drawInto({pixels.data(), 8, 8, 28, PixelOrder::Rgba}), HostError);
    EXPECT_THROW(device.drawInto({pixels.data(), 8, 8, 32, PixelOrder::Bgra}), HostError);
    EXPECT_THROW(device.drawInto({pixels.data(), 0, 8, 32, PixelOrder::Rgba}), HostError);
    EXPECT_THROW(device.resize(0, 5), HostError);
    EXPECT_THROW(device.createRenderTarget(0, 1), HostError);

    // A new size is black, and its first frame shows whole.
    device.resize(12, 6);
    device.setKeepsPicture(true);
    device.beginFrame();
    device.endFrame();
    EXPECT_TRUE(device.readScreen() == Image(12, 6, {0, 0, 0, 255}));
    EXPECT_THAT(device.changedRects(), testing::ElementsAre(ScreenRect{0, 0, 12, 6}));
    device.setKeepsPicture(false);
    device.beginFrame();

    // A disposed picture draws nothing.
    texture->dispose();
    device.clear({0, 0, 1, 1});
    device.setProjection(topLeftProjection(8, 8));
    drawQuad(device, {.texture = texture}, quad(0, 0, 8, 8));
    EXPECT_EQ(device.readScreen().at(3, 3), (Pixel{0, 0, 255, 255}));
}

/// Clear rows, clear margins of every width, an opaque block and half-clear texels, over bands of every kind: whole
/// ones and a short last one, and an odd number of rows.
Image withClearAndOpaqueParts() {
    Image image = varied(37, 3 * PNG_BAND_ROWS + 3);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            Pixel& pixel = image.at(x, y);
            if (y < 3 || x < y % 7 || x > 30 + y % 5) {
                pixel.alpha = 0;
            } else if (x >= 10 && x <= 20 && y >= 20 && y <= 40) {
                pixel.alpha = 255;
            }
        }
    }
    return image;
}

TEST(ProcessorDevice, APictureFromAnyKindOfFileIsTheTextureOfTheSamePixelsGivenWhole) {
    const Image image = withClearAndOpaqueParts();
    const Bytes banded = image.encodePng();
    ASSERT_TRUE(PngBands::of(banded));
    const std::vector<std::pair<const char*, Bytes>> files = {
        {"in bands", banded},
        // Its record gives its second band a checksum that the close does not sum up: the plain reader reads it.
        {"in bands with a record that misleads", withChunkByteChanged(banded, "bnDS", 4 + 8 * 1 + 7)},
        {"plain", pngOf(image, false)},
        {"interlaced", pngOf(image, true)},
    };
    // Each file is decoded here, not copied from the last texture made of it.
    Savings::current().decodeEachFileOnce = false;
    for (const PixelOrder order : {PixelOrder::Rgba, PixelOrder::Bgra}) {
        ProcessorDevice device(8, 8, order);
        const Ref<ProcessorTexture> given = cast<ProcessorTexture>(device.createTexture(image));
        const std::size_t texels = static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height());
        // Told that it is to be drawn soon, a picture in bands is begun on the workers, and the rest is the same.
        for (const auto& [kind, file] : files) {
            for (const bool soon : {false, true}) {
                SCOPED_TRACE(testing::Message() << kind << (order == PixelOrder::Rgba ? " in RGBA" : " in BGRA")
                                                << (soon ? ", decoded soon" : ""));
                const Ref<ProcessorTexture> read = cast<ProcessorTexture>(device.decodeTexture(file));
                if (soon) {
                    read->decodeSoon();
                }
                EXPECT_TRUE(read->readPixels() == image);
                EXPECT_TRUE(std::equal(read->texels(), read->texels() + texels, given->texels()));
                EXPECT_TRUE(std::equal(read->visibleColumns(), read->visibleColumns() + 2 * image.height(),
                                       given->visibleColumns()));
                EXPECT_FALSE(read->isOpaque());
                for (int y = 0; y < image.height(); ++y) {
                    for (int x = 0; x < image.width(); ++x) {
                        ASSERT_EQ(read->opaqueTexels().isOpaque(x, y), given->opaqueTexels().isOpaque(x, y))
                            << x << ", " << y;
                    }
                }
                const TexelRange rowsOfTheBlock{0, image.height() - 41, image.width() - 1, image.height() - 21};
                EXPECT_EQ(read->opaqueTexels().visibleWithin(rowsOfTheBlock),
                          given->opaqueTexels().visibleWithin(rowsOfTheBlock));
            }
        }
    }
    Savings::current() = Savings();
}

// The game's loading screen holds the same atlas as the first one: its file is decoded once, and the second texture
// shares the texels, unless the first no longer shows that file's picture.
TEST(ProcessorDevice, APictureFromTheBytesOfOneDecodedIsTheSameAndOneChangedOrGoneSinceLeavesItsOwnToDecode) {
    const Image image = withClearAndOpaqueParts();
    const Image other(image.width(), image.height(), {9, 8, 7, 255});
    enum class First { Decoded, Waiting, DecodedThenChanged, DecodedThenDisposed, OfAnotherFile };
    const std::vector<std::pair<const char*, First>> cases = {
        {"decoded", First::Decoded},
        {"still waiting", First::Waiting},
        {"given other pixels", First::DecodedThenChanged},
        {"disposed", First::DecodedThenDisposed},
        {"of another file", First::OfAnotherFile},
    };
    const auto sameAs = [&](const Ref<ProcessorTexture>& read, const ProcessorTexture& given) {
        const std::size_t texels = static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height());
        EXPECT_TRUE(read->readPixels() == image);
        EXPECT_TRUE(std::equal(read->texels(), read->texels() + texels, given.texels()));
        EXPECT_TRUE(
            std::equal(read->visibleColumns(), read->visibleColumns() + 2 * image.height(), given.visibleColumns()));
        const TexelRange rowsOfTheBlock{0, image.height() - 41, image.width() - 1, image.height() - 21};
        EXPECT_EQ(read->opaqueTexels().visibleWithin(rowsOfTheBlock),
                  given.opaqueTexels().visibleWithin(rowsOfTheBlock));
        EXPECT_FALSE(read->isOpaque());
    };
    for (const bool once : {true, false}) {
        Savings::current().decodeEachFileOnce = once;
        for (const auto& [name, first] : cases) {
            for (const bool banded : {true, false}) {
                for (const bool soon : {false, true}) {
                    SCOPED_TRACE(testing::Message() << "the first " << name << (banded ? ", in bands" : ", plain")
                                                    << (soon ? ", decoded soon" : "") << (once ? "" : ", saving off"));
                    ProcessorDevice device(8, 8);
                    const Ref<ProcessorTexture> given = cast<ProcessorTexture>(device.createTexture(image));
                    const Bytes file = banded ? image.encodePng() : pngOf(image, false);
                    const Ref<ProcessorTexture> earlier = cast<ProcessorTexture>(
                        device.decodeTexture(first == First::OfAnotherFile ? other.encodePng() : file));
                    if (first != First::Waiting) {
                        earlier->readPixels();
                    }
                    const Ref<ProcessorTexture> later = cast<ProcessorTexture>(device.decodeTexture(file));
                    if (first == First::DecodedThenChanged) {
                        earlier->setPixels(other);
                    } else if (first == First::DecodedThenDisposed) {
                        earlier->dispose();
                    }
                    if (soon) {
                        later->decodeSoon();
                    }
                    sameAs(later, *given);
                    if (first == First::Waiting) {
                        sameAs(earlier, *given);
                    } else if (first == First::DecodedThenChanged) {
                        EXPECT_TRUE(earlier->readPixels() == other);
                    }
                    // Texels shared stay as they were for the one that does not change, either way round.
                    later->setPixels(other);
                    EXPECT_TRUE(later->readPixels() == other);
                    if (first == First::Decoded || first == First::Waiting) {
                        const Ref<ProcessorTexture> third = cast<ProcessorTexture>(device.decodeTexture(file));
                        sameAs(third, *given);
                        earlier->setPixels(other);
                        EXPECT_TRUE(earlier->readPixels() == other);
                        sameAs(third, *given);
                        earlier->dispose();
                        sameAs(third, *given);
                    }
                }
            }
        }
    }
    Savings::current() = Savings();
}

// A band's rows are not summed again as they are inflated, so it is the chunks' checksums that refuse a file whose
// image data changed. Rows of noise are stored as they are, where a changed byte still inflates, to other rows.
TEST(ProcessorDevice, APictureInBandsWhoseImageDataDisagreeWithTheirChecksumIsRefusedAtOnce) {
    Image image(37, 3 * PNG_BAND_ROWS);
    std::mt19937 noise(7);
    for (Pixel& pixel : image.pixels()) {
        const std::uint32_t bits = noise();
        pixel = {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
                 static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
    }
    const Bytes file = image.encodePng();
    // A byte of a pixel, not of a row's filter, in the eighth row of the third band, after the stored block's header.
    const std::size_t rowBytes = static_cast<std::size_t>(image.width()) * sizeof(Pixel) + 1;
    const Bytes resummed = withChunkChanged(file, "IDAT", 2, [&](std::span<std::uint8_t> band) {
        constexpr std::size_t STORED_HEADER = 5;
        band[STORED_HEADER + 8 * rowBytes + 10] ^= 0x10;
    });
    const std::optional<PngBands> bands = PngBands::of(resummed);
    ASSERT_TRUE(bands);
    std::vector<Pixel> rows(static_cast<std::size_t>(image.width() * PNG_BAND_ROWS));
    ASSERT_TRUE(bands->decode(2, rows)) << "the change inflates";
    EXPECT_FALSE(std::ranges::equal(rows, image.pixels().subspan(2 * rows.size(), rows.size())));

    Bytes unsummed = file;
    const auto changedAt = std::ranges::mismatch(file, resummed).in1 - file.begin();
    unsummed[changedAt] = resummed[changedAt];
    EXPECT_FALSE(ImageReader::isWholePng(unsummed));
    ProcessorDevice device(WIDTH, HEIGHT, PixelOrder::Rgba);
    EXPECT_THAT([&] { device.decodeTexture(unsummed); }, testing::ThrowsMessage<HostError>(testing::HasSubstr("CRC")));
}

// The bands before and beside the damaged one are decoded into the texels on other threads, and some of their rows
// may stand there when the damage is found: none of them may show.
TEST(ProcessorDevice, APictureInBandsWithADamagedBandIsRefusedAndLeftClear) {
    const Image image = withClearAndOpaqueParts();
    // The third band's first compressed block is of a kind that does not exist; every chunk's checksum is sound.
    const Bytes damaged =
        withChunkChanged(image.encodePng(), "IDAT", 2, [](std::span<std::uint8_t> band) { band[0] |= 0x06; });
    ASSERT_TRUE(ImageReader::isWholePng(damaged));
    ASSERT_TRUE(PngBands::of(damaged));
    // Begun on the workers ahead of its first draw, it is refused there all the same, and not before.
    for (const auto& [order, soon] :
         {std::pair{PixelOrder::Rgba, false}, std::pair{PixelOrder::Bgra, false}, std::pair{PixelOrder::Rgba, true}}) {
        SCOPED_TRACE(testing::Message() << (order == PixelOrder::Rgba ? "RGBA" : "BGRA")
                                        << (soon ? ", decoded soon" : ""));
        ProcessorDevice device(WIDTH, HEIGHT, order);
        const Installed<RecordingConsole> log;
        const Ref<ProcessorTexture> refused = cast<ProcessorTexture>(device.decodeTexture(damaged));
        refused->setLabel("stations/depot.png");
        if (soon) {
            refused->decodeSoon();
            EXPECT_THAT(log.lines, testing::IsEmpty());
        }
        device.beginFrame();
        device.clear({0, 0, 1, 1});
        device.setProjection(topLeftProjection(WIDTH, HEIGHT));
        EXPECT_NO_THROW(drawQuad(device, {.texture = refused}, quad(0, 0, WIDTH, HEIGHT)));
        device.endFrame();
        EXPECT_TRUE(device.readScreen() == Image(WIDTH, HEIGHT, {0, 0, 255, 255}));
        EXPECT_TRUE(refused->readPixels() == Image(image.width(), image.height()));
        for (int row = 0; row < image.height(); ++row) {
            ASSERT_EQ(refused->visibleColumns()[2 * row], image.width()) << row;
            ASSERT_EQ(refused->visibleColumns()[2 * row + 1], -1) << row;
        }
        EXPECT_FALSE(refused->isOpaque());
        EXPECT_FALSE(refused->opaqueTexels().isOpaque(15, 30));
        ASSERT_EQ(log.lines.size(), 1U) << "refused once, logged once";
        EXPECT_EQ(log.severities[0], Severity::Error);
        EXPECT_THAT(log.lines[0], testing::HasSubstr("\"stations/depot.png\""));
    }
}

// Memory that runs out while a picture is decoded says nothing of its file: the picture is decoded at the next try,
// and holds no texels meanwhile, which a draw would read past.
TEST(ProcessorDevice, APictureWhoseDecodingRunsOutOfMemoryIsDecodedWhenNextDrawn) {
    const Image image = withClearAndOpaqueParts();
    const Bytes file = image.encodePng();
    ASSERT_TRUE(PngBands::of(file));
    const std::size_t texelBytes = sizeof(std::uint32_t) * static_cast<std::size_t>(image.width() * image.height());
    // Without threads of their own, the bands begun ahead are all decoded by the thread that draws.
    const auto workers = std::make_shared<WorkerThreads>(0);
    struct Case {
        const char* name;
        bool inBands;
        /// Whether the bands are begun when the memory runs out, or as it does.
        bool begunBefore;
        std::size_t refusedFrom;
    };
    for (const Case& test :
         {Case{"a band decoded ahead", true, true, 0}, Case{"the bands' texels", true, false, texelBytes},
          Case{"the plain reader's texels", false, false, texelBytes}}) {
        SCOPED_TRACE(test.name);
        const auto texture =
            make<ProcessorTexture>(ProcessorTexture::ChangeWatcher(), PixelOrder::Rgba, file, image.width(),
                                   image.height(), test.inBands ? workers : std::weak_ptr<WorkerThreads>());
        if (test.begunBefore) {
            texture->decodeSoon();
        }
        bool ranOut = false;
        try {
            const bench::RefusedAllocations refused(test.refusedFrom);
            texture->decodeSoon();
            texture->decodeIfWaiting();
        } catch (const std::bad_alloc&) {
            ranOut = true;
        }
        EXPECT_TRUE(ranOut);
        EXPECT_EQ(texture->texels(), nullptr);
        texture->decodeIfWaiting();
        if (texture->texels() == nullptr) {
            ADD_FAILURE() << "left with neither its texels nor its file";
            continue;
        }
        EXPECT_TRUE(texture->readPixels() == image);
        const int fromBottom = 30;
        EXPECT_EQ(texture->visibleColumns()[2 * fromBottom], (image.height() - 1 - fromBottom) % 7);
        EXPECT_TRUE(texture->opaqueTexels().isOpaque(15, 30));
    }
}

// Memory that runs out once a picture's room is taken leaves the picture as it was: the room is let go of at once,
// and the file waits to be decoded at the next draw.
TEST(ProcessorDevice, APictureThatRunsOutOfMemoryOnceItsRoomIsTakenLetsGoOfItAndWaitsAsItsFile) {
    // Texels of a large page or more are not taken through `operator new`, which alone is refused: what runs out for
    // this one is the room for the rows that the plain reader turns over.
    const Image large = varied(2048, 256);
    const Image small = withClearAndOpaqueParts();
    const auto texelBytes = [](const Image& image) {
        return sizeof(std::uint32_t) * static_cast<std::size_t>(image.width() * image.height());
    };
    struct Case {
        const char* name;
        const Image* image;
        std::size_t refusedFrom;
        /// Whether new pixels are given, or the file decoded.
        bool newPixels;
    };
    for (const Case& test : {Case{"the rows that a large picture's reader turns over", &large, 4 * 2048, false},
                             Case{"the texels of new pixels", &small, texelBytes(small), true}}) {
        SCOPED_TRACE(test.name);
        const Image& image = *test.image;
        const auto texture =
            make<ProcessorTexture>(ProcessorTexture::ChangeWatcher(), PixelOrder::Rgba, image.encodePng(),
                                   image.width(), image.height(), std::weak_ptr<WorkerThreads>());
        const Image other(image.width(), image.height(), {30, 160, 90, 255});
        bool ranOut = false;
        try {
            const bench::RefusedAllocations refused(test.refusedFrom);
            if (test.newPixels) {
                texture->setPixels(other);
            } else {
                texture->decodeIfWaiting();
            }
        } catch (const std::bad_alloc&) {
            ranOut = true;
        }
        ASSERT_TRUE(ranOut);
        EXPECT_EQ(texture->texels(), nullptr);
        texture->decodeIfWaiting();
        ASSERT_NE(texture->texels(), nullptr);
        EXPECT_TRUE(texture->readPixels() == image);
    }
}

// Memory that runs out as a kept frame ends leaves its picture drawn in part, as where a box drawn again is wider than
// any before and the rows' room grows. Were the next frame, the same again, taken to change nothing, what was left
// undrawn would show until it changed.
TEST(ProcessorDevice, AKeptFrameThatRunsOutOfMemoryAsItEndsShowsWholeInTheNext) {
    const auto frame = [](GraphicsDevice& device, const Ref<Texture>& picture, float wide) {
        device.beginFrame();
        device.setProjection(topLeftProjection(WIDTH, HEIGHT));
        device.clear({0.2f, 0.4f, 0.3f, 1});
        drawQuad(device, {.texture = picture}, quad(5.5f, 4, wide, 20, {1, 0.8f, 0.9f, 0.7f}));
        drawQuad(device, {.texture = picture}, quadAt({{{3, 30}, {3 + wide, 26}, {7, 46}, {7 + wide, 42}}}));
        drawQuad(device, {.shader = Shader::ColorMatrix, .texture = picture, .colorMatrix = {0.5f, 0.5f, 0, 0, 0, 0, 1,
                                                                                             0,    0,    0, 0, 0, 1, 0,
                                                                                             0,    0,    0, 0, 1, 0}},
                 quad(8.5f, 20, wide, 10, {1, 1, 1, 0.7f}));
    };
    ProcessorDevice whole(WIDTH, HEIGHT, PixelOrder::Rgba);
    frame(whole, whole.createTexture(varied(7, 5)), 50);
    whole.endFrame();
    const Image expected = whole.readScreen();
    // Every size from which memory that runs out leaves the frame's end unfinished, wherever that is.
    int ranOut = 0;
    for (std::size_t refusedFrom = 8; refusedFrom <= 65536; refusedFrom *= 2) {
        SCOPED_TRACE(fmt::format("refused from {} bytes", refusedFrom));
        std::vector<std::uint32_t> window(WIDTH * HEIGHT);
        ProcessorDevice device(WIDTH, HEIGHT, PixelOrder::Rgba);
        device.drawInto({window.data(), WIDTH, HEIGHT, 4 * WIDTH, PixelOrder::Rgba});
        device.setKeepsPicture(true);
        const Ref<Texture> picture = device.createTexture(varied(7, 5));
        frame(device, picture, 4);
        device.endFrame();
        frame(device, picture, 50);
        try {
            const bench::RefusedAllocations refused(refusedFrom);
            device.endFrame();
            continue;
        } catch (const std::bad_alloc&) {
            ++ranOut;
        }
        frame(device, picture, 50);
        EXPECT_TRUE(device.endFrame());
        Image shown(WIDTH, HEIGHT);
        std::memcpy(shown.pixels().data(), window.data(), 4 * window.size());
        const Difference difference = differenceOf(expected, shown);
        EXPECT_EQ(difference.differing, 0) << difference.first;
    }
    EXPECT_GT(ranOut, 0);
}

// A target that the screen shows, drawn into in the same frame, has the draws so far made at once. Memory that runs out
// as their record is finished leaves them unmade, and the rest drawn over the last frame's picture: the next frame,
// the same as that one, must not be taken to change nothing.
TEST(ProcessorDevice, AFrameWhoseWaitingDrawsRunOutOfMemoryLeavesTheNextToDrawWhole) {
    std::vector<std::uint32_t> window(WIDTH * HEIGHT);
    ProcessorDevice device(WIDTH, HEIGHT, PixelOrder::Rgba);
    device.drawInto({window.data(), WIDTH, HEIGHT, 4 * WIDTH, PixelOrder::Rgba});
    device.setKeepsPicture(true);
    const AroundAFailedFrame frames =
        drawAroundAFrameWhoseWaitingDrawsRunOutOfMemory(device, device.createRenderTarget(4, 4), WIDTH, HEIGHT);
    const Difference difference = differenceOf(frames.before, frames.after);
    EXPECT_EQ(difference.differing, 0) << difference.first;
}

// A target that cannot be selected, as the draws that wait for it run out of memory, leaves the screen selected: what
// is drawn next lands there, not in the target under the screen's viewport.
TEST(ProcessorDevice, ATargetThatCannotBeSelectedLeavesTheOneBeforeSelected) {
    std::vector<std::uint32_t> window(WIDTH * HEIGHT);
    ProcessorDevice device(WIDTH, HEIGHT, PixelOrder::Rgba);
    device.drawInto({window.data(), WIDTH, HEIGHT, 4 * WIDTH, PixelOrder::Rgba});
    device.setKeepsPicture(true);
    const Ref<Texture> target = device.createRenderTarget(4, 4);
    device.beginFrame();
    device.setProjection(topLeftProjection(WIDTH, HEIGHT));
    drawQuad(device, {.texture = target}, quad(40, 30, 12, 12));
    expectSelectingRunsOutOfMemory(device, target);
    drawQuad(device, {}, quad(0, 0, WIDTH, HEIGHT, {0.9f, 0.8f, 0.1f, 1}));
    device.endFrame();
    EXPECT_EQ(device.readScreen().at(2, 2), (Pixel{230, 204, 26, 255}));
}

// A scaled draw of a large atlas reads rows far apart, which on small pages would each lie on pages of their own.
TEST(ProcessorDevice, TheTexelsOfAPictureOfALargePageOrMoreStartOnALargePage) {
    ProcessorDevice device(8, 8);
    const std::size_t pageTexels = LARGE_PAGE_BYTES / sizeof(std::uint32_t);
    constexpr int WIDE = 512;
    for (const int height : {1023, 1024, 1101}) {
        SCOPED_TRACE(height);
        const Image image = varied(WIDE, height);
        const Ref<ProcessorTexture> texture = cast<ProcessorTexture>(device.createTexture(image));
        const bool large = static_cast<std::size_t>(image.width() * image.height()) >= pageTexels;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(texture->texels()) % LARGE_PAGE_BYTES == 0, large);
        EXPECT_TRUE(texture->readPixels() == image);
        texture->dispose();
        EXPECT_EQ(texture->texels(), nullptr);
    }
}

// A start decodes only the pictures that it shows: one from a file waits as its file until it is drawn or read.
TEST(ProcessorDevice, APictureFromAFileIsDecodedWhenItIsFirstDrawn) {
    ProcessorDevice device(WIDTH, HEIGHT);
    const Image image(WIDTH, HEIGHT, {30, 160, 90, 255});
    const Ref<ProcessorTexture> texture = cast<ProcessorTexture>(device.decodeTexture(image.encodePng()));
    EXPECT_EQ(texture->texels(), nullptr);
    device.beginFrame();
    device.setProjection(topLeftProjection(WIDTH, HEIGHT));
    drawQuad(device, {.texture = texture}, quad(0, 0, WIDTH, HEIGHT));
    device.endFrame();
    EXPECT_TRUE(device.readScreen() == image);
    EXPECT_TRUE(texture->isOpaque());

    // Told that it is to be drawn soon, a picture is begun on the workers but shows nothing of it, nor hides
    // anything, until it is first drawn; one let go meanwhile leaves the workers' texels to them.
    const Ref<ProcessorTexture> soon = cast<ProcessorTexture>(device.decodeTexture(image.encodePng()));
    soon->decodeSoon();
    soon->decodeSoon();
    EXPECT_EQ(soon->texels(), nullptr);
    EXPECT_FALSE(soon->isOpaque());
    EXPECT_TRUE(soon->readPixels() == image);
    EXPECT_TRUE(soon->isOpaque());
    // Told to decode now, one knows its texels before any draw, as whoever batches its pieces asks.
    const Ref<ProcessorTexture> now = cast<ProcessorTexture>(device.decodeTexture(image.encodePng()));
    now->decodeNow();
    EXPECT_NE(now->texels(), nullptr);
    EXPECT_TRUE(now->isOpaque());
    EXPECT_TRUE(now->readPixels() == image);
    for (int dropped = 0; dropped < 3; ++dropped) {
        const Ref<Texture> goes = device.decodeTexture(image.encodePng());
        goes->decodeSoon();
        if (dropped == 0) {
            goes->dispose();
        } else if (dropped == 1) {
            goes->setPixels(Image(WIDTH, HEIGHT, {1, 2, 3, 255}));
            EXPECT_TRUE(goes->readPixels() == Image(WIDTH, HEIGHT, {1, 2, 3, 255}));
        }
    }

    // A file whose chunks are whole but whose picture's data are not is refused when it is first read, and stays
    // clear.
    Bytes damaged = pngStart(4, 4, 8, 6);
    // A compressed block of a kind that does not exist.
    putPngChunk(damaged, "IDAT", Bytes{0x78, 0x9C, 0x07, 0x00, 0x00, 0x00});
    putPngChunk(damaged, "IEND", {});
    ASSERT_TRUE(ImageReader::isWholePng(damaged));
    const Installed<RecordingConsole> log;
    const Ref<Texture> refused = device.decodeTexture(damaged);
    EXPECT_NO_THROW(refused->readPixels());
    EXPECT_TRUE(refused->readPixels() == Image(4, 4));
    EXPECT_EQ(refused->alphaAt(2, 2), 0);
    ASSERT_EQ(log.lines.size(), 1U) << "refused once, logged once";
    EXPECT_THAT(log.lines[0], testing::HasSubstr("4x4"));
    // Refused at its first draw instead, it draws nothing then or after, and the frame goes on.
    const Ref<Texture> refusedWhenDrawn = device.decodeTexture(damaged);
    refusedWhenDrawn->setLabel("ui/badge.png");
    device.beginFrame();
    device.setProjection(topLeftProjection(WIDTH, HEIGHT));
    drawQuad(device, {.texture = texture}, quad(0, 0, WIDTH, HEIGHT));
    EXPECT_NO_THROW(drawQuad(device, {.texture = refusedWhenDrawn}, quad(0, 0, WIDTH, HEIGHT)));
    drawQuad(device, {.texture = refusedWhenDrawn}, quad(0, 0, WIDTH, HEIGHT));
    drawQuad(device, {.texture = refused}, quad(0, 0, WIDTH, HEIGHT));
    device.endFrame();
    EXPECT_TRUE(device.readScreen() == image);
    ASSERT_EQ(log.lines.size(), 2U);
    EXPECT_EQ(log.severities[1], Severity::Error);
    EXPECT_THAT(log.lines[1], testing::HasSubstr("\"ui/badge.png\""));
}

/// A picture of two by two pixels of one colour, given to the device as a file that it can decode again after a rest.
Ref<ProcessorTexture> decodedPicture(ProcessorDevice& device, Pixel color) {
    return cast<ProcessorTexture>(device.decodeTexture(Image(2, 2, color).encodePng()));
}

/// A frame of the pictures side by side, each 16 pixels square and 20 from the last, and the screen that it shows;
/// `drawing` is told of each picture just before it is drawn.
Image showSideBySide(ProcessorDevice& device, const std::vector<Ref<ProcessorTexture>>& pictures,
                     const std::function<void(const Ref<ProcessorTexture>&)>& drawing = {}) {
    device.beginFrame();
    device.setProjection(topLeftProjection(WIDTH, HEIGHT));
    device.clear({0, 0, 0, 1});
    float x = 0;
    for (const Ref<ProcessorTexture>& texture : pictures) {
        if (drawing) {
            drawing(texture);
        }
        drawQuad(device, {.texture = texture}, quad(x, 0, 16, 16));
        x += 20;
    }
    device.endFrame();
    return device.readScreen();
}

TEST(ProcessorDevice, APictureThatMayRestGivesItsTexelsBackAfterTwoFramesWithoutItAndIsDecodedAgainWhenShownOrRead) {
    constexpr Pixel RED{220, 40, 30, 255};
    constexpr Pixel GREEN{40, 200, 60, 255};
    constexpr Pixel BLUE{30, 50, 210, 255};
    // The desktop keeps its picture; the play tool's screens draw straight.
    for (const bool keeps : {false, true}) {
        SCOPED_TRACE(keeps ? "keeping the picture" : "drawing straight");
        ProcessorDevice device(WIDTH, HEIGHT);
        device.setKeepsPicture(keeps);
        const Ref<ProcessorTexture> resting = decodedPicture(device, RED);
        const Ref<ProcessorTexture> staying = decodedPicture(device, GREEN);
        const Ref<ProcessorTexture> given = cast<ProcessorTexture>(device.createTexture(Image(2, 2, BLUE)));
        resting->mayRestWhileUndrawn();
        given->mayRestWhileUndrawn();
        const auto show = [&device](const std::vector<Ref<ProcessorTexture>>& pictures) {
            return showSideBySide(device, pictures);
        };
        EXPECT_EQ(show({resting, staying, given}).at(8, 8), RED);
        EXPECT_FALSE(given->mayRest()) << "a picture not given as a file has nothing to decode";
        show({staying});
        EXPECT_NE(resting->texels(), nullptr) << "one frame without it";
        show({staying});
        EXPECT_EQ(resting->texels(), nullptr);
        EXPECT_NE(staying->texels(), nullptr) << "not allowed to rest";
        EXPECT_TRUE(resting->isOpaque()) << "what is known of its texels stays";
        show({given});
        EXPECT_NE(staying->texels(), nullptr);
        EXPECT_NE(given->texels(), nullptr);

        // Drawn again, it shows in the very frame that draws it, as the whole frame drawn again shows it.
        const Image screen = show({staying, resting});
        EXPECT_EQ(screen.at(8, 8), GREEN);
        EXPECT_EQ(screen.at(28, 8), RED);
        if (keeps) {
            EXPECT_TRUE(device.readScreenDrawnWhole() == screen);
        }
        show({});
        show({});
        ASSERT_EQ(resting->texels(), nullptr);
        EXPECT_TRUE(resting->readPixels() == Image(2, 2, RED)) << "read while resting";

        // New pixels have no file to come back from.
        resting->setPixels(Image(2, 2, BLUE));
        EXPECT_FALSE(resting->mayRest());
        show({});
        show({});
        show({});
        EXPECT_NE(resting->texels(), nullptr);
        EXPECT_EQ(show({resting}).at(8, 8), BLUE);
    }
}

// As a screen gives way to another, the picture that it showed is given back before the frame that draws what takes
// its place, not held beside it for two frames; the pixels of the frames around the turn are those of pictures that
// never rest.
TEST(ProcessorDevice, APictureToldToRestAtTheNextFrameGivesItsTexelsBackBeforeThatFramesDraws) {
    constexpr Pixel RED{220, 40, 30, 255};
    constexpr Pixel GREEN{40, 200, 60, 255};
    for (const bool keeps : {false, true}) {
        SCOPED_TRACE(keeps ? "keeping the picture" : "drawing straight");
        ProcessorDevice device(WIDTH, HEIGHT);
        device.setKeepsPicture(keeps);
        const Ref<ProcessorTexture> leaving = decodedPicture(device, RED);
        const Ref<ProcessorTexture> coming = decodedPicture(device, GREEN);
        const Ref<ProcessorTexture> staying = decodedPicture(device, GREEN);
        for (const Ref<ProcessorTexture>& texture : {leaving, coming}) {
            texture->mayRestWhileUndrawn();
        }
        std::optional<bool> leavingHeldAsComingDrawn;
        const auto show = [&](const std::vector<Ref<ProcessorTexture>>& pictures) {
            return showSideBySide(device, pictures, [&](const Ref<ProcessorTexture>& texture) {
                if (texture == coming) {
                    leavingHeldAsComingDrawn = leaving->texels() != nullptr;
                }
            });
        };
        const Image before = show({leaving, staying});
        EXPECT_EQ(before.at(8, 8), RED);
        leaving->restAtNextFrame();
        staying->restAtNextFrame();
        EXPECT_NE(leaving->texels(), nullptr) << "held until the next frame begins";
        const Image turned = show({coming, staying});
        EXPECT_EQ(leavingHeldAsComingDrawn, false);
        EXPECT_EQ(turned.at(8, 8), GREEN);
        EXPECT_EQ(turned.at(28, 8), GREEN);
        EXPECT_NE(staying->texels(), nullptr) << "one that may not rest stays";
        if (keeps) {
            EXPECT_TRUE(device.readScreenDrawnWhole() == turned);
        }

        // Shown again, it is decoded in the frame that draws it. One told to rest and drawn again before the next
        // frame begins stays.
        EXPECT_TRUE(show({leaving, staying}) == before);
        device.beginFrame();
        device.setProjection(topLeftProjection(WIDTH, HEIGHT));
        leaving->restAtNextFrame();
        drawQuad(device, {.texture = leaving}, quad(0, 0, 16, 16));
        device.endFrame();
        device.beginFrame();
        EXPECT_NE(leaving->texels(), nullptr) << "drawn after it was told";
        device.endFrame();

        // One told while it had nothing to give back, its file not yet decoded, rests at the first frame's start
        // after it holds texels undrawn, as the workers may decode it meanwhile.
        const Ref<ProcessorTexture> waiting = decodedPicture(device, RED);
        waiting->mayRestWhileUndrawn();
        waiting->restAtNextFrame();
        for (int frame = 0; frame < 2; ++frame) {
            device.beginFrame();
            device.endFrame();
        }
        waiting->decodeIfWaiting();
        ASSERT_NE(waiting->texels(), nullptr);
        device.beginFrame();
        EXPECT_EQ(waiting->texels(), nullptr) << "told before it was decoded";
        device.endFrame();
    }
}

// Two pictures of one file hold its texels once, and a twin that rested shares them again rather than decoding its
// own copy beside them.
TEST(ProcessorDevice, APictureThatSharesItsTwinsTexelsSharesThemAgainAfterResting) {
    ProcessorDevice device(WIDTH, HEIGHT);
    device.setKeepsPicture(true);
    const Bytes file = withClearAndOpaqueParts().encodePng();
    const Ref<ProcessorTexture> first = cast<ProcessorTexture>(device.decodeTexture(file));
    const Ref<ProcessorTexture> twin = cast<ProcessorTexture>(device.decodeTexture(file));
    first->mayRestWhileUndrawn();
    twin->mayRestWhileUndrawn();
    const auto show = [&device](const std::vector<Ref<ProcessorTexture>>& pictures) {
        device.beginFrame();
        device.setProjection(topLeftProjection(WIDTH, HEIGHT));
        device.clear({0, 0, 0, 1});
        for (const Ref<ProcessorTexture>& texture : pictures) {
            drawQuad(device, {.texture = texture}, quad(0, 0, 32, 32));
        }
        device.endFrame();
        return device.readScreen();
    };
    const Image both = show({first, twin});
    ASSERT_NE(first->texels(), nullptr);
    ASSERT_EQ(twin->texels(), first->texels());
    show({first});
    show({first});
    ASSERT_EQ(twin->texels(), nullptr);
    EXPECT_TRUE(show({first, twin}) == both);
    EXPECT_EQ(twin->texels(), first->texels());

    // Both told that they are to be drawn soon, only the first is decoded on the workers, and the twin drawn alone
    // takes that decoding's texels.
    const Bytes other = varied(16, 16).encodePng();
    const Ref<ProcessorTexture> soon = cast<ProcessorTexture>(device.decodeTexture(other));
    const Ref<ProcessorTexture> soonTwin = cast<ProcessorTexture>(device.decodeTexture(other));
    soon->decodeSoon();
    soonTwin->decodeSoon();
    show({soonTwin});
    ASSERT_NE(soonTwin->texels(), nullptr);
    EXPECT_EQ(soon->texels(), soonTwin->texels());
    EXPECT_TRUE(soonTwin->readPixels() == varied(16, 16));
}

// A second copy of an interlaced picture would be one allocation more than its plain twin takes.
TEST(ProcessorDevice, AnInterlacedPictureIsHeldOnceWhileItIsRead) {
    ProcessorDevice device(8, 8);
    const Image image = withClearAndOpaqueParts();
    const auto allocationsOf = [&](const Bytes& file) {
        const Ref<ProcessorTexture> texture = cast<ProcessorTexture>(device.decodeTexture(file));
        const std::size_t before = bench::allocationCount();
        texture->decodeIfWaiting();
        return bench::allocationCount() - before;
    };
    EXPECT_EQ(allocationsOf(pngOf(image, true)), allocationsOf(pngOf(image, false)));
}

} // namespace
} // namespace duzeva::host
