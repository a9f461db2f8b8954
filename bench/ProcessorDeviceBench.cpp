#include "PanMoves.h"
#include "host/Savings.h"
#include "host/processor/PictureMove.h"
#include "host/processor/PixelOrder.h"
#include "host/processor/ProcessorDevice.h"
#include "host/processor/Rasteriser.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace duzeva::bench {
namespace {

constexpr int WIDTH = 1280;
constexpr int HEIGHT = 720;
constexpr int ATLAS_SIDE = 256;
constexpr int LARGE_ATLAS_SIDE = 2048;
constexpr int SPRITE_SIDE = 64;

/// An atlas of sprites: opaque in their middles, soft at their edges, clear between them.
host::Image atlas(int side = ATLAS_SIDE) {
    host::Image image(side, side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const int dx = std::abs(x % SPRITE_SIDE - SPRITE_SIDE / 2);
            const int dy = std::abs(y % SPRITE_SIDE - SPRITE_SIDE / 2);
            const int edge = std::max(dx, dy);
            const auto alpha = static_cast<std::uint8_t>(edge < 20 ? 255 : edge < 28 ? 255 - (edge - 20) * 30 : 0);
            image.at(x, y) = {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                              static_cast<std::uint8_t>(x ^ y), alpha};
        }
    }
    return image;
}

/// An atlas of round puffs, as a locomotive's smoke: soft, never quite opaque, and wholly clear outside their circles.
host::Image puffs() {
    host::Image image(ATLAS_SIDE, ATLAS_SIDE);
    for (int y = 0; y < ATLAS_SIDE; ++y) {
        for (int x = 0; x < ATLAS_SIDE; ++x) {
            const double radius = SPRITE_SIDE / 2.0;
            const double from = std::hypot(x % SPRITE_SIDE + 0.5 - radius, y % SPRITE_SIDE + 0.5 - radius) / radius;
            const double share = from < 0.55 ? 1 : from < 1 ? (1 - from) / 0.45 : 0;
            image.at(x, y) = {240, 242, 245, static_cast<std::uint8_t>(230 * share)};
        }
    }
    return image;
}

/// Quads of a sprite each, in rows across the screen, in one draw, from an atlas of `across` sprites a side.
struct Quads {
    Quads(int count, float side, float shiftX, host::Color tint, int across = 4) {
        const auto share = 1.0F / static_cast<float>(across);
        for (int quad = 0; quad < count; ++quad) {
            const auto first = static_cast<std::uint32_t>(vertices.size());
            const float x = shiftX + static_cast<float>(quad * 53 % (WIDTH - SPRITE_SIDE));
            const float y = static_cast<float>(quad * 97 % (HEIGHT - SPRITE_SIDE));
            const float u = static_cast<float>(quad % across) * share;
            const float v = static_cast<float>(quad / across % across) * share;
            for (const auto& [dx, dy] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
                vertices.push_back({x + static_cast<float>(dx) * side, y + static_cast<float>(dy) * side,
                                    u + static_cast<float>(dx) * share, v + share - static_cast<float>(dy) * share,
                                    tint});
            }
            indices.insert(indices.end(), {first, first + 1, first + 2, first + 1, first + 2, first + 3});
        }
    }

    std::vector<host::Vertex> vertices;
    std::vector<std::uint32_t> indices;
};

/// Turns each quad about its middle, as a wheel is, so that it is no longer a pair of upright triangles: the first by
/// `angle` radians, and each by `step` more than the one before.
void turnAboutMiddles(Quads& quads, float angle, float step) {
    for (std::size_t first = 0; first < quads.vertices.size(); first += 4) {
        const float turn = angle + static_cast<float>(first / 4) * step;
        const float cosine = std::cos(turn);
        const float sine = std::sin(turn);
        const float middleX = (quads.vertices[first].x + quads.vertices[first + 3].x) / 2;
        const float middleY = (quads.vertices[first].y + quads.vertices[first + 3].y) / 2;
        for (std::size_t corner = first; corner < first + 4; ++corner) {
            host::Vertex& vertex = quads.vertices[corner];
            const float dx = vertex.x - middleX;
            const float dy = vertex.y - middleY;
            vertex.x = middleX + dx * cosine - dy * sine;
            vertex.y = middleY + dx * sine + dy * cosine;
        }
    }
}

