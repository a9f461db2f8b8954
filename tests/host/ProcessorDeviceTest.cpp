#include "host/processor/ProcessorDevice.h"
#include "host/Savings.h"
#include "host/testing/OffscreenGraphics.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <cmath>
#include <functional>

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

/// An upright quad from (x, y) to (x + width, y + height), textured whole from the picture's top left.
std::array<Vertex, 4> quad(float x, float y, float width, float height, Color tint = {1, 1, 1, 1}, float repeats = 1) {
    return {{{x, y, 0, repeats, tint},
             {x + width, y, repeats, repeats, tint},
             {x, y + height, 0, 0, tint},
             {x + width, y + height, repeats, 0, tint}}};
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
            lastMost = std::max(lastMost, difference.most);
        }
    }

    OffscreenGraphics screen{WIDTH, HEIGHT};
    int lastMost = 0;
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
                // A target whose alpha varies, so that the destination's alpha tells.
                const Ref<Texture> target = device.createRenderTarget(32, 24);
                device.setRenderTarget(target);
                device.setProjection(topLeftProjection(32, 24));
                device.clear({0.1f, 0.5f, 0.9f, 0.3f});
                drawQuad(device,
                         {.texture = below, .sourceBlend = BlendFactor::One, .destinationBlend = BlendFactor::Zero},
                         quad(0, 0, 16, 24));
                drawQuad(device, material, quad(0, 0, 32, 24, {0.9f, 0.7f, 1, 0.8f}));
                device.setRenderTarget(nullptr);
                device.setProjection(topLeftProjection(WIDTH, HEIGHT));
                device.clear({0.6f, 0.3f, 0.2f, 1});
                drawQuad(device, {.texture = below}, quad(0, 0, 64, 24));
                drawQuad(device, material, quad(0, 0, 64, 24, {1, 0.8f, 0.6f, 0.7f}));
                drawQuad(device,
                         {.texture = target, .sourceBlend = BlendFactor::One, .destinationBlend = BlendFactor::Zero},
                         quad(0, 24, 32, 24));
                Texture& shown = *target;
                shown.setFilter(TextureFilter::Point);
                drawQuad(device, {.texture = target}, quad(32, 24, 32, 24));
            };
            expectAlike(blend);
        }
    }
    EXPECT_LE(lastMost, 4);
}

} // namespace
} // namespace duzeva::host
