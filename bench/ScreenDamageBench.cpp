#include "host/GraphicsDevice.h"
#include "host/ScreenDamage.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace duzeva::bench {
namespace {

constexpr int WIDTH = 1280;
constexpr int HEIGHT = 720;
constexpr float STRIP_PIXELS = 40;
constexpr float PAN_PIXELS_A_FRAME = 4;
constexpr float SPRITE_PIXELS = 4;

/// Quads of one colour each, two triangles apiece.
struct Quads {
    std::vector<host::Vertex> vertices;
    std::vector<std::uint32_t> indices;

    void add(float x, float y, float width, float height, host::Color color) {
        const auto first = static_cast<std::uint32_t>(vertices.size());
        vertices.push_back({x, y, 0, 0, color});
        vertices.push_back({x + width, y, 0, 0, color});
        vertices.push_back({x, y + height, 0, 0, color});
        vertices.push_back({x + width, y + height, 0, 0, color});
        for (const std::uint32_t corner : {0U, 1U, 2U, 1U, 2U, 3U}) {
            indices.push_back(first + corner);
        }
    }
};

/// Ending frames of a pan by whole pixels over which small sprites drift by half pixels, one every `spacing` pixels
/// each way in staggered rows: what is left to draw again after the move lies in many runs, scattered over all that
/// moved.
void screenDamageScatteredPan(benchmark::State& state) {
    const auto spacing = static_cast<int>(state.range(0));
    host::ScreenDamage damage;
    damage.setMovesPicture(true);
    const host::Matrix4 projection = host::topLeftProjection(WIDTH, HEIGHT);
    const host::PixelBox screen{0, 0, WIDTH, HEIGHT};
    int index = 0;
    const auto frame = [&] {
        damage.beginFrame(WIDTH, HEIGHT);
        damage.recordClear({0, 0, 0, 1});
        Quads ground;
        const float pan = PAN_PIXELS_A_FRAME * static_cast<float>(index % 50);
        for (int strip = -2; strip < WIDTH / static_cast<int>(STRIP_PIXELS) + 2; ++strip) {
            ground.add(STRIP_PIXELS * static_cast<float>(strip) + pan, 0, STRIP_PIXELS, HEIGHT,
                       {0.5f + 0.01f * static_cast<float>(strip), 0.5f, 0.5f, 1});
        }
        damage.recordDraw({}, projection, screen, ground.vertices, ground.indices);
        Quads sprites;
        const float drift = 0.5f * static_cast<float>(index % 7);
        for (int y = 0; y < HEIGHT; y += spacing) {
            for (int x = (y / spacing) % 2 * spacing / 2; x < WIDTH; x += spacing) {
                sprites.add(static_cast<float>(x) + 1 + drift, static_cast<float>(y) + 1, SPRITE_PIXELS, SPRITE_PIXELS,
                            {1, 0, 0, 1});
            }
        }
        damage.recordDraw({}, projection, screen, sprites.vertices, sprites.indices);
        benchmark::DoNotOptimize(damage.finishFrame());
        ++index;
    };
    frame();
    for (auto _ : state) {
        frame();
    }
}
BENCHMARK(screenDamageScatteredPan)->ArgName("spacing")->Arg(32)->Arg(64)->Arg(128)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace duzeva::bench