enum class QuadKind {
    OpaqueCopy,
    Blended,
    BlendedScaled,
    PremultipliedTinted,
    ColorMatrix,
    Turned,
    OpaqueTinted,
    TurnedSmall,
    BlendedMagnified,
    BlendedScaledLargeAtlas,
    ColorMatrixScaled,
    ColorMatrixScaledKept,
    TurnedPuffs,
    TurnedThroughColorMatrix,
    Pulse,
    PulseInFloats,
    TurnedSmallThroughColorMatrix,
    PulseScaledKept,
    TurnedPuffsPulsing
};

/// A draw of 400 sprites of 64x64 pixels, as the station's quads are drawn, of the kind given; or, turned and small,
/// of 6,400 sprites of 16x16 pixels, as a locomotive's wheels and rods are. Scaled sprites are drawn at 0.83 of their
/// size, as on a station zoomed out, and magnified ones at 1.37, zoomed in; the large atlas is of 2048x2048 texels, as
/// the station's are, far beyond the processor's nearer caches; and sprites through a colour matrix drawn scaled too,
/// sampled afresh at each draw, or, as a waiting locomotive's pulse is, shaded from what the last draw sampled (of
/// 300 sprites, whose samples all fit in the room spared for them); round puffs of smoke from inside their atlas,
/// enlarged a quarter, turned each its own way and fading; the turned sprites through a colour matrix, as a waiting
/// locomotive's wheels pulse, large and small (more of those than the draws whose samples are kept); and upright
/// sprites through the matrix of a pulse itself, which weighs each channel alone, in whole-number steps and, to weigh
/// those, in floats; and the pulse drawn scaled, shaded from what the last draw sampled, as on the station; and the
/// puffs through the pulse, as the smoke of a waiting steam locomotive is drawn, sampled afresh as they move.
void processorQuads(benchmark::State& state) {
    const auto kind = static_cast<QuadKind>(state.range(0));
    const bool kept = kind == QuadKind::ColorMatrixScaledKept || kind == QuadKind::PulseScaledKept;
    const bool pulse = kind == QuadKind::Pulse || kind == QuadKind::PulseInFloats ||
                       kind == QuadKind::PulseScaledKept || kind == QuadKind::TurnedPuffsPulsing;
    host::Savings::current() = host::Savings();
    host::Savings::current().keepSampledColors = kept;
    host::Savings::current().colorMatrixInSteps = kind != QuadKind::PulseInFloats;
    // Moving puffs' samples are never kept.
    host::Savings::current().keepTurnedSampledColors = kind != QuadKind::TurnedPuffsPulsing;
    host::ProcessorDevice device(WIDTH, HEIGHT);
    device.setProjection(host::topLeftProjection(WIDTH, HEIGHT));
    const bool large = kind == QuadKind::BlendedScaledLargeAtlas;
    const bool puffed = kind == QuadKind::TurnedPuffs || kind == QuadKind::TurnedPuffsPulsing;
    const Ref<host::Texture> sprites =
        device.createTexture(puffed ? puffs() : atlas(large ? LARGE_ATLAS_SIDE : ATLAS_SIDE));
    const Ref<host::Texture> opaque = device.createTexture(host::Image(ATLAS_SIDE, ATLAS_SIDE, {90, 160, 70, 255}));
    const bool turnedThroughMatrix =
        kind == QuadKind::TurnedThroughColorMatrix || kind == QuadKind::TurnedSmallThroughColorMatrix;
    const bool small = kind == QuadKind::TurnedSmall || kind == QuadKind::TurnedSmallThroughColorMatrix;
    const int count = small ? 6400 : kept ? 300 : 400;
    const int side = small ? SPRITE_SIDE / 4 : SPRITE_SIDE;
    const bool throughMatrix =
        kind == QuadKind::ColorMatrix || kind == QuadKind::ColorMatrixScaled || kept || turnedThroughMatrix || pulse;
    const bool scaled = kind == QuadKind::BlendedScaled || kind == QuadKind::BlendedMagnified || large ||
                        kind == QuadKind::ColorMatrixScaled || kept || puffed;
    const float scale = kind == QuadKind::BlendedMagnified ? 1.37F : puffed ? 1.25F : 0.83F;
    const bool tinted = kind == QuadKind::PremultipliedTinted || throughMatrix || puffed;
    // Sprites darkened, as at night.
    const bool darkened = kind == QuadKind::OpaqueTinted;
    Quads quads(count, scaled ? static_cast<float>(side) * scale : static_cast<float>(side), scaled ? 0.4F : 0,
                tinted     ? host::Color{0.9F, 0.8F, 1, 0.9F}
                : darkened ? host::Color{0.5F, 0.55F, 0.8F, 1}
                           : host::Color{1, 1, 1, 1},
                large ? LARGE_ATLAS_SIDE / SPRITE_SIDE : ATLAS_SIDE / SPRITE_SIDE);
    if (puffed) {
        // Each puff from one of the atlas's four middle sprites, as the smoke's lies inside its atlas: the reads of a
        // sprite at the atlas's edges would reach beyond it, which a puff's do not.
        constexpr float SHARE = static_cast<float>(SPRITE_SIDE) / ATLAS_SIDE;
        for (std::size_t first = 0; first < quads.vertices.size(); first += 4) {
            const auto sprite = static_cast<int>(first / 4 % 4);
            const auto column = static_cast<float>(1 + sprite % 2);
            const auto row = static_cast<float>(1 + sprite / 2);
            for (std::size_t corner = 0; corner < 4; ++corner) {
                host::Vertex& vertex = quads.vertices[first + corner];
                vertex.u = (column + static_cast<float>(corner % 2)) * SHARE;
                vertex.v = (row + 1 - static_cast<float>(corner / 2)) * SHARE;
            }
        }
    }
    if (kind == QuadKind::Turned || small || puffed || turnedThroughMatrix) {
        // Puffs each turn their own way.
        turnAboutMiddles(quads, 0.3F, puffed ? 0.7F : 0);
    }
    host::Material material{.texture = kind == QuadKind::OpaqueCopy ? opaque : sprites};
    if (kind == QuadKind::PremultipliedTinted) {
        material.sourceBlend = host::BlendFactor::One;
    }
    if (throughMatrix) {
        material.shader = host::Shader::ColorMatrix;
        material.colorMatrix = {0.3F, 0.6F, 0.1F, 0, 0.1F, 0.3F, 0.6F, 0.1F, 0, 0,
                                0.3F, 0.6F, 0.1F, 0, 0,    0,    0,    0,    1, 0};
    }
    if (pulse) {
        // Half way from white to a green, each channel weighed by itself alone, the alpha kept.
        material.colorMatrix = {};
        material.colorMatrix[0] = 164.0F / 255;
        material.colorMatrix[6] = 222.0F / 255;
        material.colorMatrix[12] = 171.0F / 255;
        material.colorMatrix[18] = 1;
    }
    for (auto _ : state) {
        device.draw(material, quads.vertices, quads.indices);
    }
    state.SetItemsProcessed(state.iterations() * count * side * side);
    host::Savings::current() = host::Savings();
}
BENCHMARK(processorQuads)->ArgName("kind")->DenseRange(0, 18)->Unit(benchmark::kMicrosecond);

