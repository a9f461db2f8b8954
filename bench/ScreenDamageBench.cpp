#include "host/GraphicsDevice.h"
#include "host/damage/ScreenDamage.h"
#include "host/processor/ProcessorDevice.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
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

/// Ending frames of `draws` still sprites, each a draw of its own of one of three kinds, of which one leaves the view
/// at a place of the order and another comes into it `apart` places later, and back in the next frame: the draws
/// between them take other places of the order, and are paired with those of the last frame by kind.
void screenDamagePairsDrawsThatComeAndGo(benchmark::State& state) {
    const auto draws = static_cast<std::size_t>(state.range(0));
    const auto apart = static_cast<std::size_t>(state.range(1));
    host::ScreenDamage damage;
    damage.setPairsAlikeDraws(true);
    const host::Matrix4 projection = host::topLeftProjection(WIDTH, HEIGHT);
    const host::PixelBox screen{0, 0, WIDTH, HEIGHT};
    const std::array<host::Material, 3> kinds{host::Material{},
                                              host::Material{.destinationBlend = host::BlendFactor::One},
                                              host::Material{.sourceBlend = host::BlendFactor::One}};
    const std::size_t leaving = (draws - apart) / 2;
    int index = 0;
    Quads sprite;
    const auto frame = [&] {
        damage.beginFrame(WIDTH, HEIGHT);
        damage.recordClear({0, 0, 0, 1});
        const bool swapped = index % 2 == 1;
        for (std::size_t draw = 0; draw < draws; ++draw) {
            if ((draw == leaving && swapped) || (draw == leaving + apart && !swapped)) {
                continue;
            }
            sprite.vertices.clear();
            sprite.indices.clear();
            sprite.add(static_cast<float>(draw * 37 % WIDTH), static_cast<float>(draw * 53 % HEIGHT), SPRITE_PIXELS,
                       SPRITE_PIXELS, {1, 0, 0, 0.5F});
            damage.recordDraw(kinds.at(draw * 7 % kinds.size()), projection, screen, sprite.vertices, sprite.indices);
        }
        benchmark::DoNotOptimize(damage.finishFrame());
        ++index;
    };
    frame();
    for (auto _ : state) {
        frame();
    }
    state.counters["eachDraw"] = benchmark::Counter(
        static_cast<double>(draws), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(screenDamagePairsDrawsThatComeAndGo)
    ->ArgNames({"draws", "apart"})
    ->Args({1000, 16})
    ->Args({1000, 100})
    ->Args({4000, 100})
    ->Args({4000, 3990})
    ->Unit(benchmark::kMicrosecond);

constexpr int SPRITE_TEXELS = 64;
constexpr int SPRITES_A_SIDE = 4;
/// The processor's device draws around a cover in a box only where it holds this many pixels or more.
constexpr long long LEAST_HOLE_PIXELS = 1024;

/// Sprites opaque in their middles and clear around them, as pieces of the station's atlases are.
host::Image spriteAtlas() {
    constexpr int SIDE = SPRITE_TEXELS * SPRITES_A_SIDE;
    host::Image image(SIDE, SIDE);
    for (int y = 0; y < SIDE; ++y) {
        for (int x = 0; x < SIDE; ++x) {
            const int edge = std::max(std::abs(x % SPRITE_TEXELS - SPRITE_TEXELS / 2),
                                      std::abs(y % SPRITE_TEXELS - SPRITE_TEXELS / 2));
            image.at(x, y) = {200, 120, 80, static_cast<std::uint8_t>(edge < 18 ? 255 : edge < 26 ? 128 : 0)};
        }
    }
    return image;
}

/// Quads of a picture, each with its own part of it, in one draw.
struct Pieces {
    std::vector<host::Vertex> vertices;
    std::vector<std::uint32_t> indices;

    void add(float x, float y, float width, float height, float u, float v, float share) {
        const auto first = static_cast<std::uint32_t>(vertices.size());
        const host::Color white{1, 1, 1, 1};
        vertices.push_back({x, y, u, v + share, white});
        vertices.push_back({x + width, y, u + share, v + share, white});
        vertices.push_back({x, y + height, u, v, white});
        vertices.push_back({x + width, y + height, u + share, v, white});
        for (const std::uint32_t corner : {0U, 1U, 2U, 1U, 2U, 3U}) {
            indices.push_back(first + corner);
        }
    }
};

/// Asks for each box of a frame what a device that keeps its picture asks as it draws the box again with every
/// saving: the covers within it, and of each draw, the part that shows and may change, the largest cover after it
/// there and the triangles that reach what is left.
void askAsTheBoxesAreDrawn(host::ScreenDamage& damage, std::span<const host::PixelBox> boxes,
                           std::vector<std::uint32_t>& reaching) {
    const std::span<const host::ScreenDamage::Operation> operations = damage.lastFrame();
    for (const host::PixelBox& box : boxes) {
        // As the device plans a box: no cover is sought in a box or a part too small to hold the least hole, and no
        // draw is asked about where it does not reach.
        const bool aroundCovers = box.area() >= LEAST_HOLE_PIXELS;
        if (aroundCovers) {
            damage.findCoversWithin(box);
        }
        const auto partOf = [&](const host::ScreenDamage::Operation& operation, const host::PixelBox& within) {
            const host::PixelBox shown = damage.shownPart(operation, within);
            return operation.isClear ? shown : damage.changingPart(operation, shown, true);
        };
        for (std::size_t rank = 0; rank < operations.size(); ++rank) {
            const host::ScreenDamage::Operation& operation = operations[rank];
            if (!operation.isClear && box.intersected(operation.bounds).isEmpty()) {
                continue;
            }
            const host::PixelBox part = partOf(operation, box);
            if (operation.isClear || part.isEmpty()) {
                continue;
            }
            const bool holeFits = aroundCovers && part.area() >= LEAST_HOLE_PIXELS;
            const host::PixelBox hole = holeFits ? damage.largestCoverAfter(rank, part) : host::PixelBox{};
            if (hole.area() < LEAST_HOLE_PIXELS) {
                damage.reachingTriangles(operation, part, 0, reaching);
                benchmark::DoNotOptimize(reaching.data());
                continue;
            }
            std::array<host::PixelBox, 4> pieces{};
            for (std::size_t piece = 0; piece < host::ScreenDamage::around(part, hole, pieces); ++piece) {
                if (const host::PixelBox shown = partOf(operation, pieces.at(piece)); !shown.isEmpty()) {
                    damage.reachingTriangles(operation, shown, 0, reaching);
                    benchmark::DoNotOptimize(reaching.data());
                }
            }
        }
    }
}

/// Frames of a pan of three opaque planes and a batch of sprites with clear texels around them, at four rates, under
/// clouds that drift by fractions of a pixel and still sprites over all: the end of each frame, with moves (0) or
/// without (1), and what each box that it leaves to draw again asks of the damage, as a pan of the station does.
void screenDamageBoxesOfAPan(benchmark::State& state) {
    const bool moves = state.range(0) == 0;
    host::ProcessorDevice device(WIDTH, HEIGHT);
    const Ref<host::Texture> ground = device.createTexture(host::Image(64, 64, {90, 160, 70, 255}));
    const Ref<host::Texture> sprites = device.createTexture(spriteAtlas());
    host::ScreenDamage damage;
    damage.setFindsHidden(true);
    damage.setCountsEachTriangle(true);
    damage.setColorMatrixCovers(true);
    damage.setCutsClear(true);
    damage.setCutsEachPiece(true);
    damage.setTightBoxes(true);
    damage.setMovesPicture(moves);
    damage.setMatchesPiecesOnce(true);
    damage.setAddsRunsApart(true);
    const host::Matrix4 projection = host::topLeftProjection(WIDTH, HEIGHT);
    const host::PixelBox screen{0, 0, WIDTH, HEIGHT};
    constexpr float SHARE = 1.0F / SPRITES_A_SIDE;
    int step = 0;
    std::vector<std::uint32_t> reaching;
    double boxCount = 0;
    const auto frame = [&] {
        damage.beginFrame(WIDTH, HEIGHT);
        damage.recordClear({0.5F, 0.7F, 0.9F, 1});
        // Hills, a field and the ground, each nearer and lower, panning faster.
        for (int plane = 0; plane < 3; ++plane) {
            Pieces hills;
            const auto rate = static_cast<float>(2 + 2 * plane);
            const float top = 200 + 150 * static_cast<float>(plane);
            const float pan = -std::fmod(rate * static_cast<float>(step), 256);
            for (int strip = 0; strip < WIDTH / 256 + 2; ++strip) {
                hills.add(pan + 256 * static_cast<float>(strip), top + 10 * static_cast<float>(strip % 3), 256,
                          HEIGHT - top, 0, 0, 1);
            }
            damage.recordDraw({.texture = ground}, projection, screen, hills.vertices, hills.indices);
        }
        Pieces scenery;
        // The station's buildings pan with the nearest plane.
        const float pan = -std::fmod(6 * static_cast<float>(step), 512);
        for (int piece = 0; piece < 400; ++piece) {
            scenery.add(pan + static_cast<float>(piece * 53 % (WIDTH + 512)) - 64,
                        460 + static_cast<float>(piece * 97 % (HEIGHT - 524)), 64, 64,
                        static_cast<float>(piece % SPRITES_A_SIDE) * SHARE,
                        static_cast<float>(piece / SPRITES_A_SIDE % SPRITES_A_SIDE) * SHARE, SHARE);
        }
        damage.recordDraw({.texture = sprites}, projection, screen, scenery.vertices, scenery.indices);
        Pieces clouds;
        for (int cloud = 0; cloud < 10; ++cloud) {
            clouds.add(static_cast<float>(cloud * 131 % WIDTH) + 0.37F * static_cast<float>(step),
                       static_cast<float>(cloud * 23 % 150), 96, 48, 0, 0, SHARE);
        }
        damage.recordDraw({.texture = sprites}, projection, screen, clouds.vertices, clouds.indices);
        Pieces trains;
        for (int train = 0; train < 20; ++train) {
            trains.add(static_cast<float>(train * 61 % WIDTH), 560 + static_cast<float>(train % 4) * 30, 64, 64, SHARE,
                       SHARE, SHARE);
        }
        damage.recordDraw({.texture = sprites}, projection, screen, trains.vertices, trains.indices);
        const std::span<const host::PixelBox> boxes = damage.finishFrame();
        boxCount += static_cast<double>(boxes.size());
        askAsTheBoxesAreDrawn(damage, boxes, reaching);
        step = step > 200 ? 0 : step + 1;
    };
    frame();
    boxCount = 0;
    for (auto _ : state) {
        frame();
    }
    state.counters["boxes"] = benchmark::Counter(boxCount, benchmark::Counter::kAvgIterations);
}
BENCHMARK(screenDamageBoxesOfAPan)->ArgName("withoutMoves")->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

/// Frames of the idle station as a device records them: 40 draws of still sprites, 900 quads in all, each draw of its
/// own atlas, and one of clouds that drift by fractions of a pixel, recorded and ended with the savings that compare
/// them, but none that finds what is hidden: what recording and pairing a frame's draws cost where next to nothing
/// changed.
void screenDamageStillFrame(benchmark::State& state) {
    constexpr int DRAWS = 40;
    constexpr int QUADS = 900;
    host::ProcessorDevice device(WIDTH, HEIGHT);
    std::vector<Ref<host::Texture>> atlases;
    std::vector<Pieces> batches(DRAWS);
    constexpr float SHARE = 1.0F / SPRITES_A_SIDE;
    for (int draw = 0; draw < DRAWS; ++draw) {
        atlases.push_back(device.createTexture(host::Image(16, 16, {90, 160, 70, 128})));
    }
    for (int piece = 0; piece < QUADS; ++piece) {
        batches[static_cast<std::size_t>(piece * 7 % DRAWS)].add(
            static_cast<float>(piece * 53 % WIDTH), static_cast<float>(piece * 97 % HEIGHT), 48, 48,
            static_cast<float>(piece % SPRITES_A_SIDE) * SHARE,
            static_cast<float>(piece / SPRITES_A_SIDE % SPRITES_A_SIDE) * SHARE, SHARE);
    }
    host::ScreenDamage damage;
    damage.setCountsEachTriangle(true);
    damage.setTightBoxes(true);
    damage.setPairsAlikeDraws(true);
    damage.setAlignsTriangles(true);
    const host::Matrix4 projection = host::topLeftProjection(WIDTH, HEIGHT);
    const host::PixelBox screen{0, 0, WIDTH, HEIGHT};
    int step = 0;
    const auto frame = [&] {
        damage.beginFrame(WIDTH, HEIGHT);
        damage.recordClear({0.5F, 0.7F, 0.9F, 1});
        for (int draw = 0; draw < DRAWS; ++draw) {
            const Pieces& batch = batches[static_cast<std::size_t>(draw)];
            damage.recordDraw({.texture = atlases[static_cast<std::size_t>(draw)]}, projection, screen, batch.vertices,
                              batch.indices);
        }
        Pieces clouds;
        for (int cloud = 0; cloud < 10; ++cloud) {
            clouds.add(static_cast<float>(cloud * 131 % WIDTH) + 0.37F * static_cast<float>(step),
                       static_cast<float>(cloud * 23 % 150), 96, 48, 0, 0, SHARE);
        }
        damage.recordDraw({.texture = atlases[0]}, projection, screen, clouds.vertices, clouds.indices);
        benchmark::DoNotOptimize(damage.finishFrame());
        step = step > 200 ? 0 : step + 1;
    };
    frame();
    for (auto _ : state) {
        frame();
    }
}
BENCHMARK(screenDamageStillFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace duzeva::bench