/// Small upright quads from a large atlas, as the station's buttons, icons and the edges of its panels are drawn: sides
/// of 1 to 17 pixels, each from its own place in a 2048x2048 atlas, in one draw of 2,000. Blended (0) or opaque, and so
/// copied (1), at the size of their texels or, with 2 or 3, drawn at 0.83 of it, as on a station zoomed out; the time
/// is mostly what each rectangle costs before its first pixel and the wait for its texels. The same from an atlas of
/// 256x256 texels (4 to 7), which stays in the nearer caches, leaves the first alone.
void processorSmallQuads(benchmark::State& state) {
    const bool opaque = state.range(0) % 2 == 1;
    const bool scaled = state.range(0) % 4 >= 2;
    const int side = state.range(0) >= 4 ? ATLAS_SIDE : LARGE_ATLAS_SIDE;
    host::Savings::current() = host::Savings();
    host::ProcessorDevice device(WIDTH, HEIGHT);
    device.setProjection(host::topLeftProjection(WIDTH, HEIGHT));
    host::Image image = atlas(side);
    if (opaque) {
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                image.at(x, y).alpha = 255;
            }
        }
    }
    const Ref<host::Texture> sprites = device.createTexture(image);
    constexpr int COUNT = 2000;
    const auto texels = static_cast<float>(side);
    std::vector<host::Vertex> vertices;
    std::vector<std::uint32_t> indices;
    long long pixels = 0;
    for (int quad = 0; quad < COUNT; ++quad) {
        const int width = 1 + quad * 7 % 17;
        const int height = 1 + quad * 11 % 17;
        const float scale = scaled ? 0.83F : 1;
        const float x = static_cast<float>(quad * 53 % (WIDTH - 20));
        const float y = static_cast<float>(quad * 97 % (HEIGHT - 20));
        const float u = static_cast<float>(quad * 131 % (side - 20)) / texels;
        const float v = static_cast<float>(quad * 173 % (side - 20)) / texels;
        const auto first = static_cast<std::uint32_t>(vertices.size());
        for (const auto& [dx, dy] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
            vertices.push_back({x + static_cast<float>(dx * width) * scale,
                                y + static_cast<float>(dy * height) * scale,
                                u + static_cast<float>(dx * width) / texels,
                                v + static_cast<float>(dy * height) / texels,
                                {1, 1, 1, 1}});
        }
        indices.insert(indices.end(), {first, first + 1, first + 2, first + 1, first + 2, first + 3});
        pixels += static_cast<long long>(std::lround(width * scale)) * std::lround(height * scale);
    }
    host::Material material{.texture = sprites};
    material.readsOnlyOpaque = opaque;
    for (auto _ : state) {
        device.draw(material, vertices, indices);
    }
    state.SetItemsProcessed(state.iterations() * pixels);
}
BENCHMARK(processorSmallQuads)->ArgName("kind")->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);

/// Frames of a screen full of sprites over a ground, kept from frame to frame: one sprite moving (0), all of them
/// panning by a pixel and a half a frame (1), one in fifteen moving, each in boxes of its own (2), or two planes of
/// sprites drawn smaller from a large atlas, one over the other, panning by 2 and 5 pixels a frame (3).
void processorKeptFrame(benchmark::State& state) {
    const bool panning = state.range(0) == 1;
    const bool scattered = state.range(0) == 2;
    const bool planes = state.range(0) == 3;
    host::Savings::current() = host::Savings();
    host::ProcessorDevice device(WIDTH, HEIGHT);
    device.setKeepsPicture(true);
    const Ref<host::Texture> sprites = device.createTexture(atlas());
    const Ref<host::Texture> ground = device.createTexture(host::Image(64, 36, {90, 160, 70, 255}));
    const Ref<host::Texture> scenery = planes ? device.createTexture(atlas(LARGE_ATLAS_SIDE)) : nullptr;
    constexpr int ACROSS = LARGE_ATLAS_SIDE / SPRITE_SIDE;
    int step = 0;
    float shift = 0;
    const auto frame = [&] {
        device.beginFrame();
        device.setProjection(host::topLeftProjection(WIDTH, HEIGHT));
        std::vector<host::Vertex> whole = {{0, 0, 0, 1, {1, 1, 1, 1}},
                                           {WIDTH, 0, 1, 1, {1, 1, 1, 1}},
                                           {0, HEIGHT, 0, 0, {1, 1, 1, 1}},
                                           {WIDTH, HEIGHT, 1, 0, {1, 1, 1, 1}}};
        device.draw({.texture = ground}, whole, std::array<std::uint32_t, 6>{0, 1, 2, 1, 2, 3});
        if (planes) {
            const Quads far(500, SPRITE_SIDE * 0.83F, static_cast<float>(-2 * step), {1, 1, 1, 1}, ACROSS);
            device.draw({.texture = scenery}, far.vertices, far.indices);
            const Quads near(300, SPRITE_SIDE * 1.2F, static_cast<float>(17 - 5 * step), {1, 1, 1, 1}, ACROSS);
            device.draw({.texture = scenery}, near.vertices, near.indices);
            step = step > 60 ? 0 : step + 1;
        } else {
            const Quads still(600, SPRITE_SIDE, panning ? shift : 0, {1, 1, 1, 1});
            device.draw({.texture = sprites}, still.vertices, still.indices);
        }
        const Quads moving(scattered ? 40 : 1, SPRITE_SIDE, 100 + shift, {1, 1, 1, 1});
        device.draw({.texture = sprites}, moving.vertices, moving.indices);
        device.endFrame();
        shift = shift > 300 ? 0 : shift + 1.5F;
    };
    frame();
    for (auto _ : state) {
        frame();
    }
}
BENCHMARK(processorKeptFrame)->ArgName("panning")->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

/// The moves of six frames of a pan of the late-game station (`PAN_FRAMES`), one frame after another, each in place
/// on a picture of the screen's size: as a pan's frame meets it, after the window system read it and the last frame's
/// other work went through the caches (1), or in the caches (0). The station's picture is mostly long stretches of
/// one colour, sky and grass, so that a pan leaves most pixels and over half of its 64-byte lines as they were: here
/// each row is of one colour, broken every 48 pixels, which leaves about half of the lines as they were. Each frame's
/// move is given the boxes that it draws again between its runs (`panRedrawnBetweenRunsOf`), across which it joins
/// runs near each other into one copy a row: about 1,500 copies of rows a frame, not 2,500, as in a real pan.
void processorPictureMove(benchmark::State& state) {
    const bool evicted = state.range(0) == 1;
    std::vector<std::uint32_t> picture(static_cast<std::size_t>(WIDTH) * HEIGHT);
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            picture[static_cast<std::size_t>(y) * WIDTH + x] =
                0xFF000000U | static_cast<std::uint32_t>(y / 8) << 16U | (x % 48 == 0 ? 0xFFU : 0x40U);
        }
    }
    const host::Canvas canvas{picture.data() + static_cast<std::ptrdiff_t>(WIDTH) * (HEIGHT - 1), -WIDTH, WIDTH, HEIGHT,
                              false};
    constexpr int SQUARE = 8;
    std::vector<std::vector<host::ScreenDamage::Move>> frames;
    std::vector<std::vector<host::PixelBox>> drawnAfter;
    long long pixels = 0;
    for (const PanFrame& frame : PAN_FRAMES) {
        std::vector<host::ScreenDamage::Move>& moves = frames.emplace_back();
        for (const PanRun& run : panRunsOf(frame)) {
            moves.push_back({frame.dx,
                             frame.dy,
                             {SQUARE * run.left, SQUARE * run.row, SQUARE * run.right, SQUARE * (run.row + 1)}});
            pixels += moves.back().box.area();
        }
        std::vector<host::PixelBox>& boxes = drawnAfter.emplace_back();
        for (const PanBox& box : panRedrawnBetweenRunsOf(frame)) {
            boxes.push_back({SQUARE * box.left, SQUARE * box.bottom, SQUARE * box.right, SQUARE * box.top});
        }
    }
    // Larger than every cache of the machine together.
    std::vector<std::uint8_t> elsewhere(static_cast<std::size_t>(64) << 20U);
    constexpr std::size_t CACHE_LINE = 64;
    // Seen from outside, so that its writes are not left out as never read.
    benchmark::DoNotOptimize(elsewhere.data());
    host::PictureMove move;
    std::size_t next = 0;
    for (auto _ : state) {
        if (evicted) {
            state.PauseTiming();
            for (std::size_t i = 0; i < elsewhere.size(); i += CACHE_LINE) {
                ++elsewhere[i];
            }
            benchmark::ClobberMemory();
            state.ResumeTiming();
        }
        move.apply(canvas, frames[next], drawnAfter[next]);
        next = (next + 1) % frames.size();
    }
    benchmark::DoNotOptimize(picture.data());
    state.SetItemsProcessed(state.iterations() * pixels / static_cast<long long>(frames.size()));
}
BENCHMARK(processorPictureMove)->ArgName("evicted")->Arg(0)->Unit(benchmark::kMicrosecond);
// Evicting the caches takes far longer than a move, and is not timed: a set count keeps the run short.
BENCHMARK(processorPictureMove)->ArgName("evicted")->Arg(1)->Iterations(600)->Unit(benchmark::kMicrosecond);

/// The turned sprites of `processorQuads` drawn again box by box, as the changed boxes of a pan draw them: the screen
/// cut into boxes of 160x120 pixels, each drawn under its scissor with the quads whose corners' box reaches it, so
/// that many of a quad's rows, and some of its triangles, lie outside the box. Straight on the rasteriser, on a
/// screen's opaque pixels.
void processorTurnedInBoxes(benchmark::State& state) {
    constexpr int BOX_WIDTH = 160;
    constexpr int BOX_HEIGHT = 120;
    std::vector<std::uint32_t> texels;
    const host::Image image = atlas();
    for (int y = ATLAS_SIDE - 1; y >= 0; --y) {
        for (int x = 0; x < ATLAS_SIDE; ++x) {
            texels.push_back(host::packPixel(image.at(x, y), host::PixelOrder::Rgba));
        }
    }
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(WIDTH) * HEIGHT, 0xFF406080U);
    Quads quads(400, SPRITE_SIDE, 0, {1, 1, 1, 1});
    turnAboutMiddles(quads, 0.3F, 0);
    // Each box, from the bottom left, with the indices of the quads that reach it.
    std::vector<std::pair<host::PixelBox, std::vector<std::uint32_t>>> boxes;
    for (int top = 0; top < HEIGHT; top += BOX_HEIGHT) {
        for (int left = 0; left < WIDTH; left += BOX_WIDTH) {
            const host::PixelBox box{left, HEIGHT - top - BOX_HEIGHT, left + BOX_WIDTH, HEIGHT - top};
            std::vector<std::uint32_t> reaching;
            for (std::size_t first = 0; first < quads.indices.size(); first += 6) {
                float low = HEIGHT;
                float high = 0;
                float leftmost = WIDTH;
                float rightmost = 0;
                for (std::size_t k = first; k < first + 6; ++k) {
                    const host::Vertex& vertex = quads.vertices[quads.indices[k]];
                    leftmost = std::min(leftmost, vertex.x);
                    rightmost = std::max(rightmost, vertex.x);
                    low = std::min(low, HEIGHT - vertex.y);
                    high = std::max(high, HEIGHT - vertex.y);
                }
                if (rightmost > static_cast<float>(box.left) && leftmost < static_cast<float>(box.right) &&
                    high > static_cast<float>(box.bottom) && low < static_cast<float>(box.top)) {
                    reaching.insert(reaching.end(), quads.indices.begin() + static_cast<std::ptrdiff_t>(first),
                                    quads.indices.begin() + static_cast<std::ptrdiff_t>(first) + 6);
                }
            }
            boxes.emplace_back(box, std::move(reaching));
        }
    }
    host::DrawState draw;
    draw.canvas = {pixels.data(), WIDTH, WIDTH, HEIGHT, false};
    draw.viewport = draw.canvas.box();
    draw.projection = host::topLeftProjection(WIDTH, HEIGHT);
    draw.sampler = {texels.data(), ATLAS_SIDE, ATLAS_SIDE};
    host::Rasteriser rasteriser;
    for (auto _ : state) {
        for (const auto& [box, indices] : boxes) {
            draw.clip = box;
            rasteriser.draw(draw, quads.vertices, indices);
        }
    }
    state.SetItemsProcessed(state.iterations() * 400 * SPRITE_SIDE * SPRITE_SIDE);
}
BENCHMARK(processorTurnedInBoxes)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace duzeva::bench
