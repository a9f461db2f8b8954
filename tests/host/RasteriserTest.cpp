#include "host/processor/Rasteriser.h"
#include "AllocationHook.h"
#include "support/host/Triangles.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <numbers>
#include <numeric>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace duzeva::host {
namespace {

constexpr int WIDTH = 61;
constexpr int HEIGHT = 47;

/// Texels of many values and alphas: opaque, clear and in between, none of them alike.
std::vector<std::uint32_t> texelsOf(int width, int height) {
    std::vector<std::uint32_t> texels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int kind = (x * 7 + y * 3) % 5;
            const std::uint32_t alpha = kind == 0 ? 0 : kind < 3 ? 255 : 40 + (x * 41 + y * 13) % 200;
            texels.push_back(static_cast<std::uint32_t>(40 + x * 197 % 216) |
                             static_cast<std::uint32_t>(255 - y * 29 % 256) << 8 |
                             static_cast<std::uint32_t>((x * 31 + y * 57) % 256) << 16 | alpha << 24);
        }
    }
    return texels;
}

/// A quad about (x, y), `side` pixels across, turned by `angle`, reading the whole texture `repeats` times from
/// `offset`.
void addTurnedQuad(std::vector<Vertex>& corners, std::vector<std::uint32_t>& indices, float x, float y, float side,
                   float angle, Color tint, float repeats = 1, float offset = 0) {
    const auto first = static_cast<std::uint32_t>(corners.size());
    for (const auto& [dx, dy] : {std::pair{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}}) {
        corners.push_back({x + side * (dx * std::cos(angle) - dy * std::sin(angle)),
                           y + side * (dx * std::sin(angle) + dy * std::cos(angle)), offset + (dx + 0.5f) * repeats,
                           offset + (0.5f - dy) * repeats, tint});
    }
    indices.insert(indices.end(), {first, first + 1, first + 2, first + 1, first + 2, first + 3});
}

/// Triangles of every shape that a draw meets, in one draw: turned quads shrunk and stretched, a fan whose
/// triangles share their edges, slivers along and across the rows, corners on pixels' centres and edges, one far
/// larger than the canvas, and corners beyond it that read past the texture's edges.
struct Mesh {
    enum class Tint { None, One, PerCorner };

    explicit Mesh(Tint tints) {
        const auto tint = [&](int i) {
            if (tints == Tint::PerCorner) {
                return Color{0.3f + 0.1f * static_cast<float>(i % 7), 1 - 0.13f * static_cast<float>(i % 5), 0.9f,
                             0.35f + 0.09f * static_cast<float>(i % 8)};
            }
            return tints == Tint::One ? Color{0.8f, 0.6f, 1, 0.7f} : Color{1, 1, 1, 1};
        };
        addTurnedQuad(corners, indices, 14.3f, 12.6f, 17, 0.3f, tint(0));
        addTurnedQuad(corners, indices, 40.1f, 10.2f, 23.4f, 2.2f, tint(1), 0.4f, 0.31f);
        addTurnedQuad(corners, indices, 47.5f, 33.5f, 9.25f, -0.7f, tint(2), 3.5f, -1.2f);
        addTurnedQuad(corners, indices, 2, 44, 13, 1.1f, tint(3), 1.7f, 0.5f);
        const auto add = [&](std::initializer_list<std::array<float, 4>> points) {
            for (const auto& [x, y, u, v] : points) {
                indices.push_back(static_cast<std::uint32_t>(corners.size()));
                corners.push_back({x, y, u, v, tint(static_cast<int>(corners.size()))});
            }
        };
        // A fan about (20, 34).
        constexpr int SPOKES = 7;
        for (int spoke = 0; spoke < SPOKES; ++spoke) {
            const float from = 2 * std::numbers::pi_v<float> * static_cast<float>(spoke) / SPOKES;
            const float to = 2 * std::numbers::pi_v<float> * static_cast<float>(spoke + 1) / SPOKES;
            add({{20, 34, 0.5f, 0.5f},
                 {20 + 9.7f * std::cos(from), 34 + 9.7f * std::sin(from), 0.5f + std::cos(from), 0.5f},
                 {20 + 9.7f * std::cos(to), 34 + 9.7f * std::sin(to), 0.5f + std::cos(to), 0.5f}});
        }
        add({{1, 1.3f, 0, 0}, {59.7f, 2.1f, 1, 0}, {30, 1.9f, 0.5f, 1}});
        add({{58.2f, 1, 0, 0}, {59.1f, 46, 1, 1}, {58.6f, 20, 0, 1}});
        add({{30.5f, 20.5f, 0, 0}, {36.5f, 20.5f, 1, 0}, {30.5f, 26.5f, 0, 1}});
        add({{36.5f, 20.5f, 1, 0}, {36.5f, 26.5f, 1, 1}, {30.5f, 26.5f, 0, 1}});
        add({{-40, -30, -2, 3}, {200, 10, 4, -1}, {10, 150, 0.5f, 0.5f}});
    }

    std::vector<Vertex> corners;
    std::vector<std::uint32_t> indices;
};

/// How a case samples, shades and blends.
struct Look {
    const char* name;
    Shader shader = Shader::Unlit;
    BlendFactor source = BlendFactor::SrcAlpha;
    BlendFactor destination = BlendFactor::OneMinusSrcAlpha;
    bool unblended = false;
    /// Through a pulse's matrix, which weighs each channel by itself alone, shaded in whole-number steps.
    bool pulse = false;
};

constexpr Look LOOKS[] = {
    {"over"},
    {"premultiplied", Shader::Unlit, BlendFactor::One},
    {"copied", Shader::Unlit, BlendFactor::One, BlendFactor::Zero},
    {"unblended", Shader::Unlit, BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha, true},
    {"multiplied", Shader::Unlit, BlendFactor::DstColor, BlendFactor::Zero},
    {"through a matrix", Shader::ColorMatrix},
    {"through a pulse in steps", Shader::ColorMatrix, BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha, false,
     true},
};

/// A varied ground for the canvas of `state`, for draws to blend over.
std::vector<std::uint32_t> groundOf(const DrawState& state) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(state.canvas.width) * state.canvas.height);
    // A target's pixels keep alphas of every kind; the screen's are opaque throughout.
    const std::uint32_t opaque = state.canvas.writesAlpha ? 0 : 0xFF000000U;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = static_cast<std::uint32_t>(i * 2654435761U) | opaque;
    }
    return pixels;
}

/// Draws the mesh into a canvas over a varied ground, with triangles put in as they are sampled or not.
std::vector<std::uint32_t> drawn(DrawState state, const Mesh& mesh, bool inOnePass) {
    std::vector<std::uint32_t> pixels = groundOf(state);
    state.canvas.bottomRow = pixels.data();
    state.trianglesInOnePass = inOnePass;
    Rasteriser().draw(state, mesh.corners, mesh.indices);
    return pixels;
}

/// Whether two canvases `width` across hold the same pixels; where not, the first that differs, from the bottom.
::testing::AssertionResult samePixels(const std::vector<std::uint32_t>& expected,
                                      const std::vector<std::uint32_t>& actual, int width) {
    const auto differs = std::mismatch(expected.begin(), expected.end(), actual.begin());
    if (differs.first == expected.end()) {
        return ::testing::AssertionSuccess();
    }
    const auto at = differs.first - expected.begin();
    return ::testing::AssertionFailure() << fmt::format("at ({}, {}) from the bottom: {:08x} against {:08x}",
                                                        at % width, at / width, *differs.first, *differs.second);
}

/// Draws on the whole of a screen's canvas, from bilinear samples of `texels` of 7 by 5, as `look` says, through a
/// colour matrix where it shades by one.
DrawState screenStateOf(const std::vector<std::uint32_t>& texels, TextureWrap wrap, const Look& look) {
    DrawState state;
    state.canvas = {nullptr, WIDTH, WIDTH, HEIGHT, false};
    state.viewport = state.clip = {0, 0, WIDTH, HEIGHT};
    state.projection = topLeftProjection(WIDTH, HEIGHT);
    state.sampler = {texels.data(), 7, 5, wrap, TextureFilter::Bilinear};
    state.shader = look.shader;
    state.colorMatrix = {0.3f, 0.6f, 0.1f, 0, 0.1f, 0.2f, 0.9f, 0.1f, 0,    0,
                         0.3f, 0.6f, 0.1f, 0, 0,    0,    0,    0,    0.8f, 0.1f};
    state.sourceBlend = look.source;
    state.destinationBlend = look.destination;
    return state;
}

TEST(Rasteriser, PutsATrianglesPixelsInAsItSamplesThemAsItDoesARowSampledWhole) {
    const std::vector<std::uint32_t> texels = texelsOf(7, 5);
    const std::vector<std::uint32_t> column = texelsOf(1, 6);
    const std::vector<Mesh> meshes = {Mesh(Mesh::Tint::None), Mesh(Mesh::Tint::One), Mesh(Mesh::Tint::PerCorner)};
    const std::array<float, 20> matrix = {0.3f, 0.6f, 0.1f, 0, 0.1f, 0.2f, 0.9f, 0.1f, 0,    0,
                                          0.3f, 0.6f, 0.1f, 0, 0,    0,    0,    0,    0.8f, 0.1f};
    const std::array<float, 20> pulse = {0.87F, 0, 0, 0, 0, 0, 0.62F, 0, 0, 0, 0, 0, 0.25F, 0, 0, 0, 0, 0, 1, 0};
    // The whole canvas, a scissor with odd edges, and a viewport off its corner.
    const std::array<std::pair<PixelBox, PixelBox>, 3> clips = {{{{0, 0, WIDTH, HEIGHT}, {0, 0, WIDTH, HEIGHT}},
                                                                 {{7, 3, 50, 38}, {0, 0, WIDTH, HEIGHT}},
                                                                 {{5, 9, 44, 47}, {5, 9, 44, 47}}}};
    for (const TextureFilter filter : {TextureFilter::Point, TextureFilter::Bilinear}) {
        for (const TextureWrap wrap : {TextureWrap::Clamp, TextureWrap::Repeat}) {
            for (const bool narrow : {false, true}) {
                for (const Look& look : LOOKS) {
                    for (const bool writesAlpha : {true, false}) {
                        for (std::size_t clip = 0; clip < clips.size(); ++clip) {
                            for (std::size_t mesh = 0; mesh < meshes.size(); ++mesh) {
                                SCOPED_TRACE(fmt::format("{} {} {}, {}, {}, clip {}, {}",
                                                         filter == TextureFilter::Point ? "nearest" : "bilinear",
                                                         wrap == TextureWrap::Clamp ? "clamped" : "repeated",
                                                         narrow ? "one texel across" : "seven across", look.name,
                                                         writesAlpha ? "into a target" : "on the screen", clip,
                                                         std::array{"untinted", "one tint", "tints per corner"}[mesh]));
                                DrawState state;
                                state.canvas = {nullptr, WIDTH, WIDTH, HEIGHT, writesAlpha};
                                state.viewport = clips[clip].second;
                                state.clip = clips[clip].first;
                                state.projection =
                                    topLeftProjection(static_cast<float>(state.viewport.right - state.viewport.left),
                                                      static_cast<float>(state.viewport.top - state.viewport.bottom));
                                state.sampler = {narrow ? column.data() : texels.data(), narrow ? 1 : 7, narrow ? 6 : 5,
                                                 wrap, filter};
                                state.shader = look.shader;
                                state.colorMatrix = look.pulse ? pulse : matrix;
                                state.matrixInSteps = look.pulse;
                                state.sourceBlend = look.source;
                                state.destinationBlend = look.destination;
                                state.unblended = look.unblended;
                                const std::vector<std::uint32_t> whole = drawn(state, meshes[mesh], false);
                                const std::vector<std::uint32_t> inOnePass = drawn(state, meshes[mesh], true);
                                ASSERT_TRUE(samePixels(whole, inOnePass, WIDTH));
                            }
                        }
                    }
                }
            }
        }
    }
}

TEST(Rasteriser, ReadsATextureRepeatedVeryManyTimesAsWhenItsRowIsSampledWhole) {
    // Coordinates beyond what a row's walk holds, where each centre is read on its own.
    const std::vector<std::uint32_t> texels = texelsOf(7, 5);
    Mesh mesh(Mesh::Tint::None);
    mesh.corners.clear();
    mesh.indices.clear();
    addTurnedQuad(mesh.corners, mesh.indices, 30, 23, 40, 0.4f, {1, 1, 1, 1}, 3e8f, -1e8f);
    DrawState state;
    state.canvas = {nullptr, WIDTH, WIDTH, HEIGHT, true};
    state.viewport = state.clip = {0, 0, WIDTH, HEIGHT};
    state.projection = topLeftProjection(WIDTH, HEIGHT);
    state.sampler = {texels.data(), 7, 5, TextureWrap::Repeat, TextureFilter::Bilinear};
    EXPECT_TRUE(drawn(state, mesh, false) == drawn(state, mesh, true));
}

TEST(Rasteriser, PutsTheLastFewPixelsOfARowInAsItSamplesThemOnACanvasOfAnyWidth) {
    // A row's last pixels go in eight or four at a time with pixels of the row beside them, which must come out as
    // they were and lie on the canvas: a canvas narrower than eight or four has no such room, nor has the first or the
    // last row beyond the canvas's ends, which the largest quad crosses, reading inside its texture.
    const std::vector<std::uint32_t> texels = texelsOf(7, 5);
    for (const int width : {1, 3, 4, 5, 7, 8, 9}) {
        for (const Look& look : {LOOKS[0], LOOKS[1], LOOKS[2]}) {
            for (const bool writesAlpha : {true, false}) {
                SCOPED_TRACE(fmt::format("{} across, {}, {}", width, look.name, writesAlpha ? "target" : "screen"));
                Mesh mesh(Mesh::Tint::One);
                mesh.corners.clear();
                mesh.indices.clear();
                addTurnedQuad(mesh.corners, mesh.indices, static_cast<float>(width) / 2, 6, 7, 0.5f,
                              {0.8f, 0.6f, 1, 0.7f});
                addTurnedQuad(mesh.corners, mesh.indices, 0.6f, 3.2f, 2.5f, -0.4f, {1, 1, 1, 1});
                addTurnedQuad(mesh.corners, mesh.indices, static_cast<float>(width) / 2, 6, 18, 0.3f,
                              {0.9f, 1, 0.7f, 0.8f}, 0.5f, 0.25f);
                DrawState state;
                state.canvas = {nullptr, width, width, 12, writesAlpha};
                state.viewport = state.clip = {0, 0, width, 12};
                state.projection = topLeftProjection(static_cast<float>(width), 12);
                state.sampler = {texels.data(), 7, 5, TextureWrap::Clamp, TextureFilter::Bilinear};
                state.sourceBlend = look.source;
                state.destinationBlend = look.destination;
                EXPECT_TRUE(drawn(state, mesh, false) == drawn(state, mesh, true));
            }
        }
    }
}

TEST(Rasteriser, SamplesLongTurnedRowsAsEachPixelReadAlone) {
    // Rows of up to some two hundred pixels that stay inside their texture, whose places are stepped eight at a time
    // as whole texels and fractions: stepping up and down, by fractions that carry into the whole texels at every
    // few pixels, and by hundreds of texels a pixel across a very wide texture; rows that read its last row and column,
    // and rows that leave it.
    struct Case {
        const char* name;
        int textureWidth;
        int textureHeight;
        float side;
        float angle;
        float repeats;
        float offset;
        /// Only the quad's first triangle, which is no rectangle even when upright.
        bool halved = false;
    };
    constexpr Case CASES[] = {
        {"drawn at a third, slightly turned", 300, 200, 100, 0.07f, 0.9f, 0.05f},
        {"enlarged, turned the other way", 40, 30, 150, -0.45f, 0.5f, 0.2f},
        {"upside down, stepping down both ways", 300, 200, 110, 3.05f, 0.8f, 0.1f},
        {"a quarter turn less a little", 90, 70, 70, 1.5f, 0.7f, 0.12f},
        {"hundreds of texels a pixel", 32768, 12, 60, 0.01f, 0.5f, 0.25f},
        {"reaching out of the texture", 50, 40, 120, 0.3f, 1.6f, -0.3f},
        {"the whole of its texture, to its last row and column", 64, 48, 110, 0.35f, 1, 0},
        {"half of an upright quad at its texture's size, whole texels a pixel", 200, 150, 100, 0, 0.5f, 0.25f, true},
    };
    constexpr int CANVAS_WIDTH = 230;
    constexpr int CANVAS_HEIGHT = 160;
    for (const Case& c : CASES) {
        const std::vector<std::uint32_t> texels = texelsOf(c.textureWidth, c.textureHeight);
        // Tinted, and untinted, where eight opaque samples go in as they are.
        for (const bool tinted : {true, false}) {
            Mesh mesh(Mesh::Tint::None);
            mesh.corners.clear();
            mesh.indices.clear();
            addTurnedQuad(mesh.corners, mesh.indices, CANVAS_WIDTH / 2.0f + 0.3f, CANVAS_HEIGHT / 2.0f - 0.2f, c.side,
                          c.angle, tinted ? Color{0.8f, 0.6f, 1, 0.7f} : Color{1, 1, 1, 1}, c.repeats, c.offset);
            if (c.halved) {
                mesh.indices.resize(3);
            }
            for (const TextureWrap wrap : {TextureWrap::Clamp, TextureWrap::Repeat}) {
                for (const Look& look : {LOOKS[0], LOOKS[1], LOOKS[2]}) {
                    for (const bool writesAlpha : {true, false}) {
                        SCOPED_TRACE(fmt::format("{}, {}, {}, {}, {}", c.name, tinted ? "tinted" : "untinted",
                                                 wrap == TextureWrap::Clamp ? "clamped" : "repeated", look.name,
                                                 writesAlpha ? "target" : "screen"));
                        DrawState state;
                        state.canvas = {nullptr, CANVAS_WIDTH, CANVAS_WIDTH, CANVAS_HEIGHT, writesAlpha};
                        state.viewport = state.clip = {0, 0, CANVAS_WIDTH, CANVAS_HEIGHT};
                        state.projection = topLeftProjection(CANVAS_WIDTH, CANVAS_HEIGHT);
                        state.sampler = {texels.data(), c.textureWidth, c.textureHeight, wrap, TextureFilter::Bilinear};
                        state.sourceBlend = look.source;
                        state.destinationBlend = look.destination;
                        const std::vector<std::uint32_t> alone = drawn(state, mesh, false);
                        const std::vector<std::uint32_t> inOnePass = drawn(state, mesh, true);
                        ASSERT_TRUE(samePixels(alone, inOnePass, CANVAS_WIDTH));
                    }
                }
            }
        }
    }
}

TEST(Rasteriser, FillsATurnedTriangleAlikeWhereverItLiesByWholePixels) {
    // As a pan moves what it drew, rather than drawing it again: hundreds of quads of many turns, sizes, places within
    // a pixel and reads within a texel, drawn at one place and again whole pixels away, near and three thousand
    // pixels off, where a read found from the canvas's first column would step a rounding apart.
    // Of powers of two, so that the projection places each corner exactly where it lies.
    constexpr int CANVAS_WIDTH = 4096;
    constexpr int CANVAS_HEIGHT = 256;
    constexpr int COLUMNS = 24;
    constexpr int ROWS = 11;
    constexpr int SPACING = 16;
    const std::vector<std::uint32_t> texels = texelsOf(7, 5);
    const auto onGrid = [](float pixels) { return std::round(pixels * 256) / 256; };
    const auto meshAt = [&](int dx, int dy) {
        Mesh mesh(Mesh::Tint::None);
        mesh.corners.clear();
        mesh.indices.clear();
        for (int i = 0; i < COLUMNS * ROWS; ++i) {
            const auto at = static_cast<float>(i);
            const float x = SPACING * static_cast<float>(1 + i % COLUMNS) + 0.37f * std::fmod(at * 0.61f, 1.0f);
            const float y = SPACING * static_cast<float>(1 + i / COLUMNS) + 0.29f * std::fmod(at * 0.83f, 1.0f);
            addTurnedQuad(mesh.corners, mesh.indices, x, y, 9 + std::fmod(at * 1.7f, 5.5f), 0.05f + at * 0.37f,
                          {0.9f, 0.7f, 1, 0.8f}, 0.6f + std::fmod(at * 0.13f, 1.4f), std::fmod(at * 0.071f, 0.9f));
        }
        for (Vertex& corner : mesh.corners) {
            corner.x = onGrid(corner.x) + static_cast<float>(dx);
            corner.y = onGrid(corner.y) + static_cast<float>(dy);
        }
        return mesh;
    };
    const Mesh here = meshAt(0, 0);
    for (const auto& [dx, dy] : {std::pair{1, 0}, {6, -1}, {-3, 5}, {3000, 2}}) {
        const Mesh there = meshAt(dx + 20, dy + 20);
        for (const TextureFilter filter : {TextureFilter::Bilinear, TextureFilter::Point}) {
            for (const TextureWrap wrap : {TextureWrap::Clamp, TextureWrap::Repeat}) {
                for (const bool inOnePass : {true, false}) {
                    SCOPED_TRACE(fmt::format("moved by {}, {}; {}, {}, {}", dx, dy,
                                             filter == TextureFilter::Point ? "nearest" : "bilinear",
                                             wrap == TextureWrap::Clamp ? "clamped" : "repeated",
                                             inOnePass ? "in one pass" : "sampled, then blended"));
                    DrawState state;
                    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(CANVAS_WIDTH) * CANVAS_HEIGHT,
                                                      0xFF405060U);
                    state.canvas = {pixels.data(), CANVAS_WIDTH, CANVAS_WIDTH, CANVAS_HEIGHT, false};
                    state.viewport = state.clip = {0, 0, CANVAS_WIDTH, CANVAS_HEIGHT};
                    state.projection = topLeftProjection(CANVAS_WIDTH, CANVAS_HEIGHT);
                    state.sampler = {texels.data(), 7, 5, wrap, filter};
                    state.trianglesInOnePass = inOnePass;
                    std::vector<std::uint32_t> moved = pixels;
                    Rasteriser().draw(state, here.corners, here.indices);
                    state.canvas.bottomRow = moved.data();
                    Rasteriser().draw(state, there.corners, there.indices);
                    // The canvas counts its rows from the bottom, the corners theirs from the top.
                    const int shiftX = dx + 20;
                    const int shiftY = -(dy + 20);
                    int differing = 0;
                    for (int y = 0; y < CANVAS_HEIGHT; ++y) {
                        for (int x = 0; x < CANVAS_WIDTH; ++x) {
                            const int movedX = x + shiftX;
                            const int movedY = y + shiftY;
                            if (movedX < 0 || movedX >= CANVAS_WIDTH || movedY < 0 || movedY >= CANVAS_HEIGHT) {
                                continue;
                            }
                            const std::size_t from = static_cast<std::size_t>(y) * CANVAS_WIDTH + x;
                            const std::size_t to = static_cast<std::size_t>(movedY) * CANVAS_WIDTH + movedX;
                            differing += pixels[from] != moved[to] ? 1 : 0;
                        }
                    }
                    EXPECT_EQ(differing, 0);
                }
            }
        }
    }
}

TEST(Rasteriser, LeavesOutTheColumnsOfTurnedRowsThatReadOnlyClearTexelsAroundASoftDiscToTheSamePixels) {
    // A puff as the smoke's atlas holds it: a soft disc in a square of 32 texels, clear in its corners, a clear texel
    // around it and other pictures beyond; drawn turned at many sizes, turns and places within a pixel, and under a
    // scissor, each row's columns cut to those that may read its visible texels or not.
    constexpr int ATLAS_WIDTH = 80;
    constexpr int ATLAS_HEIGHT = 64;
    constexpr int LEFT = 20;
    constexpr int BOTTOM = 14;
    constexpr int SIDE = 32;
    std::vector<std::uint32_t> texels = texelsOf(ATLAS_WIDTH, ATLAS_HEIGHT);
    for (int y = BOTTOM - 1; y <= BOTTOM + SIDE; ++y) {
        for (int x = LEFT - 1; x <= LEFT + SIDE; ++x) {
            const double distance = std::hypot(x + 0.5 - (LEFT + SIDE / 2.0), y + 0.5 - (BOTTOM + SIDE / 2.0));
            const auto alpha = static_cast<std::uint32_t>(std::clamp((14.5 - distance) / 6, 0.0, 1.0) * 255);
            texels[static_cast<std::size_t>(y) * ATLAS_WIDTH + x] = alpha << 24 | (alpha * 0x010203U & 0xFFFFFFU);
        }
    }
    Mesh mesh(Mesh::Tint::One);
    mesh.corners.clear();
    mesh.indices.clear();
    for (int i = 0; i < 60; ++i) {
        const auto at = static_cast<float>(i);
        const float side = 9 + std::fmod(at * 7.3f, 80.0f);
        const float angle = at * 0.41f;
        const float x = 50 + std::fmod(at * 37.7f, 140.0f);
        const float y = 50 + std::fmod(at * 23.1f, 60.0f);
        const Color tint = {1, 0.9f, 0.8f, 0.25f + std::fmod(at * 0.19f, 0.75f)};
        const auto first = static_cast<std::uint32_t>(mesh.corners.size());
        for (const auto& [dx, dy] : {std::pair{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}}) {
            mesh.corners.push_back({x + side * (dx * std::cos(angle) - dy * std::sin(angle)),
                                    y + side * (dx * std::sin(angle) + dy * std::cos(angle)),
                                    (LEFT + (dx + 0.5f) * SIDE) / ATLAS_WIDTH,
                                    (BOTTOM + (0.5f - dy) * SIDE) / ATLAS_HEIGHT, tint});
        }
        mesh.indices.insert(mesh.indices.end(), {first, first + 1, first + 2, first + 1, first + 2, first + 3});
    }
    constexpr int CANVAS_WIDTH = 256;
    constexpr int CANVAS_HEIGHT = 160;
    for (const Look& look : LOOKS) {
        for (const bool writesAlpha : {true, false}) {
            for (const PixelBox clip : {PixelBox{0, 0, CANVAS_WIDTH, CANVAS_HEIGHT}, PixelBox{61, 37, 143, 101}}) {
                SCOPED_TRACE(fmt::format("{}, {}, clip {} {}", look.name,
                                         writesAlpha ? "into a target" : "on the screen", clip.left, clip.bottom));
                DrawState state;
                state.canvas = {nullptr, CANVAS_WIDTH, CANVAS_WIDTH, CANVAS_HEIGHT, writesAlpha};
                state.viewport = {0, 0, CANVAS_WIDTH, CANVAS_HEIGHT};
                state.clip = clip;
                state.projection = topLeftProjection(CANVAS_WIDTH, CANVAS_HEIGHT);
                state.sampler = {texels.data(),
                                 ATLAS_WIDTH,
                                 ATLAS_HEIGHT,
                                 TextureWrap::Clamp,
                                 TextureFilter::Bilinear,
                                 nullptr,
                                 7,
                                 1};
                state.shader = look.shader;
                state.colorMatrix =
                    look.pulse
                        ? std::array<float, 20>{0.87F, 0, 0, 0, 0, 0, 0.62F, 0, 0, 0, 0, 0, 0.25F, 0, 0, 0, 0, 0, 1, 0}
                        : std::array<float, 20>{0.3f, 0.6f, 0.1f, 0, 0.1f, 0.2f, 0.9f, 0.1f, 0,    0,
                                                0.3f, 0.6f, 0.1f, 0, 0,    0,    0,    0,    0.8f, 0.1f};
                state.matrixInSteps = look.pulse;
                state.sourceBlend = look.source;
                state.destinationBlend = look.destination;
                state.unblended = look.unblended;
                const auto drawnCut = [&](bool cuts) {
                    std::vector<std::uint32_t> pixels = groundOf(state);
                    DrawState cutting = state;
                    cutting.canvas.bottomRow = pixels.data();
                    cutting.cutsClearCorners = cuts;
                    Rasteriser().draw(cutting, mesh.corners, mesh.indices);
                    return pixels;
                };
                ASSERT_TRUE(samePixels(drawnCut(false), drawnCut(true), CANVAS_WIDTH));
            }
        }
    }
}

TEST(Rasteriser, DrawsTurnedTrianglesInSmallBoxesAsWhenEachRowIsFoundAlone) {
    // As a changed box draws them again: under scissors that cut quads at each edge, that hold only a corner of a
    // triangle's box and none of its centres, or a few rows and columns of it, or a strip of the quads that their long
    // edges cross, whose rows at one end hold none of a triangle; quads turned by none, a quarter, a little and nearly
    // a half, halved so that they stay triangles, at subpixel places; and slivers.
    const std::vector<std::uint32_t> texels = texelsOf(7, 5);
    Mesh mesh(Mesh::Tint::One);
    for (const float angle : {0.0f, std::numbers::pi_v<float> / 2, 0.013f, 3.1f}) {
        const auto first = mesh.indices.size();
        addTurnedQuad(mesh.corners, mesh.indices, 30.37f + angle, 24.61f - angle, 11.3f, angle, {0.8f, 0.6f, 1, 0.7f});
        // Only the second triangle, which an upright quad would otherwise be filled with as a rectangle.
        mesh.indices.erase(mesh.indices.begin() + static_cast<std::ptrdiff_t>(first),
                           mesh.indices.begin() + static_cast<std::ptrdiff_t>(first) + 3);
    }
    const auto add = [&](std::initializer_list<std::array<float, 4>> points) {
        for (const auto& [x, y, u, v] : points) {
            mesh.indices.push_back(static_cast<std::uint32_t>(mesh.corners.size()));
            mesh.corners.push_back({x, y, u, v, {1, 1, 1, 1}});
        }
    };
    add({{3.2f, 40.1f, 0, 0}, {55.9f, 40.6f, 1, 0.2f}, {20.4f, 40.3f, 0.5f, 1}});
    add({{10.5f, 3, 0, 0}, {10.51f, 30, 1, 1}, {10.52f, 16, 1, 0}});
    constexpr PixelBox CLIPS[] = {
        {0, 0, 3, HEIGHT},  {WIDTH - 2, 0, WIDTH, HEIGHT},
        {0, 0, WIDTH, 2},   {0, HEIGHT - 3, WIDTH, HEIGHT},
        {21, 29, 24, 33},   {6, 8, 9, 11},
        {33, 17, 41, 19},   {28, 30, 29, 31},
        {9, 0, 12, HEIGHT}, {0, 6, WIDTH, 7},
        {40, 31, 56, 47},   {17, 11, 35, 29},
        {22, 16, 27, 33},   {34, 16, 39, 33},
        {22, 16, 39, 20},   {22, 29, 39, 33},
    };
    for (const TextureWrap wrap : {TextureWrap::Clamp, TextureWrap::Repeat}) {
        for (const Look& look : {LOOKS[0], LOOKS[2], LOOKS[5]}) {
            for (const PixelBox& clip : CLIPS) {
                SCOPED_TRACE(fmt::format("{}, {}, clip {} {} {} {}",
                                         wrap == TextureWrap::Clamp ? "clamped" : "repeated", look.name, clip.left,
                                         clip.bottom, clip.right, clip.top));
                DrawState state = screenStateOf(texels, wrap, look);
                state.clip = clip;
                ASSERT_TRUE(samePixels(drawn(state, mesh, false), drawn(state, mesh, true), WIDTH));
            }
        }
    }
}

TEST(Rasteriser, LimitsEachRowToItsColumnsAndDrawsThereWhatTheWholeDrawDoes) {
    const std::vector<std::uint32_t> texels = texelsOf(7, 5);
    // Upright quads, as nearly all that a box draws again, over the turned ones and the fans.
    Mesh mesh(Mesh::Tint::One);
    addTurnedQuad(mesh.corners, mesh.indices, 20.5f, 20.25f, 30, 0, {1, 1, 1, 1});
    addTurnedQuad(mesh.corners, mesh.indices, 44, 30, 21.5f, 0, {0.6f, 0.9f, 1, 0.8f}, 2.5f);
    // Rows cut at either end or both, left whole, and left out, as covers over a draw leave them.
    std::vector<std::int32_t> columns;
    for (int y = 0; y < HEIGHT; ++y) {
        const int left = y % 5 == 0 ? 0 : y * 7 % 23;
        const int right = y % 9 == 4 ? left : WIDTH - y * 5 % 19;
        columns.insert(columns.end(), {left, right});
    }
    const RowLimits limits{0, HEIGHT, columns.data()};
    for (const Look& look : LOOKS) {
        for (const TextureFilter filter : {TextureFilter::Point, TextureFilter::Bilinear}) {
            for (const bool untextured : {false, true}) {
                SCOPED_TRACE(fmt::format("{}, {}{}", look.name, filter == TextureFilter::Point ? "nearest" : "bilinear",
                                         untextured ? ", untextured" : ""));
                DrawState state = screenStateOf(texels, TextureWrap::Clamp, look);
                state.sampler.filter = filter;
                if (untextured) {
                    state.sampler = {};
                }
                state.unblended = look.unblended;
                const std::vector<std::uint32_t> whole = drawn(state, mesh, true);
                std::vector<std::uint32_t> expected = groundOf(state);
                for (int y = 0; y < HEIGHT; ++y) {
                    for (int x = columns[2 * y]; x < columns[2 * y + 1]; ++x) {
                        expected[y * WIDTH + x] = whole[y * WIDTH + x];
                    }
                }
                state.rowLimits = &limits;
                EXPECT_TRUE(samePixels(expected, drawn(state, mesh, true), WIDTH));
            }
        }
    }
}

TEST(Rasteriser, PlacesACornerToTheBitAsEachAxisPlacedAloneInFloats) {
    // Each axis placed as said plainly: projected, through the viewport, clamped, on the grid of 256ths rounded as the
    // maths library rounds halves.
    const auto plainly = [](const DrawState& state, const Vertex& vertex) {
        const Matrix4& p = state.projection;
        const auto width = static_cast<float>(state.viewport.right - state.viewport.left);
        const auto height = static_cast<float>(state.viewport.top - state.viewport.bottom);
        const auto snapped = [](float pixels) {
            constexpr float FAR = 1 << 20;
            return std::round(std::clamp(pixels, -FAR, FAR) * 256) / 256;
        };
        const float clipX = p[0] * vertex.x + p[4] * vertex.y + p[12];
        const float clipY = p[1] * vertex.x + p[5] * vertex.y + p[13];
        const Color& c = vertex.color;
        const float red = c.red * 255;
        const float blue = c.blue * 255;
        return std::array<float, 8>{snapped(static_cast<float>(state.viewport.left) + (clipX + 1) * 0.5F * width),
                                    snapped(static_cast<float>(state.viewport.bottom) + (clipY + 1) * 0.5F * height),
                                    vertex.u,
                                    vertex.v,
                                    state.swapsRedAndBlue ? blue : red,
                                    c.green * 255,
                                    state.swapsRedAndBlue ? red : blue,
                                    c.alpha * 255};
    };
    // Places on the canvas's grid, halves of its steps either way of zero and their neighbours, zeros of both signs,
    // places past the clamp, infinities and values that are not numbers; through the canvas's projection, one panned
    // by a fraction of a pixel, one turned and scaled, under viewports at the corner and off it.
    constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();
    constexpr float INFINITE = std::numeric_limits<float>::infinity();
    std::vector<float> places = {0.0F, -0.0F, 3, 17.25F, -5.5F, 1e7F, -1e7F, INFINITE, -INFINITE, NOT_A_NUMBER};
    for (const float half : {0.5F / 256, 1.5F / 256, 5.5F + 0.5F / 256, 300 + 2.5F / 256, 4000 + 0.5F / 256}) {
        for (const float sign : {1.0F, -1.0F}) {
            places.push_back(sign * half);
            places.push_back(std::nextafter(sign * half, 0.0F));
            places.push_back(std::nextafter(sign * half, sign * 1e9F));
        }
    }
    Matrix4 panned = topLeftProjection(64, 32);
    panned[12] += 0.3F / 32;
    panned[13] -= 0.7F / 16;
    Matrix4 turned = topLeftProjection(64, 32);
    turned[0] = 0.02F;
    turned[1] = 0.013F;
    turned[4] = -0.011F;
    turned[5] = -0.05F;
    const std::vector<Matrix4> projections = {topLeftProjection(64, 32), panned, turned};
    const std::vector<PixelBox> viewports = {{0, 0, 64, 32}, {7, 3, 40, 29}};
    const std::vector<Color> colors = {{1, 0.5F, 0.25F, 1}, {0.1F, 0.2F, 0.3F, 0.4F}, {NOT_A_NUMBER, 0, -0.0F, 2}};
    // Compared bit by bit, so that a value that is not a number matches one that is not either.
    const auto bitsOf = [](const std::array<float, 8>& values) {
        std::array<std::uint32_t, 8> bits{};
        std::ranges::transform(values, bits.begin(), [](float value) {
            return std::isnan(value) ? 0x7FC00000U : std::bit_cast<std::uint32_t>(value);
        });
        return bits;
    };
    int placedOnTheCanvas = 0;
    for (const Matrix4& projection : projections) {
        for (const PixelBox& viewport : viewports) {
            for (const bool swaps : {false, true}) {
                DrawState state;
                state.projection = projection;
                state.viewport = viewport;
                state.swapsRedAndBlue = swaps;
                const Rasteriser::Placing placing = Rasteriser::placingOf(state);
                for (const float x : places) {
                    for (const float y : places) {
                        for (const Color& color : colors) {
                            const Vertex vertex{x, y, x / 64, -y, color};
                            Rasteriser::Placed placed;
                            Rasteriser::place(placing, vertex, placed);
                            const std::array<float, 8> found = {placed.x,        placed.y,        placed.u,
                                                                placed.v,        placed.color[0], placed.color[1],
                                                                placed.color[2], placed.color[3]};
                            ASSERT_EQ(bitsOf(found), bitsOf(plainly(state, vertex)))
                                << fmt::format("({:a}, {:a}) in {} {} {} {}{}", x, y, viewport.left, viewport.bottom,
                                               viewport.right, viewport.top, swaps ? ", red and blue swapped" : "");
                            placedOnTheCanvas += placed.x >= 0 && placed.x < 64 && placed.y >= 0 && placed.y < 32;
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(placedOnTheCanvas, 0);
}

TEST(Rasteriser, FillsJustThePixelsWhoseCentresATriangleCoversAndAnEdgeOnlyOnItsLeftOrBottom) {
    // Checked pixel by pixel against each edge's function at the pixel's centre, on a canvas whose sides are powers
    // of two, so that corners on the grid of 1/256 of a pixel are placed where they are given: the awkward triangles
    // and the canvas's diagonal, each wound both ways, under scissors that cut their rows and columns.
    constexpr int SIDE_X = 64;
    constexpr int SIDE_Y = 32;
    constexpr std::uint32_t COLOR = 0xFF3366CCU;
    constexpr std::uint32_t GROUND = 0xFF000000U;
    const std::vector<std::uint32_t> texels(4, COLOR);
    std::vector<TriangleCorners> triangles(std::begin(AWKWARD_TRIANGLES), std::end(AWKWARD_TRIANGLES));
    triangles.push_back({{{0, 0}, {SIDE_X, SIDE_Y}, {0, SIDE_Y}}});
    constexpr PixelBox CLIPS[] = {{0, 0, SIDE_X, SIDE_Y}, {11, 4, 29, 12}, {0, 11, SIDE_X, 12}, {20, 0, 21, SIDE_Y}};
    for (const TriangleCorners& corners : triangles) {
        for (const bool reversed : {false, true}) {
            std::vector<Vertex> vertices;
            for (int i = 0; i < 3; ++i) {
                const auto& [x, y] = corners[static_cast<std::size_t>(reversed ? 2 - i : i)];
                vertices.push_back({x, y, x / SIDE_X, y / SIDE_Y, {1, 1, 1, 1}});
            }
            // The corners in 256ths of a pixel from the canvas's bottom left, wound counter-clockwise.
            std::array<std::array<long long, 2>, 3> at{};
            for (std::size_t i = 0; i < 3; ++i) {
                at[i] = {std::llround(vertices[i].x * 256), std::llround((SIDE_Y - vertices[i].y) * 256)};
            }
            if ((at[1][0] - at[0][0]) * (at[2][1] - at[0][1]) - (at[1][1] - at[0][1]) * (at[2][0] - at[0][0]) < 0) {
                std::swap(at[1], at[2]);
            }
            const auto covers = [&](int column, int row) {
                const long long x = column * 256LL + 128;
                const long long y = row * 256LL + 128;
                for (std::size_t i = 0; i < 3; ++i) {
                    const auto& from = at[i];
                    const auto& to = at[(i + 1) % 3];
                    const long long dx = to[0] - from[0];
                    const long long dy = to[1] - from[1];
                    const long long side = dx * (y - from[1]) - dy * (x - from[0]);
                    const bool leftOrBottom = dy < 0 || (dy == 0 && dx > 0);
                    if (side < 0 || (side == 0 && !leftOrBottom)) {
                        return false;
                    }
                }
                return true;
            };
            for (const PixelBox& clip : CLIPS) {
                for (const bool inOnePass : {false, true}) {
                    SCOPED_TRACE(fmt::format("({}, {}) ({}, {}) ({}, {}){}, clip {} {} {} {}, {}", corners[0][0],
                                             corners[0][1], corners[1][0], corners[1][1], corners[2][0], corners[2][1],
                                             reversed ? " reversed" : "", clip.left, clip.bottom, clip.right, clip.top,
                                             inOnePass ? "in one pass" : "row by row"));
                    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(SIDE_X) * SIDE_Y, GROUND);
                    DrawState state;
                    state.canvas = {pixels.data(), SIDE_X, SIDE_X, SIDE_Y, false};
                    state.viewport = {0, 0, SIDE_X, SIDE_Y};
                    state.clip = clip;
                    state.projection = topLeftProjection(SIDE_X, SIDE_Y);
                    state.sampler = {texels.data(), 2, 2};
                    state.trianglesInOnePass = inOnePass;
                    const std::uint32_t indices[] = {0, 1, 2};
                    Rasteriser().draw(state, vertices, indices);
                    for (int row = 0; row < SIDE_Y; ++row) {
                        for (int column = 0; column < SIDE_X; ++column) {
                            const bool inside = column >= clip.left && column < clip.right && row >= clip.bottom &&
                                                row < clip.top && covers(column, row);
                            ASSERT_EQ(pixels[static_cast<std::size_t>(row * SIDE_X + column)], inside ? COLOR : GROUND)
                                << "at (" << column << ", " << row << ") from the bottom";
                        }
                    }
                }
            }
        }
    }
}

TEST(Rasteriser, FillsJustThePixelsWhoseCentresAnUprightRectangleHoldsWhereverItsEdgesFall) {
    // Edges on pixels' centres and on their sides, a 256th of a pixel either side of those, on and off the canvas
    // on either side, where below zero a truncation runs the other way: each pair of them as a rectangle's sides.
    constexpr int SIDE_X = 64;
    constexpr int SIDE_Y = 32;
    constexpr float STEP = 1.0F / 256;
    constexpr std::uint32_t COLOR = 0xFF3366CCU;
    constexpr std::uint32_t GROUND = 0xFF000000U;
    const std::vector<std::uint32_t> texels(4, COLOR);
    const std::vector<float> across = {-70.5F,      -3.5F, -3,     -2.5F - STEP, -0.5F, -0.5F + STEP, 0,
                                       0.5F - STEP, 0.5F,  10.25F, 10.5F + STEP, 63.5F, 64,           70.5F};
    const std::vector<float> up = {-2.5F, -1, -0.5F - STEP, 0.5F, 7.5F + STEP, 8, 31.5F - STEP, 31.5F, 40};
    int covered = 0;
    for (std::size_t l = 0; l < across.size(); ++l) {
        for (std::size_t r = l + 1; r < across.size(); ++r) {
            for (std::size_t b = 0; b < up.size(); ++b) {
                for (std::size_t t = b + 1; t < up.size(); ++t) {
                    const float left = across[l];
                    const float right = across[r];
                    const float bottom = up[b];
                    const float top = up[t];
                    // Given from the canvas's top, as the projection places them.
                    const std::vector<Vertex> corners = {{left, SIDE_Y - bottom, 0, 0, {1, 1, 1, 1}},
                                                         {right, SIDE_Y - bottom, 1, 0, {1, 1, 1, 1}},
                                                         {left, SIDE_Y - top, 0, 1, {1, 1, 1, 1}},
                                                         {right, SIDE_Y - top, 1, 1, {1, 1, 1, 1}}};
                    const std::uint32_t quad[] = {0, 1, 2, 1, 2, 3};
                    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(SIDE_X) * SIDE_Y, GROUND);
                    DrawState state;
                    state.canvas = {pixels.data(), SIDE_X, SIDE_X, SIDE_Y, false};
                    state.viewport = state.clip = {0, 0, SIDE_X, SIDE_Y};
                    state.projection = topLeftProjection(SIDE_X, SIDE_Y);
                    state.sampler = {texels.data(), 2, 2};
                    Rasteriser().draw(state, corners, quad);
                    for (int row = 0; row < SIDE_Y; ++row) {
                        for (int column = 0; column < SIDE_X; ++column) {
                            const float x = static_cast<float>(column) + 0.5F;
                            const float y = static_cast<float>(row) + 0.5F;
                            const bool inside = x >= left && x < right && y >= bottom && y < top;
                            covered += inside ? 1 : 0;
                            ASSERT_EQ(pixels[static_cast<std::size_t>(row * SIDE_X + column)], inside ? COLOR : GROUND)
                                << fmt::format("at ({}, {}) from the bottom, of [{}, {}) by [{}, {})", column, row,
                                               left, right, bottom, top);
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(covered, 0);
}

TEST(Rasteriser, DrawsEachTriangleAfterWiderOnesAsARasteriserOfItsOwnWould) {
    // A rasteriser keeps its row of samples from one triangle to the next, as wide as the widest so far: what a wider
    // one left in it past a narrower one's rows must never reach the canvas. The triangles go twice over, so that
    // each comes after the widest.
    const std::vector<std::uint32_t> texels = texelsOf(7, 5);
    for (const Mesh::Tint tints : {Mesh::Tint::One, Mesh::Tint::PerCorner}) {
        const Mesh mesh(tints);
        for (const TextureWrap wrap : {TextureWrap::Clamp, TextureWrap::Repeat}) {
            for (const Look& look : {LOOKS[0], LOOKS[2], LOOKS[5]}) {
                for (const bool inOnePass : {false, true}) {
                    SCOPED_TRACE(fmt::format("{}, {}, {}, {}",
                                             tints == Mesh::Tint::One ? "one tint" : "tints per corner",
                                             wrap == TextureWrap::Clamp ? "clamped" : "repeated", look.name,
                                             inOnePass ? "in one pass" : "row by row"));
                    DrawState state = screenStateOf(texels, wrap, look);
                    state.trianglesInOnePass = inOnePass;
                    std::vector<std::uint32_t> byOne = groundOf(state);
                    std::vector<std::uint32_t> byEach = byOne;
                    Rasteriser one;
                    for (int round = 0; round < 2; ++round) {
                        for (std::size_t first = 0; first < mesh.indices.size(); first += 3) {
                            const std::span<const std::uint32_t> triangle(mesh.indices.data() + first, 3);
                            state.canvas.bottomRow = byOne.data();
                            one.draw(state, mesh.corners, triangle);
                            state.canvas.bottomRow = byEach.data();
                            Rasteriser().draw(state, mesh.corners, triangle);
                        }
                    }
                    ASSERT_TRUE(samePixels(byEach, byOne, WIDTH));
                }
            }
        }
    }
}

using Matrix = std::array<float, 20>;
using Tint = std::array<float, 4>;

/// Red, green, blue and alpha weighed by themselves: the matrix that changes nothing.
constexpr Matrix IDENTITY = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};

/// Matrices as the game's filters give them, and ones that take each step of the shading to its ends.
const std::vector<std::pair<const char*, Matrix>>& matrices() {
    static const std::vector<std::pair<const char*, Matrix>> all = {
        {"identity", IDENTITY},
        {"grey", {0.3F, 0.6F, 0.1F, 0, 0.1F, 0.3F, 0.6F, 0.1F, 0, 0, 0.3F, 0.6F, 0.1F, 0, 0, 0, 0, 0, 1, 0}},
        {"pulse", {0.87F, 0, 0, 0, 0, 0, 0.62F, 0, 0, 0, 0, 0, 0.25F, 0, 0, 0, 0, 0, 1, 0}},
        {"offsets", {1, 0, 0, 0, 0.2F, 0, 1, 0, 0, -0.3F, 0, 0, 1, 0, 0.05F, 0, 0, 0, 1, -0.1F}},
        {"negative weights", {-1, 0, 0, 0, 1, 0.5F, -0.7F, 0.2F, 0, 0.1F, 0, 0, -0.5F, 0.4F, 0.3F, 0, 0, 0, 1, 0}},
        {"weights above one", {2.5F, 0, 0, 0, 0, 0, 1.7F, 0.4F, 0, 0, 0.9F, 0.9F, 0.9F, 0, 0, 0, 0, 0, 1.3F, 0}},
        {"alpha from colour", {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0.3F, 0.6F, 0.1F, 0, 0.02F}},
        {"clamped everywhere", {0, 0, 0, 0, 3, 0, 0, 0, 0, -3, 40, 40, 40, 40, -40, 0, 0, 0, 0, 1}},
        {"zeros", {}},
        // A blank texel comes out opaque through these two, and a texel of full red clear, or a white one clear and
        // black: so the blank lanes that fill a row's last few up to eight steer those that change nothing into
        // being blended.
        {"clear where red is full", {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 1}},
        {"black where white", {-1, 0, 0, 0, 1, 0, -1, 0, 0, 1, 0, 0, -1, 0, 1, -1, 0, 0, 0, 1}},
        {"negative zeros",
         {-0.0F, -0.0F, 0, 0, -0.0F, 0, -0.0F, 0, 0, -0.0F, 0, 0, -0.0F, 0, -0.0F, 0, 0, 0, -0.0F, 0}},
    };
    return all;
}

/// One texel shaded by itself, a channel at a time: the steps that every pixel must come out of to the bit.
std::uint32_t shadedAlone(std::uint32_t texel, const Matrix* matrix, const Tint& tint) {
    constexpr float ONE_255TH = 1.0F / 255;
    const auto clamped = [](float value) { return value < 0 ? 0 : value > 1 ? 1 : value; };
    std::array<float, 4> channels{};
    for (std::size_t i = 0; i < 4; ++i) {
        channels[i] = static_cast<float>((texel >> (8 * i)) & 0xFFU) * ONE_255TH;
    }
    if (matrix) {
        std::array<float, 4> mixed{};
        for (std::size_t i = 0; i < 4; ++i) {
            const float* row = matrix->data() + 5 * i;
            mixed[i] = clamped(row[0] * channels[0] + row[1] * channels[1] + row[2] * channels[2] +
                               row[3] * channels[3] + row[4]);
        }
        channels = mixed;
    }
    std::uint32_t out = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const float shaded = clamped(channels[i] * tint[i] * ONE_255TH);
        out |= static_cast<std::uint32_t>(shaded * 255 + 0.5F) << (8 * i);
    }
    return out;
}

/// Texels of every kind: clear, opaque, and each channel anywhere from 0 to 255.
std::vector<std::uint32_t> texels(int count) {
    std::vector<std::uint32_t> all(static_cast<std::size_t>(count));
    std::uint32_t seed = 0x2545F491U;
    for (int i = 0; i < count; ++i) {
        seed = seed * 1664525U + 1013904223U;
        std::uint32_t texel = seed;
        if (i % 5 == 0) {
            texel = 0;
        } else if (i % 7 == 0) {
            texel |= 0xFF000000U;
        } else if (i % 11 == 0) {
            texel = 0xFFFFFFFFU;
        }
        all[static_cast<std::size_t>(i)] = texel;
    }
    return all;
}

/// A picture of texels of every kind, with what each of its rows shows, as a texture knows it.
struct Sprite {
    std::vector<std::uint32_t> texels;
    /// For each row, the first and the last column whose texel is not wholly clear.
    std::vector<std::int32_t> visibleColumns;
};

/// `width` by `height` texels, wholly clear where `clear(x, y)` says but keeping a colour, which a matrix that gives
/// them alpha would show.
template <typename Clear>
Sprite spriteOf(int width, int height, Clear clear) {
    Sprite sprite{texels(width * height), {}};
    for (int y = 0; y < height; ++y) {
        std::int32_t first = width;
        std::int32_t last = -1;
        for (int x = 0; x < width; ++x) {
            std::uint32_t& texel = sprite.texels[static_cast<std::size_t>(y * width + x)];
            if (clear(x, y)) {
                texel = (texel & 0x00FFFFFFU) | 0x00102030U;
            }
            if (texel >> 24 != 0) {
                first = std::min(first, x);
                last = x;
            }
        }
        sprite.visibleColumns.insert(sprite.visibleColumns.end(), {first, last});
    }
    return sprite;
}

std::string hex(std::uint32_t pixel) {
    return fmt::format("{:08x}", pixel);
}

TEST(Rasteriser, ShadesEveryPixelOfARunAsItWouldBeShadedAlone) {
    const std::vector<std::pair<const char*, Tint>> tints = {
        {"white", {255, 255, 255, 255}},
        {"faded", {229.5F, 204, 255, 229.5F}},
        {"beyond the ends", {300, -20, 127.3F, 400}},
    };
    // Steps across a row as a tint that changes over a triangle gives them, from none up.
    const std::vector<std::optional<Tint>> steps = {std::nullopt, Tint{0.37F, -1.25F, 2.5F, -0.8F}};
    const std::vector<std::uint32_t> source = texels(200);
    std::vector<float> scratch;
    for (const auto& [matrixName, matrix] : matrices()) {
        for (const bool throughMatrix : {true, false}) {
            for (const auto& [tintName, tint] : tints) {
                for (const std::optional<Tint>& step : steps) {
                    // Runs of every length around the eight shaded at once, from starts on no boundary.
                    for (const int count : {1, 3, 7, 8, 9, 15, 16, 17, 64, 131}) {
                        const int start = count % 3;
                        std::vector<std::uint32_t> shaded(static_cast<std::size_t>(count), 0xDEADBEEFU);
                        shadeInFloats(shaded.data(), source.data() + start, count,
                                      throughMatrix ? matrix.data() : nullptr, tint, step ? &*step : nullptr, scratch);
                        Tint weights = tint;
                        for (int x = 0; x < count; ++x) {
                            const std::uint32_t texel = source[static_cast<std::size_t>(start + x)];
                            ASSERT_EQ(hex(shaded[static_cast<std::size_t>(x)]),
                                      hex(shadedAlone(texel, throughMatrix ? &matrix : nullptr, weights)))
                                << matrixName << (throughMatrix ? "" : " (unused)") << ", " << tintName
                                << (step ? ", stepped" : "") << ", pixel " << x << " of " << count << ", texel "
                                << hex(texel);
                            for (std::size_t i = 0; step && i < 4; ++i) {
                                weights[i] += (*step)[i];
                            }
                        }
                    }
                }
            }
        }
    }
}

/// A channel of a pixel.
int channelOf(std::uint32_t pixel, int index) {
    return static_cast<int>((pixel >> (8 * index)) & 0xFFU);
}

int divide255(int value) {
    return (value + 127) / 255;
}

/// A shaded source put over a pixel by the draw's factors, as the GL device's blending does, to a 255th.
std::uint32_t blendedOver(std::uint32_t source, std::uint32_t below, BlendFactor from, BlendFactor to) {
    const int alpha = channelOf(source, 3);
    std::uint32_t out = 0;
    for (int i = 0; i < 4; ++i) {
        const int s = channelOf(source, i);
        const int d = channelOf(below, i);
        int channel = 0;
        if (from == BlendFactor::One && to == BlendFactor::Zero) {
            channel = s;
        } else if (from == BlendFactor::SrcAlpha) {
            channel = divide255(s * alpha + d * (255 - alpha));
        } else if (from == BlendFactor::One) {
            channel = std::min(255, s + divide255(d * (255 - alpha)));
        } else {
            channel = divide255(s * d);
        }
        out |= static_cast<std::uint32_t>(channel) << (8 * i);
    }
    return out;
}

/// Draws a picture `pictureWidth` texels across under `tint` through each colour matrix and blend, and checks every
/// pixel against its texel shaded and blended alone.
void blendsAPictureShadedThroughAColourMatrixAsEachPixelShadedAlone(int pictureWidth, const Tint& tint, bool inSteps) {
    constexpr int PICTURE_HEIGHT = 4;
    // Wholly clear at the ends of every other row, as a sprite is, and through the middle of one.
    const Sprite picture = spriteOf(pictureWidth, PICTURE_HEIGHT, [pictureWidth](int x, int y) {
        return (y % 2 == 0 && (x < 5 || x >= pictureWidth - 6)) || (y == 1 && x >= 11 && x < 27);
    });
    const std::vector<std::uint32_t> ground = texels(pictureWidth * PICTURE_HEIGHT + 13);
    const std::vector<std::pair<BlendFactor, BlendFactor>> blends = {
        {BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha},
        {BlendFactor::One, BlendFactor::OneMinusSrcAlpha},
        {BlendFactor::One, BlendFactor::Zero},
        {BlendFactor::DstColor, BlendFactor::Zero},
    };
    const std::vector<Vertex> corners = {
        {0, 0, 0, 0, {tint[0], tint[1], tint[2], tint[3]}},
        {static_cast<float>(pictureWidth), 0, 1, 0, {tint[0], tint[1], tint[2], tint[3]}},
        {0, PICTURE_HEIGHT, 0, 1, {tint[0], tint[1], tint[2], tint[3]}},
        {static_cast<float>(pictureWidth), PICTURE_HEIGHT, 1, 1, {tint[0], tint[1], tint[2], tint[3]}}};
    const std::vector<std::uint32_t> quad = {0, 1, 2, 1, 2, 3};
    Rasteriser rasteriser;
    for (const auto& [matrixName, matrix] : matrices()) {
        for (const auto& [from, to] : blends) {
            for (const bool writesAlpha : {true, false}) {
                // The screen, which keeps its alpha, is opaque throughout.
                std::vector<std::uint32_t> below(ground.begin() + 13, ground.end());
                for (std::uint32_t& pixel : below) {
                    pixel |= writesAlpha ? 0 : 0xFF000000U;
                }
                std::vector<std::uint32_t> canvas = below;
                DrawState state;
                state.canvas = {canvas.data(), pictureWidth, pictureWidth, PICTURE_HEIGHT, writesAlpha};
                state.viewport = state.canvas.box();
                state.clip = {3, 0, pictureWidth, PICTURE_HEIGHT};
                // Pixels from the bottom left, one to a texel.
                state.projection = {2.0F / static_cast<float>(pictureWidth),
                                    0,
                                    0,
                                    0,
                                    0,
                                    2.0F / PICTURE_HEIGHT,
                                    0,
                                    0,
                                    0,
                                    0,
                                    1,
                                    0,
                                    -1,
                                    -1,
                                    0,
                                    1};
                state.sampler = {picture.texels.data(), pictureWidth,         PICTURE_HEIGHT,
                                 TextureWrap::Clamp,    TextureFilter::Point, picture.visibleColumns.data()};
                state.shader = Shader::ColorMatrix;
                state.colorMatrix = matrix;
                state.sourceBlend = from;
                state.destinationBlend = to;
                state.matrixInSteps = inSteps;
                rasteriser.draw(state, corners, quad);
                for (int y = 0; y < PICTURE_HEIGHT; ++y) {
                    for (int x = 0; x < pictureWidth; ++x) {
                        const auto at = static_cast<std::size_t>(y * pictureWidth + x);
                        const std::uint32_t source = shadedAlone(
                            picture.texels[at], &matrix, {tint[0] * 255, tint[1] * 255, tint[2] * 255, tint[3] * 255});
                        const bool unchanged = x < 3 || (from == BlendFactor::SrcAlpha && (source >> 24) == 0) ||
                                               (from == BlendFactor::One && to != BlendFactor::Zero && source == 0);
                        const std::uint32_t expected =
                            unchanged ? below[at]
                                      : blendedOver(source, below[at], from, to) | (writesAlpha ? 0 : 0xFF000000U);
                        ASSERT_EQ(hex(canvas[at]), hex(expected))
                            << matrixName << (inSteps ? " in steps" : "") << ", blend " << static_cast<int>(from) << "/"
                            << static_cast<int>(to) << (writesAlpha ? "" : ", opaque canvas") << ", alpha " << tint[3]
                            << ", " << pictureWidth << " across, pixel " << x << "," << y;
                    }
                }
            }
        }
    }
}

TEST(Rasteriser, BlendsAPictureShadedThroughAColourMatrixAsEachPixelShadedAlone) {
    // Odd widths and a clip from an odd column, so that rows begin and end off the runs shaded at once: runs of one
    // pixel up to many runs of eight and a few over, and after the runs of eight every count of pixels left. Faded, no
    // source is opaque; untinted, a matrix that gives every texel its alpha makes runs of opaque sources, and others
    // runs that are opaque in part. Each in whole-number steps, where a matrix weighs each channel by itself alone, and
    // in floats.
    for (const int width : {4, 7, 8, 9, 10, 11, 12, 20, 37, 134}) {
        for (const Tint& tint : {Tint{0.9F, 0.8F, 1, 0.9F}, Tint{1, 1, 1, 1}}) {
            for (const bool inSteps : {false, true}) {
                blendsAPictureShadedThroughAColourMatrixAsEachPixelShadedAlone(width, tint, inSteps);
            }
        }
    }
}

TEST(Rasteriser, ShadesAPictureDrawnScaledThroughAColourMatrixFromTheSamplesThatACopyOfItTakes) {
    // Each pixel's sample is read from the same draw copied into a target, which keeps its alpha, and must come out
    // shaded and blended alone: drawn larger, a little smaller and a third of its size, nearest and bilinear, under a
    // scissor from an odd column and row, its rows cut to their texels not wholly clear, on the screen and a target.
    constexpr int SPRITE_WIDTH = 29;
    constexpr int SPRITE_HEIGHT = 13;
    const Sprite sprite =
        spriteOf(SPRITE_WIDTH, SPRITE_HEIGHT, [](int x, int y) { return x < y % 4 || x >= SPRITE_WIDTH - y % 5; });
    constexpr int SIDE = 64;
    const std::vector<std::uint32_t> quad = {0, 1, 2, 1, 2, 3};
    const std::vector<std::uint32_t> ground = texels(SIDE * SIDE);
    const Tint tint = {0.9F, 0.8F, 1, 0.9F};
    const Matrix& matrix = matrices()[1].second;
    for (const TextureFilter filter : {TextureFilter::Point, TextureFilter::Bilinear}) {
        for (const float scale : {1.7F, 0.83F, 1.0F / 3}) {
            for (const bool writesAlpha : {true, false}) {
                SCOPED_TRACE(fmt::format("{}, drawn at {}, {}", filter == TextureFilter::Point ? "nearest" : "bilinear",
                                         scale, writesAlpha ? "target" : "screen"));
                constexpr float LEFT = 2.4F;
                constexpr float BOTTOM = 1.3F;
                const float right = LEFT + SPRITE_WIDTH * scale;
                const float top = BOTTOM + SPRITE_HEIGHT * scale;
                const std::vector<Vertex> corners = {{LEFT, BOTTOM, 0, 0, {tint[0], tint[1], tint[2], tint[3]}},
                                                     {right, BOTTOM, 1, 0, {tint[0], tint[1], tint[2], tint[3]}},
                                                     {LEFT, top, 0, 1, {tint[0], tint[1], tint[2], tint[3]}},
                                                     {right, top, 1, 1, {tint[0], tint[1], tint[2], tint[3]}}};
                DrawState state;
                state.viewport = {0, 0, SIDE, SIDE};
                state.clip = {5, 3, SIDE, SIDE};
                state.projection = {2.0F / SIDE, 0, 0, 0, 0, 2.0F / SIDE, 0, 0, 0, 0, 1, 0, -1, -1, 0, 1};
                state.sampler = {sprite.texels.data(), SPRITE_WIDTH, SPRITE_HEIGHT,
                                 TextureWrap::Clamp,   filter,       sprite.visibleColumns.data()};
                // The samples, copied as they are into a target, untinted.
                std::vector<Vertex> plain = corners;
                for (Vertex& corner : plain) {
                    corner.color = {1, 1, 1, 1};
                }
                std::vector<std::uint32_t> samples(ground.size());
                state.canvas = {samples.data(), SIDE, SIDE, SIDE, true};
                state.sourceBlend = BlendFactor::One;
                state.destinationBlend = BlendFactor::Zero;
                Rasteriser().draw(state, plain, quad);
                std::vector<std::uint32_t> below = ground;
                for (std::uint32_t& pixel : below) {
                    pixel |= writesAlpha ? 0 : 0xFF000000U;
                }
                std::vector<std::uint32_t> canvas = below;
                state.canvas = {canvas.data(), SIDE, SIDE, SIDE, writesAlpha};
                state.shader = Shader::ColorMatrix;
                state.colorMatrix = matrix;
                state.sourceBlend = BlendFactor::SrcAlpha;
                state.destinationBlend = BlendFactor::OneMinusSrcAlpha;
                Rasteriser().draw(state, corners, quad);
                for (int y = 0; y < SIDE; ++y) {
                    for (int x = 0; x < SIDE; ++x) {
                        const auto at = static_cast<std::size_t>(y * SIDE + x);
                        const bool drawn = x >= 5 && y >= 3 && x + 0.5F >= LEFT && x + 0.5F < right &&
                                           y + 0.5F >= BOTTOM && y + 0.5F < top;
                        const std::uint32_t source = shadedAlone(
                            samples[at], &matrix, {tint[0] * 255, tint[1] * 255, tint[2] * 255, tint[3] * 255});
                        const std::uint32_t expected =
                            !drawn || (source >> 24) == 0
                                ? below[at]
                                : blendedOver(source, below[at], BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha) |
                                      (writesAlpha ? 0 : 0xFF000000U);
                        ASSERT_EQ(hex(canvas[at]), hex(expected)) << "pixel " << x << "," << y;
                    }
                }
            }
        }
    }
}

TEST(Rasteriser, BlendsATurnedPictureShadedThroughAColourMatrixAsEachOfItsPixelsShadedAloneAndBlended) {
    // Each pixel's shaded source is read from the same draw copied into a target, which keeps its alpha, and drawn
    // over two grounds, so that the pixels that the triangles cover are those alike in both; then each is blended over
    // the ground by the reference's sums, on a target and on a screen, from kept samples and afresh: by the blends
    // that shade each row straight over what lies below, and by others, which must not take that way.
    using enum BlendFactor;
    constexpr std::pair<BlendFactor, BlendFactor> TURNED_BLENDS[] = {
        {SrcAlpha, OneMinusSrcAlpha}, {One, OneMinusSrcAlpha}, {One, Zero}, {DstColor, Zero}};
    const std::vector<std::uint32_t> texels = texelsOf(7, 5);
    Mesh mesh(Mesh::Tint::One);
    mesh.corners.clear();
    mesh.indices.clear();
    addTurnedQuad(mesh.corners, mesh.indices, 20.3f, 22.6f, 27, 0.4f, {0.8f, 0.6f, 1, 0.7f});
    addTurnedQuad(mesh.corners, mesh.indices, 45.2f, 15.1f, 9.5f, 2.6f, {1, 1, 1, 1}, 2.5f, -0.4f);
    for (const auto& [matrixName, matrix] : matrices()) {
        for (const bool inSteps : {false, true}) {
            for (const bool kept : {false, true}) {
                DrawState state = screenStateOf(texels, TextureWrap::Clamp, LOOKS[5]);
                state.colorMatrix = matrix;
                state.matrixInSteps = inSteps;
                state.keepsTurnedSamples = kept;
                state.sampler.texture = 1;
                state.sampler.revision = 1;
                Rasteriser rasteriser;
                const auto draw = [&](std::vector<std::uint32_t>& pixels, bool writesAlpha, BlendFactor from,
                                      BlendFactor to) {
                    state.canvas.bottomRow = pixels.data();
                    state.canvas.writesAlpha = writesAlpha;
                    state.sourceBlend = from;
                    state.destinationBlend = to;
                    rasteriser.draw(state, mesh.corners, mesh.indices);
                    rasteriser.beginFrame();
                };
                state.canvas.writesAlpha = true;
                std::vector<std::uint32_t> sources = groundOf(state);
                std::vector<std::uint32_t> inverse = sources;
                for (std::uint32_t& pixel : inverse) {
                    pixel = ~pixel;
                }
                draw(sources, true, BlendFactor::One, BlendFactor::Zero);
                draw(inverse, true, BlendFactor::One, BlendFactor::Zero);
                for (const auto& [from, to] : TURNED_BLENDS) {
                    for (const bool writesAlpha : {true, false}) {
                        SCOPED_TRACE(fmt::format("{}{}{}, blend {}/{}, {}", matrixName, inSteps ? " in steps" : "",
                                                 kept ? ", kept" : "", static_cast<int>(from), static_cast<int>(to),
                                                 writesAlpha ? "target" : "screen"));
                        state.canvas.writesAlpha = writesAlpha;
                        const std::vector<std::uint32_t> ground = groundOf(state);
                        std::vector<std::uint32_t> pixels = ground;
                        draw(pixels, writesAlpha, from, to);
                        for (std::size_t at = 0; at < pixels.size(); ++at) {
                            const std::uint32_t source = sources[at];
                            const bool unchanged = sources[at] != inverse[at] ||
                                                   (from == BlendFactor::SrcAlpha && (source >> 24) == 0) ||
                                                   (from == BlendFactor::One && to != BlendFactor::Zero && source == 0);
                            const std::uint32_t expected =
                                unchanged ? ground[at]
                                          : blendedOver(source, ground[at], from, to) | (writesAlpha ? 0 : 0xFF000000U);
                            ASSERT_EQ(hex(pixels[at]), hex(expected))
                                << "pixel " << at % WIDTH << "," << at / WIDTH << " from the bottom";
                        }
                    }
                }
            }
        }
    }
}

TEST(Rasteriser, ShadesEveryValueOfEachChannelInStepsAsThroughTheMatrixInFloats) {
    // Every value of every channel, with every alpha, copied as shaded.
    constexpr int VALUES = 256;
    std::vector<std::uint32_t> picture(2 * VALUES);
    for (std::uint32_t value = 0; value < VALUES; ++value) {
        picture[value] = value * 0x01010101U;
        picture[VALUES + value] = (255 - value) | (value * 7 % 256) << 8 | (value * 13 % 256) << 16 | 0xFF000000U;
    }
    const std::vector<std::uint32_t> quad = {0, 1, 2, 1, 2, 3};
    // A pulse between white and each value of a channel, as the game's fades from one colour to another, with the
    // other channels at other values; a weight with an offset that stays inside the byte; and matrices that clamp
    // some values, which steps shade only where they clamp at 255, or take alpha from colour, which no steps shade.
    const auto weighed = [](float red, float green, float blue, float alpha) {
        Matrix matrix{};
        matrix[0] = red;
        matrix[6] = green;
        matrix[12] = blue;
        matrix[18] = alpha;
        return matrix;
    };
    const auto unit = [](int byte) { return static_cast<float>(static_cast<double>(byte % 256) / 255); };
    std::vector<std::pair<std::string, Matrix>> cases;
    for (int value = 0; value < VALUES; ++value) {
        cases.emplace_back(fmt::format("pulse {}", value),
                           weighed(unit(value), unit(255 - value), unit(value * 7 + 40), 1));
    }
    Matrix raised = weighed(0.5F, 0.5F, 0.3F, 0.75F);
    raised[4] = 0.25F;
    raised[9] = 0.1F;
    raised[14] = 0.6F;
    raised[19] = 0.2F;
    cases.emplace_back("halved and raised", raised);
    for (const auto& [name, matrix] : matrices()) {
        cases.emplace_back(name, matrix);
    }
    // Above one too, as the scene's tint over smoke that fades in, whose shading clamps the upper values.
    const std::vector<std::pair<const char*, Color>> tints = {{"white", {1, 1, 1, 1}},
                                                              {"faded", {1, 1, 1, 0.55F}},
                                                              {"tinted", {0.9F, 0.8F, 1, 0.9F}},
                                                              {"above one", {1.04F, 1, 1.1F, 1.03F}}};
    Rasteriser rasteriser;
    const auto drawsAsInFloats = [&](const std::string& name, const Matrix& matrix, const char* tintName,
                                     const Color& tint) {
        const std::vector<Vertex> corners = {
            {0, 0, 0, 0, tint}, {VALUES, 0, 1, 0, tint}, {0, 2, 0, 1, tint}, {VALUES, 2, 1, 1, tint}};
        std::vector<std::uint32_t> canvas(picture.size(), 0xDEADBEEFU);
        DrawState state;
        state.canvas = {canvas.data(), VALUES, VALUES, 2, true};
        state.viewport = state.clip = state.canvas.box();
        state.projection = topLeftProjection(VALUES, 2);
        state.sampler = {picture.data(), VALUES, 2, TextureWrap::Clamp, TextureFilter::Point};
        state.shader = Shader::ColorMatrix;
        state.colorMatrix = matrix;
        state.sourceBlend = BlendFactor::One;
        state.destinationBlend = BlendFactor::Zero;
        state.matrixInSteps = true;
        rasteriser.draw(state, corners, quad);
        const Tint weights = {tint.red * 255, tint.green * 255, tint.blue * 255, tint.alpha * 255};
        // The picture's first row, at the top of the quad, is the canvas's upper row, as its rows count up.
        for (std::size_t at = 0; at < canvas.size(); ++at) {
            const std::uint32_t texel = picture[(1 - at / VALUES) * VALUES + at % VALUES];
            if (canvas[at] != shadedAlone(texel, &matrix, weights)) {
                return fmt::format("{}, {}, texel {}: {} against {}", name, tintName, hex(texel), hex(canvas[at]),
                                   hex(shadedAlone(texel, &matrix, weights)));
            }
        }
        return std::string();
    };
    for (const auto& [tintName, tint] : tints) {
        for (const auto& [name, matrix] : cases) {
            const std::string differs = drawsAsInFloats(name, matrix, tintName, tint);
            ASSERT_TRUE(differs.empty()) << differs;
        }
    }
    // Pulses of different colours taking turns, as those of a frame's waiting trains do: ten, more than the steps kept,
    // so that each puts out the oldest; then three, which find theirs among those kept.
    for (const std::size_t turns : {10U, 3U}) {
        for (int round = 0; round < 3; ++round) {
            for (std::size_t i = 0; i < turns; ++i) {
                const auto& [tintName, tint] = tints[i % tints.size()];
                const std::string differs = drawsAsInFloats(cases[i].first, cases[i].second, tintName, tint);
                ASSERT_TRUE(differs.empty()) << turns << " taking turns, round " << round << ": " << differs;
            }
        }
    }
}

TEST(Rasteriser, ShadesEveryKindOfDrawThroughAPulseInStepsAsInFloats) {
    // Each rectangle and each triangle of one tint looks its steps up once, for the tint of its own corners: turned
    // triangles of one tint and of a tint at each corner, upright quads of a tint each in one draw, with a texture or
    // none, drawn whole or box by box, their samples kept or not, as the pulse's matrix changes from frame to frame.
    const std::vector<std::uint32_t> texture = texelsOf(7, 5);
    struct Shape {
        const char* name;
        std::vector<Vertex> corners;
        std::vector<std::uint32_t> indices;
    };
    const Mesh oneTint(Mesh::Tint::One);
    const Mesh tintPerCorner(Mesh::Tint::PerCorner);
    std::vector<Shape> meshes = {{"turned, one tint", oneTint.corners, oneTint.indices},
                                 {"turned, a tint at each corner", tintPerCorner.corners, tintPerCorner.indices},
                                 {"upright, a tint each", {}, {}}};
    for (int i = 0; i < 3; ++i) {
        const float shade = 0.3F * static_cast<float>(i);
        addTurnedQuad(meshes.back().corners, meshes.back().indices, 10.5F + 19 * static_cast<float>(i), 23.25F, 16.5F,
                      0, {0.9F - shade, 0.8F, 1, 0.95F - shade});
    }
    const std::vector<std::vector<PixelBox>> boxings = {
        {{0, 0, WIDTH, HEIGHT}}, {{0, 0, WIDTH, 20}, {0, 20, 29, HEIGHT}, {29, 20, WIDTH, HEIGHT}}};
    const std::vector<std::pair<BlendFactor, BlendFactor>> blends = {
        {BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha}, {BlendFactor::One, BlendFactor::Zero}};
    for (const Shape& mesh : meshes) {
        for (const bool textured : {true, false}) {
            for (const auto& [from, to] : blends) {
                for (std::size_t boxing = 0; boxing < boxings.size(); ++boxing) {
                    for (const bool keeps : {false, true}) {
                        Rasteriser stepping;
                        Rasteriser floating;
                        std::vector<std::uint32_t> inSteps = texels(WIDTH * HEIGHT);
                        std::vector<std::uint32_t> inFloats = inSteps;
                        for (int frame = 0; frame < 4; ++frame) {
                            const float pulse = 0.3F * static_cast<float>(frame);
                            DrawState state;
                            state.viewport = {0, 0, WIDTH, HEIGHT};
                            state.projection = topLeftProjection(WIDTH, HEIGHT);
                            if (textured) {
                                state.sampler = {texture.data(), 7, 5};
                                state.sampler.texture = 7;
                            }
                            state.shader = Shader::ColorMatrix;
                            // Each channel weighed by itself alone, as a pulse's are.
                            state.colorMatrix = {};
                            state.colorMatrix[0] = 1 - pulse / 3;
                            state.colorMatrix[6] = 0.6F + pulse / 4;
                            state.colorMatrix[12] = 0.9F - pulse / 5;
                            state.colorMatrix[18] = 1;
                            state.sourceBlend = from;
                            state.destinationBlend = to;
                            state.keepsSamples = keeps;
                            state.keepsTurnedSamples = keeps;
                            for (const PixelBox& box : boxings[boxing]) {
                                state.clip = box;
                                state.canvas = {inSteps.data(), WIDTH, WIDTH, HEIGHT, true};
                                state.matrixInSteps = true;
                                stepping.draw(state, mesh.corners, mesh.indices);
                                state.canvas = {inFloats.data(), WIDTH, WIDTH, HEIGHT, true};
                                state.matrixInSteps = false;
                                floating.draw(state, mesh.corners, mesh.indices);
                            }
                            ASSERT_TRUE(samePixels(inFloats, inSteps, WIDTH))
                                << mesh.name << (textured ? "" : ", no texture") << ", blend " << static_cast<int>(from)
                                << "/" << static_cast<int>(to) << (boxing == 0 ? "" : ", box by box")
                                << (keeps ? ", samples kept" : "") << ", frame " << frame;
                            stepping.beginFrame();
                            floating.beginFrame();
                        }
                    }
                }
            }
        }
    }
}

TEST(Rasteriser, CutsASpritesRowsToItsTexelsNotWhollyClearWithoutChangingAPixel) {
    // Clear margins of its own on each row, and a clear row across it.
    constexpr int SPRITE_WIDTH = 23;
    constexpr int SPRITE_HEIGHT = 9;
    const Sprite sprite = spriteOf(SPRITE_WIDTH, SPRITE_HEIGHT,
                                   [](int x, int y) { return x < y || x >= SPRITE_WIDTH - 2 * (y % 4) || y == 5; });
    constexpr int SIDE = 61;
    std::vector<std::uint32_t> ground = texels(SIDE * SIDE);
    // Drawn at its size off the pixels' grid and on it (each row then reads one row of texels alone), enlarged and
    // shrunk, in part beyond a scissor from an odd column, and upside down, so that its margins move both ways.
    const std::vector<std::array<float, 4>> places = {{3.3F, 4.6F, SPRITE_WIDTH, SPRITE_HEIGHT},
                                                      {8, 3, SPRITE_WIDTH, SPRITE_HEIGHT},
                                                      {1.5F, 2, 55.2F, 40.7F},
                                                      {9, 7.25F, 15.4F, 6.1F},
                                                      {30.5F, 31.2F, 27.3F, -20.4F}};
    const std::vector<std::uint32_t> quad = {0, 1, 2, 1, 2, 3};
    for (const auto& [matrixName, matrix] : matrices()) {
        for (const Shader shader : {Shader::Unlit, Shader::ColorMatrix}) {
            for (const TextureFilter filter : {TextureFilter::Point, TextureFilter::Bilinear}) {
                for (const BlendFactor from : {BlendFactor::SrcAlpha, BlendFactor::One}) {
                    for (const bool writesAlpha : {true, false}) {
                        for (const auto& [left, bottom, width, height] : places) {
                            const Color tint = {0.9F, 0.7F, 1, 0.8F};
                            const std::vector<Vertex> corners = {{left, bottom, 0, 0, tint},
                                                                 {left + width, bottom, 1, 0, tint},
                                                                 {left, bottom + height, 0, 1, tint},
                                                                 {left + width, bottom + height, 1, 1, tint}};
                            DrawState state;
                            state.viewport = {0, 0, SIDE, SIDE};
                            state.clip = {7, 0, SIDE, 33};
                            state.projection = {2.0F / SIDE, 0, 0, 0, 0, 2.0F / SIDE, 0, 0, 0, 0, 1, 0, -1, -1, 0, 1};
                            state.shader = shader;
                            state.colorMatrix = matrix;
                            state.sourceBlend = from;
                            state.destinationBlend = BlendFactor::OneMinusSrcAlpha;
                            const auto drawnCut = [&](bool cut) {
                                // The screen, which keeps no alpha of its own, is opaque throughout.
                                std::vector<std::uint32_t> canvas = ground;
                                for (std::uint32_t& pixel : canvas) {
                                    pixel |= writesAlpha ? 0 : 0xFF000000U;
                                }
                                state.canvas = {canvas.data(), SIDE, SIDE, SIDE, writesAlpha};
                                state.sampler = {
                                    sprite.texels.data(), SPRITE_WIDTH, SPRITE_HEIGHT,
                                    TextureWrap::Clamp,   filter,       cut ? sprite.visibleColumns.data() : nullptr};
                                Rasteriser().draw(state, corners, quad);
                                return canvas;
                            };
                            const std::vector<std::uint32_t> whole = drawnCut(false);
                            const std::vector<std::uint32_t> cut = drawnCut(true);
                            const auto differs = std::mismatch(whole.begin(), whole.end(), cut.begin());
                            ASSERT_TRUE(differs.first == whole.end())
                                << fmt::format("{}, {}, {}, {}, {}, at {}x{}: ({}, {}) {:08x} whole, {:08x} cut",
                                               matrixName, shader == Shader::Unlit ? "plain" : "through the matrix",
                                               filter == TextureFilter::Point ? "nearest" : "bilinear",
                                               from == BlendFactor::One ? "premultiplied" : "straight",
                                               writesAlpha ? "into a target" : "on the screen", width, height,
                                               (differs.first - whole.begin()) % SIDE,
                                               (differs.first - whole.begin()) / SIDE, *differs.first, *differs.second);
                        }
                    }
                }
            }
        }
    }
}

TEST(Rasteriser, SamplesEveryRowOfAScaledRectangleAsThatRowDrawnAlone) {
    // Rows sampled and put in a batch at a time must each come out as the row drawn alone: rectangles of 1 to 40 rows
    // (a batch and a part of one, several batches), 1 to 24 pixels across and a long one, under a scissor whole or
    // cutting them at an odd column and row, with their clear margins cut away or not, tinted or not, nearest or
    // bilinear, by every blend.
    constexpr int SPRITE_WIDTH = 13;
    constexpr int SPRITE_HEIGHT = 11;
    const Sprite sprite =
        spriteOf(SPRITE_WIDTH, SPRITE_HEIGHT, [](int x, int y) { return x < y % 3 || x >= SPRITE_WIDTH - y % 4; });
    constexpr int SIDE = 61;
    const std::vector<std::uint32_t> quad = {0, 1, 2, 1, 2, 3};
    constexpr PixelBox CLIPS[] = {{0, 0, SIDE, SIDE}, {5, 3, 27, 30}};
    constexpr float LEFT = 1.4F;
    constexpr float BOTTOM = 2.3F;
    for (const Look& look : LOOKS) {
        for (const bool writesAlpha : {true, false}) {
            for (const bool cut : {true, false}) {
                for (const Color tint : {Color{0.9F, 0.7F, 1, 0.8F}, Color{1, 1, 1, 1}}) {
                    for (const TextureFilter filter : {TextureFilter::Point, TextureFilter::Bilinear}) {
                        for (const float width : {1.3F, 4.2F, 7.7F, 9.1F, 16.8F, 23.4F, 58.6F}) {
                            for (const float height : {1.2F, 15.6F, 16.7F, 17.1F, 40.9F}) {
                                const std::vector<Vertex> corners = {{LEFT, BOTTOM, 0, 0, tint},
                                                                     {LEFT + width, BOTTOM, 1, 0, tint},
                                                                     {LEFT, BOTTOM + height, 0, 1, tint},
                                                                     {LEFT + width, BOTTOM + height, 1, 1, tint}};
                                for (const PixelBox& clip : CLIPS) {
                                    SCOPED_TRACE(fmt::format("{}, {}, {}, {}, {}, {}x{}, clip from ({}, {})", look.name,
                                                             writesAlpha ? "target" : "screen", cut ? "cut" : "whole",
                                                             tint.alpha == 1 ? "untinted" : "tinted",
                                                             filter == TextureFilter::Point ? "nearest" : "bilinear",
                                                             width, height, clip.left, clip.bottom));
                                    DrawState state = screenStateOf(sprite.texels, TextureWrap::Clamp, look);
                                    state.viewport = {0, 0, SIDE, SIDE};
                                    state.projection = {2.0F / SIDE, 0, 0, 0, 0,  2.0F / SIDE, 0, 0,
                                                        0,           0, 1, 0, -1, -1,          0, 1};
                                    state.sampler = {sprite.texels.data(),
                                                     SPRITE_WIDTH,
                                                     SPRITE_HEIGHT,
                                                     TextureWrap::Clamp,
                                                     filter,
                                                     cut ? sprite.visibleColumns.data() : nullptr};
                                    state.canvas = {nullptr, SIDE, SIDE, SIDE, writesAlpha};
                                    std::vector<std::uint32_t> whole = groundOf(state);
                                    std::vector<std::uint32_t> byRow = whole;
                                    state.canvas.bottomRow = whole.data();
                                    state.clip = clip;
                                    Rasteriser().draw(state, corners, quad);
                                    state.canvas.bottomRow = byRow.data();
                                    for (int y = clip.bottom; y < clip.top; ++y) {
                                        state.clip = {clip.left, y, clip.right, y + 1};
                                        Rasteriser().draw(state, corners, quad);
                                    }
                                    ASSERT_TRUE(samePixels(byRow, whole, SIDE));
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}

TEST(Rasteriser, SamplesAPictureDrawnNearItsSizeAsEachOfItsColumnsDrawnAlone) {
    // A row whose pixels read consecutive texels by weights that change across it, as a picture drawn a little off its
    // size reads, is sampled by its pairs of texels, and a column drawn alone a row of texels at a time: both must
    // give every pixel alike, at its size off the grid, a little smaller and larger, and farther off, by every look.
    constexpr int TEXELS_ACROSS = 48;
    constexpr int TEXELS_UP = 9;
    const std::vector<std::uint32_t> texels = texelsOf(TEXELS_ACROSS, TEXELS_UP);
    const std::vector<std::uint32_t> quad = {0, 1, 2, 1, 2, 3};
    constexpr int SIDE = 61;
    constexpr float LEFT = 3.3F;
    constexpr float BOTTOM = 2.6F;
    // The texels read lie clear of the texture's edges, where clamped reads repeat a column.
    constexpr float FIRST_TEXEL = 2;
    constexpr float TEXELS_READ = 40;
    for (const Look& look : LOOKS) {
        for (const Color tint : {Color{0.9F, 0.7F, 1, 0.8F}, Color{1, 1, 1, 1}}) {
            for (const float texelsAPixel : {1.0F, 0.9993F, 1.0008F, 0.97F, 1.6F}) {
                SCOPED_TRACE(fmt::format("{}, {}, {} texels a pixel", look.name,
                                         tint.alpha == 1 ? "untinted" : "tinted", texelsAPixel));
                const float right = LEFT + TEXELS_READ / texelsAPixel;
                const float top = BOTTOM + 13.7F;
                const float uLeft = FIRST_TEXEL / TEXELS_ACROSS;
                const float uRight = (FIRST_TEXEL + TEXELS_READ) / TEXELS_ACROSS;
                const std::vector<Vertex> corners = {{LEFT, BOTTOM, uLeft, 0, tint},
                                                     {right, BOTTOM, uRight, 0, tint},
                                                     {LEFT, top, uLeft, 1, tint},
                                                     {right, top, uRight, 1, tint}};
                DrawState state = screenStateOf(texels, TextureWrap::Clamp, look);
                state.unblended = look.unblended;
                state.matrixInSteps = look.pulse;
                state.viewport = {0, 0, SIDE, SIDE};
                state.projection = {2.0F / SIDE, 0, 0, 0, 0, 2.0F / SIDE, 0, 0, 0, 0, 1, 0, -1, -1, 0, 1};
                state.sampler = {texels.data(), TEXELS_ACROSS, TEXELS_UP, TextureWrap::Clamp, TextureFilter::Bilinear};
                state.canvas = {nullptr, SIDE, SIDE, SIDE, false};
                std::vector<std::uint32_t> whole = groundOf(state);
                std::vector<std::uint32_t> byColumn = whole;
                state.canvas.bottomRow = whole.data();
                state.clip = {0, 0, SIDE, SIDE};
                Rasteriser().draw(state, corners, quad);
                state.canvas.bottomRow = byColumn.data();
                for (int x = 0; x < SIDE; ++x) {
                    state.clip = {x, 0, x + 1, SIDE};
                    Rasteriser().draw(state, corners, quad);
                }
                ASSERT_TRUE(samePixels(byColumn, whole, SIDE));
            }
        }
    }
}

TEST(Rasteriser, FillsAPictureStretchedOverOneColourAsWhenItsTexelsAreSampled) {
    // A clamped picture stretched far over texels of one colour is filled with that colour, settled once for its rows;
    // repeated, its texels are sampled pixel by pixel. Both must give every pixel alike: opaque, soft and clear
    // colours, tinted or not, by every look, on the screen and into a target.
    const std::vector<std::uint32_t> quad = {0, 1, 2, 1, 2, 3};
    constexpr int SIDE = 61;
    for (const Look& look : LOOKS) {
        for (const bool writesAlpha : {true, false}) {
            for (const std::uint32_t colour : {0xFF3080C0U, 0x80204060U, 0x00A0B0C0U, 0x01FF80FFU}) {
                for (const Color tint : {Color{0.9F, 0.7F, 1, 0.8F}, Color{0.5F, 1, 0.2F, 1}, Color{1, 1, 1, 1}}) {
                    SCOPED_TRACE(fmt::format("{}, {}, {}, tint {} {} {} {}", look.name,
                                             writesAlpha ? "into a target" : "on the screen", hex(colour), tint.red,
                                             tint.green, tint.blue, tint.alpha));
                    const std::vector<std::uint32_t> texels(35, colour);
                    const std::vector<Vertex> corners = {{2.3F, 1.6F, 0.2F, 0.3F, tint},
                                                         {55.8F, 1.6F, 0.6F, 0.3F, tint},
                                                         {2.3F, 47.1F, 0.2F, 0.7F, tint},
                                                         {55.8F, 47.1F, 0.6F, 0.7F, tint}};
                    DrawState state = screenStateOf(texels, TextureWrap::Clamp, look);
                    state.unblended = look.unblended;
                    state.matrixInSteps = look.pulse;
                    state.viewport = state.clip = {0, 0, SIDE, SIDE};
                    state.projection = {2.0F / SIDE, 0, 0, 0, 0, 2.0F / SIDE, 0, 0, 0, 0, 1, 0, -1, -1, 0, 1};
                    state.canvas = {nullptr, SIDE, SIDE, SIDE, writesAlpha};
                    std::vector<std::uint32_t> filled = groundOf(state);
                    std::vector<std::uint32_t> sampled = filled;
                    state.canvas.bottomRow = filled.data();
                    Rasteriser().draw(state, corners, quad);
                    state.canvas.bottomRow = sampled.data();
                    state.sampler.wrap = TextureWrap::Repeat;
                    Rasteriser().draw(state, corners, quad);
                    ASSERT_TRUE(samePixels(sampled, filled, SIDE));
                }
            }
        }
    }
}

TEST(Rasteriser, DrawsAPictureBoxByBoxAsItDrawsEachBoxAfresh) {
    // The device draws each changed box in turn with one rasteriser, so nothing that it keeps from a box may show in
    // the next: boxes that overlap, touch, lie apart or go right to left, between draws of other pictures of other
    // scales, of a few triangles of a large draw, and of a quad whose indices name corners that only the larger draw
    // before it had.
    constexpr int SIDE = 61;
    const std::vector<std::uint32_t> texels = texelsOf(WIDTH, HEIGHT);
    const std::vector<PixelBox> boxes = {{20, 3, 31, 40}, {9, 0, 20, 44},  {25, 10, 47, 20}, {52, 5, 61, 50},
                                         {0, 30, 5, 61},  {3, 12, 22, 19}, {40, 0, 61, 61},  {0, 0, 61, 61}};
    const Color tint = {1, 1, 1, 1};
    const auto quadOf = [&](float left, float right, float uLeft, float uRight) {
        return std::vector<Vertex>{{left, 1.5F, uLeft, 0, tint},
                                   {right, 1.5F, uRight, 0, tint},
                                   {left, 58.25F, uLeft, 1, tint},
                                   {right, 58.25F, uRight, 1, tint}};
    };
    const std::vector<Vertex> shrunk = quadOf(-3.7F, 57.2F, -0.1F, 1.3F);
    const std::vector<Vertex> stretched = quadOf(2.3F, 60.6F, 0.2F, 0.45F);
    const std::vector<std::uint32_t> quad = {0, 1, 2, 1, 2, 3};
    // Many small rectangles in one draw, each of another scale.
    std::vector<Vertex> many;
    std::vector<std::uint32_t> manyIndices;
    for (int i = 0; i < 1500; ++i) {
        const auto first = static_cast<std::uint32_t>(many.size());
        const float left = static_cast<float>(i * 7 % 50) + 0.25F * static_cast<float>(i % 3);
        const float right = left + 3 + static_cast<float>(i % 11);
        const float uLeft = 0.001F * static_cast<float>(i);
        const float uRight = uLeft + 0.05F + 0.0007F * static_cast<float>(i % 97);
        const float bottom = static_cast<float>(i * 13 % 55);
        for (const auto& [x, y, u, v] : {std::array{left, bottom, uLeft, 0.0F},
                                         {right, bottom, uRight, 0.0F},
                                         {left, bottom + 5, uLeft, 1.0F},
                                         {right, bottom + 5, uRight, 1.0F}}) {
            many.push_back({x, y, u, v, tint});
        }
        manyIndices.insert(manyIndices.end(), {first, first + 1, first + 2, first + 1, first + 2, first + 3});
    }
    const std::vector<std::uint32_t> fewOfMany(manyIndices.begin() + 3000, manyIndices.begin() + 3060);
    // A quad, and a rectangle of corners that the few of many placed, inside the boxes that it is drawn in.
    std::vector<std::uint32_t> quadAndPastIt = quad;
    quadAndPastIt.insert(quadAndPastIt.end(), fewOfMany.begin() + 36, fewOfMany.begin() + 42);
    for (const TextureFilter filter : {TextureFilter::Point, TextureFilter::Bilinear}) {
        for (const TextureWrap wrap : {TextureWrap::Clamp, TextureWrap::Repeat}) {
            for (const int alternating : {0, 1, 2, 3}) {
                std::vector<std::uint32_t> kept(static_cast<std::size_t>(SIDE) * SIDE, 0xFF203040U);
                std::vector<std::uint32_t> afresh = kept;
                DrawState state;
                state.viewport = {0, 0, SIDE, SIDE};
                state.projection = {2.0F / SIDE, 0, 0, 0, 0, 2.0F / SIDE, 0, 0, 0, 0, 1, 0, -1, -1, 0, 1};
                state.sampler = {texels.data(), WIDTH, HEIGHT, wrap, filter, nullptr};
                Rasteriser keeping;
                for (std::size_t i = 0; i < boxes.size(); ++i) {
                    const bool other = alternating != 0 && i % 2 == 1;
                    const std::vector<Vertex>& corners = !other ? shrunk : alternating == 1 ? stretched : many;
                    const std::vector<std::uint32_t>& indices = !other ? (alternating == 3 ? quadAndPastIt : quad)
                                                                : alternating == 2 ? manyIndices
                                                                : alternating == 3 ? fewOfMany
                                                                                   : quad;
                    state.clip = boxes[i];
                    state.canvas = {kept.data(), SIDE, SIDE, SIDE, true};
                    keeping.draw(state, corners, indices);
                    state.canvas = {afresh.data(), SIDE, SIDE, SIDE, true};
                    Rasteriser().draw(state, corners, indices);
                    const auto differs = std::mismatch(afresh.begin(), afresh.end(), kept.begin());
                    ASSERT_TRUE(differs.first == afresh.end())
                        << fmt::format("{}, {}, {}, box {}: ({}, {}) {:08x} afresh, {:08x} kept",
                                       filter == TextureFilter::Point ? "nearest" : "bilinear",
                                       wrap == TextureWrap::Clamp ? "clamped" : "repeated",
                                       alternating == 0   ? "one picture"
                                       : alternating == 1 ? "two"
                                       : alternating == 2 ? "many"
                                                          : "a few of many",
                                       i, (differs.first - afresh.begin()) % SIDE,
                                       (differs.first - afresh.begin()) / SIDE, *differs.first, *differs.second);
                }
            }
        }
    }
}

TEST(Rasteriser, DrawsANamedDrawBoxByBoxFromItsKeptCornersAsAfresh) {
    // A draw made again box by box keeps its placed corners and what each pair of its triangles makes under its name.
    // Nothing kept may show where the draw changed: a box given a few of its triangles, pairs split across boxes,
    // a corner named past the draw's own, other names and unnamed draws between, new vertices in the same buffer after
    // the corners are forgotten, and other vertices, projections or viewports under the same name without that.
    constexpr int SIDE = 61;
    const std::vector<std::uint32_t> texels = texelsOf(WIDTH, HEIGHT);
    const Mesh turned(Mesh::Tint::PerCorner);
    std::vector<Vertex> corners;
    std::vector<std::uint32_t> indices;
    for (int i = 0; i < 40; ++i) {
        const auto first = static_cast<std::uint32_t>(corners.size());
        const float left = static_cast<float>(i * 11 % 53) + 0.3F * static_cast<float>(i % 4);
        const float bottom = static_cast<float>(i * 17 % 49) - 2.6F;
        const float width = 2 + static_cast<float>(i % 9) * 1.7F;
        const float height = 3 + static_cast<float>(i % 5) * 2.1F;
        const Color tint = i % 3 == 0 ? Color{1, 1, 1, 1} : Color{0.7F, 0.9F, 0.4F, 0.8F};
        const float u = 0.013F * static_cast<float>(i);
        for (const auto& [x, y, du, dv] : {std::array{0.0F, 0.0F, 0.0F, 0.0F},
                                           {width, 0.0F, 0.31F, 0.0F},
                                           {0.0F, height, 0.0F, 0.7F},
                                           {width, height, 0.31F, 0.7F}}) {
            corners.push_back({left + x, bottom + y, u + du, dv, tint});
        }
        // Pairs in both orders of their corners, and now and then one whose second triangle does not close it.
        if (i % 2 == 0) {
            indices.insert(indices.end(), {first, first + 1, first + 2, first + 1, first + 2, first + 3});
        } else {
            indices.insert(indices.end(), {first + 3, first + 2, first, first, first + 1, first + 3});
        }
        if (i % 7 == 3) {
            indices.back() = first + 2;
        }
    }
    const auto mixedCount = static_cast<std::uint32_t>(corners.size());
    for (const Vertex& corner : turned.corners) {
        corners.push_back(corner);
    }
    for (const std::uint32_t index : turned.indices) {
        indices.push_back(mixedCount + index);
    }
    // A triangle that names a corner past the draw's.
    indices.insert(indices.end(), {0, 1, static_cast<std::uint32_t>(corners.size() + 4)});
    // The draw in every box, then a few of its triangles, pairs cut apart among them, as where a box meets them.
    const std::vector<std::uint32_t> few(indices.begin() + 9, indices.begin() + 60);
    const std::vector<std::uint32_t> oneOfAPair(indices.begin() + 3, indices.begin() + 9);
    const std::vector<PixelBox> boxes = {{20, 3, 31, 40}, {9, 0, 20, 44},  {25, 10, 47, 20}, {52, 5, 61, 50},
                                         {0, 30, 5, 61},  {3, 12, 22, 19}, {40, 0, 61, 61},  {0, 0, 61, 61}};
    for (const Look& look : LOOKS) {
        std::vector<Vertex> moving = corners;
        std::vector<std::uint32_t> kept(static_cast<std::size_t>(SIDE) * SIDE, 0xFF203040U);
        std::vector<std::uint32_t> afresh = kept;
        DrawState state = screenStateOf(texels, TextureWrap::Clamp, look);
        state.sampler = {texels.data(), WIDTH, HEIGHT, TextureWrap::Clamp, TextureFilter::Bilinear, nullptr};
        state.canvas = {nullptr, SIDE, SIDE, SIDE, false};
        state.viewport = {0, 0, SIDE, SIDE};
        state.projection = topLeftProjection(SIDE, SIDE);
        Rasteriser keeping;
        // Each step: the box, the triangles, the name, and what changes before it.
        for (int step = 0; step < 40; ++step) {
            const auto at = static_cast<std::size_t>(step);
            if (step == 16) {
                // New vertices in the same buffer, the corners forgotten as a new frame's draws are.
                for (Vertex& corner : moving) {
                    corner.x += 1.37F;
                    corner.y -= 0.61F;
                    corner.u += 0.05F;
                }
                keeping.forgetKeptCorners();
            }
            if (step == 24) {
                state.projection = topLeftProjection(SIDE - 7, SIDE + 3);
            }
            if (step == 28) {
                state.viewport = {2, 1, SIDE - 3, SIDE};
            }
            const std::vector<Vertex>& drawn = step >= 32 && step % 2 == 0 ? corners : moving;
            const std::vector<std::uint32_t>& triangles = step % 3 == 0 ? indices : step % 3 == 1 ? few : oneOfAPair;
            state.clip = boxes[at % boxes.size()].intersected({0, 0, SIDE, SIDE}).intersected(state.viewport);
            state.canvas.bottomRow = kept.data();
            // Named 1 throughout, but for a few draws of another name and a few unnamed between them.
            state.keptCorners = step % 5 == 4 ? 2 : step % 7 == 6 ? 0 : 1;
            keeping.draw(state, drawn, triangles);
            state.canvas.bottomRow = afresh.data();
            state.keptCorners = 0;
            Rasteriser().draw(state, drawn, triangles);
            ASSERT_TRUE(samePixels(afresh, kept, SIDE)) << look.name << ", step " << step;
        }
    }
}

// A frame's kept draws come in the order of the frame, named by their places in it, and a draw that comes or goes
// moves those after it to other names: the room of the kept corners must follow what one frame takes, not the largest
// draw that each name was ever given.
TEST(Rasteriser, HoldsRoomForTheCornersThatAFramesKeptDrawsTakeHoweverTheirNamesMove) {
    constexpr std::size_t NAMES = 24;
    constexpr std::size_t LARGE_QUADS = 500;
    const std::vector<std::uint32_t> texels = texelsOf(7, 5);
    const auto quadsOf = [](std::size_t count, std::vector<Vertex>& corners, std::vector<std::uint32_t>& indices) {
        for (std::size_t i = 0; i < count; ++i) {
            addTurnedQuad(corners, indices, 3 + static_cast<float>(i % 50), 3 + static_cast<float>(i / 50), 4,
                          i % 2 == 0 ? 0 : 0.4f, {1, 1, 1, 1});
        }
    };
    std::vector<Vertex> large;
    std::vector<std::uint32_t> largeIndices;
    quadsOf(LARGE_QUADS, large, largeIndices);
    std::vector<Vertex> small;
    std::vector<std::uint32_t> smallIndices;
    quadsOf(1, small, smallIndices);
    std::vector<std::uint32_t> canvas(static_cast<std::size_t>(WIDTH) * HEIGHT, 0xFF203040U);
    DrawState state = screenStateOf(texels, TextureWrap::Clamp, LOOKS[0]);
    state.canvas.bottomRow = canvas.data();
    // Drawn in two boxes a frame, as a frame's changed boxes are.
    const std::array<PixelBox, 2> boxes = {PixelBox{0, 0, 20, 20}, PixelBox{30, 10, 50, 40}};
    Rasteriser keeping;
    for (std::size_t frame = 0; frame < NAMES; ++frame) {
        keeping.forgetKeptCorners();
        for (const PixelBox& box : boxes) {
            state.clip = box;
            for (std::size_t name = 1; name <= NAMES; ++name) {
                state.keptCorners = name;
                const bool isLarge = name == frame + 1;
                keeping.draw(state, isLarge ? large : small, isLarge ? largeIndices : smallIndices);
            }
        }
    }
    const std::size_t frameCorners = large.size() + (NAMES - 1) * small.size();
    EXPECT_LE(keeping.keptCornersHeld(), 2 * frameCorners) << "a frame takes " << frameCorners;
}

TEST(Rasteriser, DrawsSmallRectanglesAfterWiderPicturesAsOnAFreshRasteriser) {
    // The rasteriser's buffers for a rectangle's columns, pairs and mixed rows only grow, so a small rectangle drawn
    // after a wide picture finds them holding what the wide one left: none of it may show. Rectangles of 1 to a few
    // hundred pixels, odd and even, from unaligned starts, at size, shrunk and stretched far over a patch of one
    // colour, past the texture's edges, clamped and repeated, under every look.
    constexpr int SIDE = 96;
    constexpr int WIDE = 211;
    const std::vector<std::uint32_t> wide = texelsOf(WIDE, 37);
    // A texture of one colour but for a few texels, so that a stretched rectangle may read only that colour.
    std::vector<std::uint32_t> patchy(static_cast<std::size_t>(WIDTH) * HEIGHT, 0xC0306090U);
    for (std::size_t i = 0; i < patchy.size(); i += 97) {
        patchy[i] = 0xFF10E020U;
    }
    const std::vector<std::uint32_t> small = texelsOf(WIDTH, HEIGHT);
    const std::vector<std::uint32_t> quad = {0, 1, 2, 1, 2, 3};
    const auto quadOf = [](float left, float bottom, float width, float height, float u, float v, float uSpan,
                           float vSpan, Color tint) {
        return std::vector<Vertex>{{left, bottom, u, v, tint},
                                   {left + width, bottom, u + uSpan, v, tint},
                                   {left, bottom + height, u, v + vSpan, tint},
                                   {left + width, bottom + height, u + uSpan, v + vSpan, tint}};
    };
    // Sides in pixels, and how many pixels a texel covers.
    constexpr std::array<std::array<float, 2>, 12> SIZES = {{{1, 1},
                                                             {2, 1},
                                                             {3, 1},
                                                             {5, 0.83F},
                                                             {7, 1},
                                                             {8, 1.37F},
                                                             {9, 0.83F},
                                                             {13, 1},
                                                             {17, 0.5F},
                                                             {31, 1},
                                                             {15, 23},
                                                             {60, 40}}};
    // Where in the texture each starts, as a share of it: inside, at the left and bottom edges, and past the right
    // and top ones.
    constexpr std::array<std::array<float, 2>, 4> STARTS = {{{0.31F, 0.42F}, {0, 0}, {0.93F, 0.96F}, {-0.04F, 0.5F}}};
    const DrawState wideDraw = [&] {
        DrawState state;
        state.viewport = {0, 0, SIDE, SIDE};
        // A few rows of it, which fill the buffers of a rectangle as wide as the canvas all the same.
        state.clip = {0, 40, SIDE, 43};
        state.projection = {2.0F / SIDE, 0, 0, 0, 0, 2.0F / SIDE, 0, 0, 0, 0, 1, 0, -1, -1, 0, 1};
        state.sampler = {wide.data(), WIDE, 37, TextureWrap::Clamp, TextureFilter::Bilinear, nullptr};
        return state;
    }();
    const std::vector<Vertex> wideCorners = quadOf(-1.3F, 0.5F, 95.1F, 90, 0, 0, 1, 1, {1, 1, 1, 1});
    std::vector<std::uint32_t> scratch(static_cast<std::size_t>(SIDE) * SIDE);
    Rasteriser keeping;
    for (const Look& look : LOOKS) {
        for (const TextureWrap wrap : {TextureWrap::Clamp, TextureWrap::Repeat}) {
            for (const TextureFilter filter : {TextureFilter::Point, TextureFilter::Bilinear}) {
                for (const int texture : {0, 1, 2}) {
                    for (const auto& [side, scale] : SIZES) {
                        for (const auto& [u, v] : STARTS) {
                            DrawState state = wideDraw;
                            state.canvas = {scratch.data(), SIDE, SIDE, SIDE, true};
                            keeping.draw(state, wideCorners, quad);
                            state.shader = look.shader;
                            state.colorMatrix = {0.3F, 0.6F, 0.1F, 0, 0.1F, 0.3F, 0.6F, 0.1F, 0, 0,
                                                 0.3F, 0.6F, 0.1F, 0, 0,    0,    0,    0,    1, 0};
                            state.sourceBlend = look.source;
                            state.destinationBlend = look.destination;
                            state.unblended = look.unblended;
                            state.sampler = {texture == 0 ? small.data() : texture == 1 ? patchy.data() : nullptr,
                                             WIDTH,
                                             HEIGHT,
                                             wrap,
                                             filter,
                                             nullptr};
                            const float width = side * scale;
                            const float height = std::max(1.0F, side * scale * 0.6F);
                            const std::vector<Vertex> corners =
                                quadOf(3.25F + u * 20, 2.5F + v * 30, width, height, u, v, side / WIDTH,
                                       std::max(1.0F, side * 0.6F) / HEIGHT, {0.9F, 0.7F, 1, 0.8F});
                            std::vector<std::uint32_t> kept(static_cast<std::size_t>(SIDE) * SIDE);
                            for (std::size_t i = 0; i < kept.size(); ++i) {
                                kept[i] = static_cast<std::uint32_t>(i * 2654435761U);
                            }
                            std::vector<std::uint32_t> afresh = kept;
                            state.canvas = {kept.data(), SIDE, SIDE, SIDE, true};
                            keeping.draw(state, corners, quad);
                            state.canvas = {afresh.data(), SIDE, SIDE, SIDE, true};
                            Rasteriser().draw(state, corners, quad);
                            const auto differs = std::mismatch(afresh.begin(), afresh.end(), kept.begin());
                            ASSERT_TRUE(differs.first == afresh.end()) << fmt::format(
                                "{}, wrap {}, filter {}, texture {}, {} px by {}, from ({}, {}): ({}, {}) {:08x} "
                                "afresh, {:08x} after a wide picture",
                                look.name, static_cast<int>(wrap), static_cast<int>(filter), texture, side, scale, u, v,
                                (differs.first - afresh.begin()) % SIDE, (differs.first - afresh.begin()) / SIDE,
                                *differs.first, *differs.second);
                        }
                    }
                }
            }
        }
    }
}

/// A draw of a sprite `width` by `height` texels, of texture 7 at `revision`, on a canvas `side` pixels square inside
/// `clip`, through the matrix of a pulse at `pulse`.
DrawState pulseDraw(const Sprite& sprite, int width, int height, int side, const PixelBox& clip, TextureWrap wrap,
                    TextureFilter filter, std::uint64_t revision, float pulse) {
    DrawState state;
    state.viewport = {0, 0, side, side};
    state.clip = clip;
    const float scale = 2.0F / static_cast<float>(side);
    state.projection = {scale, 0, 0, 0, 0, scale, 0, 0, 0, 0, 1, 0, -1, -1, 0, 1};
    state.sampler = {sprite.texels.data(), width, height, wrap, filter, sprite.visibleColumns.data(), 7, revision};
    state.shader = Shader::ColorMatrix;
    state.colorMatrix = {1 - pulse / 3, 0, 0, 0, 0, 0, 0.6F + pulse / 4, 0, 0, 0, 0, 0, 1, 0, 0.02F, 0, 0, 0, 1, 0};
    return state;
}

/// Two canvases `side` pixels square drawn alike: by a rasteriser that keeps what it samples, and by one that samples
/// each draw afresh; and the sprite that they draw, which a step may change for another.
struct KeptAndAfresh {
    KeptAndAfresh(int side, Sprite sprite, Sprite changed)
        : side(side), kept(texels(side * side)), afresh(kept), sprite(std::move(sprite)), changed(std::move(changed)) {}

    /// The sprite to draw next: the changed one, under a new revision, from a step that changes the texture on.
    const Sprite& spriteFor(bool changesTexture) {
        if (changesTexture) {
            sprite = changed;
            ++revision;
        }
        return sprite;
    }

    /// Draws the quad of `corners` on both, `keeps` set for the first alone; the first pixel in which they differ, or
    /// nothing.
    std::string draw(DrawState state, bool DrawState::* keeps, std::span<const Vertex> corners) {
        const std::vector<std::uint32_t> quad = {0, 1, 2, 1, 2, 3};
        state.canvas = {kept.data(), side, side, side, true};
        state.*keeps = true;
        keeping.draw(state, corners, quad);
        state.canvas = {afresh.data(), side, side, side, true};
        state.*keeps = false;
        sampling.draw(state, corners, quad);
        const auto differs = std::mismatch(afresh.begin(), afresh.end(), kept.begin());
        if (differs.first == afresh.end()) {
            return {};
        }
        const auto at = differs.first - afresh.begin();
        return fmt::format("({}, {}) {:08x} afresh, {:08x} from what was kept", at % side, at / side, *differs.first,
                           *differs.second);
    }

    /// Draws the sprite, six texels by six, through the pulse as it stands in `frame`, as a quad of 3.5 by 3 pixels
    /// from (`left`, `bottom`) on both, keeping its samples on the first alone; the first pixel in which they differ,
    /// or nothing.
    std::string drawSmallPulse(float left, float bottom, int frame) {
        const Color tint = {0.9F, 0.8F, 1, 0.95F};
        const std::vector<Vertex> corners = {{left, bottom, 0, 0, tint},
                                             {left + 3.5F, bottom, 1, 0, tint},
                                             {left, bottom + 3, 0, 1, tint},
                                             {left + 3.5F, bottom + 3, 1, 1, tint}};
        const DrawState state = pulseDraw(sprite, 6, 6, side, {0, 0, side, side}, TextureWrap::Clamp,
                                          TextureFilter::Bilinear, revision, 0.1F * static_cast<float>(frame));
        return draw(state, &DrawState::keepsSamples, corners);
    }

    int side;
    std::vector<std::uint32_t> kept;
    std::vector<std::uint32_t> afresh;
    Sprite sprite;
    Sprite changed;
    std::uint64_t revision = 1;
    Rasteriser keeping;
    Rasteriser sampling;
};

TEST(Rasteriser, ShadesThePulseOfAPictureFromItsKeptSamplesAsFromSamplesTakenAfresh) {
    // One rasteriser keeps what a picture through a colour matrix sampled from draw to draw, as the device's does from
    // frame to frame; another samples every draw afresh. Each step changes the matrix, as a pulse does, and some
    // change what the picture samples too.
    constexpr int SIDE = 61;
    constexpr int SPRITE_WIDTH = 29;
    constexpr int SPRITE_HEIGHT = 19;
    const PixelBox all{0, 0, SIDE, SIDE};
    struct Step {
        const char* name;
        PixelBox clip;
        std::array<float, 4> place{-1.75F, 3.4F, 40.3F, 44.6F};
        /// Whether it reads the nearest texel; a `{}` here mixes the four around, as the station's pictures do.
        bool nearest = false;
        TextureWrap wrap = TextureWrap::Clamp;
        /// Texture coordinates across the picture.
        float uRight = 1;
        /// Puts other texels in the texture, under a new revision.
        bool changesTexture = false;
        float pulse = 0;
    };
    const std::vector<Step> steps = {
        {"the lower rows alone", {0, 0, SIDE, 20}},
        {"a box that reaches rows not yet kept", {9, 14, 47, 40}, {-1.75F, 3.4F, 40.3F, 44.6F}, {}, {}, 1, false, 0.1F},
        {"the whole picture", all, {-1.75F, 3.4F, 40.3F, 44.6F}, {}, {}, 1, false, 0.2F},
        {"a box of one row and column", {17, 22, 18, 23}, {-1.75F, 3.4F, 40.3F, 44.6F}, {}, {}, 1, false, 0.3F},
        {"its texture changed", all, {-1.75F, 3.4F, 40.3F, 44.6F}, {}, {}, 1, true, 0.4F},
        {"moved by a quarter pixel", all, {-1.5F, 3.4F, 40.3F, 44.6F}, {}, {}, 1, false, 0.5F},
        {"resized", all, {-1.5F, 3.4F, 37.8F, 44.6F}, {}, {}, 1, false, 0.6F},
        {"beyond the canvas", {0, 30, SIDE, SIDE}, {20.3F, 25.1F, 70.2F, 50}, {}, {}, 1, false, 0.7F},
        {"back inside, a box in two parts", {0, 0, 30, SIDE}, {-1.5F, 3.4F, 37.8F, 44.6F}, {}, {}, 1, false, 0.8F},
        {"its other part", {30, 0, SIDE, SIDE}, {-1.5F, 3.4F, 37.8F, 44.6F}, {}, {}, 1, false, 0.9F},
        {"read nearest", all, {-1.5F, 3.4F, 37.8F, 44.6F}, true, {}, 1, false, 1},
        {"repeated", all, {-1.5F, 3.4F, 37.8F, 44.6F}, {}, TextureWrap::Repeat, 2.3F, false, 1.1F},
        {"clamped again", all, {-1.5F, 3.4F, 37.8F, 44.6F}, {}, {}, 1, false, 1.2F},
        {"reading less of its texture", all, {-1.5F, 3.4F, 37.8F, 44.6F}, {}, {}, 0.8F, false, 1.3F},
    };
    KeptAndAfresh canvases(SIDE,
                           spriteOf(SPRITE_WIDTH, SPRITE_HEIGHT, [](int x, int y) { return x < y % 5 || y == 7; }),
                           spriteOf(SPRITE_WIDTH, SPRITE_HEIGHT, [](int x, int y) { return x > 20 + y % 3; }));
    for (const Step& step : steps) {
        const Sprite& sprite = canvases.spriteFor(step.changesTexture);
        const auto& [left, bottom, right, top] = step.place;
        const Color tint = {0.9F, 0.8F, 1, 0.95F};
        const std::vector<Vertex> corners = {{left, bottom, 0, 0, tint},
                                             {right, bottom, step.uRight, 0, tint},
                                             {left, top, 0, 1, tint},
                                             {right, top, step.uRight, 1, tint}};
        const DrawState state =
            pulseDraw(sprite, SPRITE_WIDTH, SPRITE_HEIGHT, SIDE, step.clip, step.wrap,
                      step.nearest ? TextureFilter::Point : TextureFilter::Bilinear, canvases.revision, step.pulse);
        const std::string differs = canvases.draw(state, &DrawState::keepsSamples, corners);
        ASSERT_TRUE(differs.empty()) << step.name << ": " << differs;
        canvases.keeping.beginFrame();
    }
}

TEST(Rasteriser, DrawsAPictureWhoseKeptRowsLeaveOutTheirRunsOfZerosAsFromSamplesTakenAfresh) {
    // Kept rows leave out their runs of samples of no colour and no alpha, at their ends and where a long one lies
    // inside them. Drawn from what was kept, the pixels there come out as afresh under every way of putting them in:
    // left as they were where a zero changes nothing, else shaded from zeros. The same samples are kept through each
    // draw of a picture, whichever matrix and blend it takes.
    constexpr int SIDE = 64;
    constexpr int SPRITE_WIDTH = 96;
    constexpr int SPRITE_HEIGHT = 20;
    Sprite sprite{texels(SPRITE_WIDTH * SPRITE_HEIGHT), {}};
    for (int y = 0; y < SPRITE_HEIGHT; ++y) {
        for (int x = 0; x < SPRITE_WIDTH; ++x) {
            // A gap of 48 texels inside each row, zeros at both ends of some, one row of zeros alone.
            const bool zero = (x >= 20 && x < 68) || x < y % 4 || x >= SPRITE_WIDTH - y % 3 || y == 11;
            if (zero) {
                sprite.texels[static_cast<std::size_t>(y * SPRITE_WIDTH + x)] = 0;
            }
        }
        sprite.visibleColumns.insert(sprite.visibleColumns.end(), {0, SPRITE_WIDTH - 1});
    }
    sprite.visibleColumns[2 * 11] = SPRITE_WIDTH;
    sprite.visibleColumns[2 * 11 + 1] = -1;
    struct Case {
        const char* name;
        PixelBox clip;
        /// The alpha that the matrix adds to every texel: where it is not 0, zeros do not leave a pixel as it was.
        float alphaAdded = 0;
        BlendFactor from = BlendFactor::SrcAlpha;
        bool unblended = false;
        /// Drawn at 2.4 texels a pixel across and 2 up under the plain shader, tinted by `tint`, not through the
        /// matrix.
        bool shrunk = false;
        Color tint = {0.9F, 1, 0.8F, 1};
    };
    const Case cases[] = {
        {"blended by its alpha", {0, 0, SIDE, SIDE}},
        {"in a box that starts and ends inside the gap", {20, 0, 40, SIDE}},
        {"in a box across the gap's end", {44, 4, 58, 30}},
        {"through a matrix that gives zeros alpha", {0, 0, SIDE, SIDE}, 0.3F},
        {"so, in a box inside the gap", {22, 0, 36, SIDE}, 0.3F},
        {"premultiplied", {0, 0, SIDE, SIDE}, 0, BlendFactor::One},
        {"premultiplied, zeros given alpha", {10, 0, 50, SIDE}, 0.25F, BlendFactor::One},
        {"copied", {0, 0, SIDE, SIDE}, 0, BlendFactor::SrcAlpha, true},
        {"copied, zeros given alpha", {15, 2, 45, SIDE}, 0.4F, BlendFactor::SrcAlpha, true},
        {"shrunk", {0, 0, SIDE, SIDE}, 0, BlendFactor::SrcAlpha, false, true, {1, 1, 1, 1}},
        {"shrunk, tinted, in a box", {12, 0, 30, SIDE}, 0, BlendFactor::SrcAlpha, false, true},
        {"shrunk, premultiplied", {0, 0, SIDE, SIDE}, 0, BlendFactor::One, false, true, {1, 1, 1, 1}},
        {"shrunk, copied", {0, 0, SIDE, SIDE}, 0, BlendFactor::SrcAlpha, true, true, {1, 1, 1, 1}},
    };
    KeptAndAfresh canvases(SIDE, sprite, {});
    float pulse = 0;
    for (const Case& drawn : cases) {
        const auto& [left, bottom, right, top] =
            drawn.shrunk ? std::array{2.5F, 34.25F, 42.5F, 44.5F} : std::array{2.5F, 4.25F, 59.5F, 28.5F};
        const std::vector<Vertex> corners = {{left, bottom, 0, 0, drawn.tint},
                                             {right, bottom, 1, 0, drawn.tint},
                                             {left, top, 0, 1, drawn.tint},
                                             {right, top, 1, 1, drawn.tint}};
        for (int frame = 0; frame < 3; ++frame) {
            DrawState state = pulseDraw(canvases.sprite, SPRITE_WIDTH, SPRITE_HEIGHT, SIDE, drawn.clip,
                                        TextureWrap::Clamp, TextureFilter::Bilinear, canvases.revision, pulse);
            state.colorMatrix[19] = drawn.alphaAdded;
            state.sourceBlend = drawn.from;
            state.unblended = drawn.unblended;
            if (drawn.shrunk) {
                state.shader = Shader::Unlit;
            }
            pulse += 0.1F;
            const std::string differs =
                canvases.draw(state, drawn.shrunk ? &DrawState::keepsShrunkSamples : &DrawState::keepsSamples, corners);
            ASSERT_TRUE(differs.empty()) << drawn.name << ", frame " << frame + 1 << ": " << differs;
            canvases.keeping.beginFrame();
        }
        // The picture drawn at the other size was let go two frames after its last draw.
        EXPECT_EQ(canvases.keeping.keptDraws(), 1U) << drawn.name;
    }
}

TEST(Rasteriser, ShadesAPictureWhoseKeptSamplesArePlacesInAPaletteAsFromSamplesTakenAfresh) {
    // Kept through a colour matrix, a picture of few colours keeps each sample as the place of its colour in a
    // palette, which each draw shades once. Drawn from those, upright or turned, under every way of putting its pixels
    // in, each pixel comes out as from samples taken afresh, eights of one colour as the rest; so does a picture of too
    // many colours, which keeps them as they are, and one whose palette fills up once some of its rows are kept.
    constexpr int SIDE = 64;
    constexpr int SPRITE_WIDTH = 40;
    constexpr int SPRITE_HEIGHT = 24;
    const std::vector<std::uint32_t> every = texels(SPRITE_WIDTH * SPRITE_HEIGHT);
    std::vector<std::int32_t> eachRowWhole;
    for (int y = 0; y < SPRITE_HEIGHT; ++y) {
        eachRowWhole.insert(eachRowWhole.end(), {0, SPRITE_WIDTH - 1});
    }
    // Blocks of four texels square in six colours: zeros, clear keeping a colour, half alpha and opaque; a gap of
    // zeros inside each row, and in the mixed picture every kind of texel from its twelfth row up.
    const auto spriteOfColors = [&](bool mixed) {
        constexpr std::array<std::uint32_t, 6> COLORS = {0,           0x00102030U, 0x80C04020U,
                                                         0xFF2080C0U, 0xFFFFFFFFU, 0xFF603010U};
        Sprite sprite{every, eachRowWhole};
        for (int y = 0; y < SPRITE_HEIGHT; ++y) {
            for (int x = 0; x < SPRITE_WIDTH; ++x) {
                const auto at = static_cast<std::size_t>(y * SPRITE_WIDTH + x);
                const bool gap = x >= 12 && x < 30;
                sprite.texels[at] = mixed && y >= 12 ? every[at]
                                    : gap            ? 0
                                                     : COLORS[static_cast<std::size_t>(x / 4 + y / 4) % COLORS.size()];
            }
        }
        return sprite;
    };
    const PixelBox all{0, 0, SIDE, SIDE};
    const PixelBox lower{0, 0, SIDE, 20};
    struct Case {
        const char* name;
        Sprite sprite;
        /// The clip of each frame's draw.
        std::array<PixelBox, 4> clips;
        bool turned = false;
        bool nearest = false;
        /// The alpha that the matrix adds to every texel: where it is not 0, zeros do not leave a pixel as it was.
        float alphaAdded = 0;
        BlendFactor from = BlendFactor::SrcAlpha;
        bool unblended = false;
        /// The corners' colours, apart where the tint changes across the picture.
        bool shadedCorners = false;
        /// Half its width and height in pixels, before it is turned: drawn larger, its pixels lie in longer runs of
        /// one colour.
        std::array<float, 2> half{16.2F, 9.7F};
    };
    const Case cases[] = {
        {"blended by its alpha", spriteOfColors(false), {all, all, all, all}},
        {"read nearest, in boxes", spriteOfColors(false), {lower, lower, {10, 0, 50, SIDE}, all}, false, true},
        {"premultiplied", spriteOfColors(false), {all, all, all, all}, false, false, 0, BlendFactor::One},
        {"copied", spriteOfColors(false), {all, all, all, all}, false, false, 0, BlendFactor::SrcAlpha, true},
        {"through a matrix that gives zeros alpha", spriteOfColors(false), {all, all, all, all}, false, false, 0.3F},
        {"under a tint that changes across it",
         spriteOfColors(false),
         {all, all, all, all},
         false,
         false,
         0,
         BlendFactor::SrcAlpha,
         false,
         true},
        {"turned", spriteOfColors(false), {all, all, all, all}, true},
        {"turned, read nearest, in boxes", spriteOfColors(false), {lower, lower, {0, 0, 30, SIDE}, all}, true, true},
        {"turned, zeros given alpha", spriteOfColors(false), {all, all, all, all}, true, false, 0.3F},
        {"turned, under a tint that changes across it",
         spriteOfColors(false),
         {all, all, all, all},
         true,
         false,
         0,
         BlendFactor::SrcAlpha,
         false,
         true},
        {"drawn at twice its size, in runs of one colour",
         spriteOfColors(false),
         {all, all, lower, all},
         false,
         true,
         0,
         BlendFactor::SrcAlpha,
         false,
         false,
         {38, 23}},
        {"so, under a tint that changes across it",
         spriteOfColors(false),
         {all, all, all, all},
         false,
         false,
         0,
         BlendFactor::SrcAlpha,
         false,
         true,
         {38, 23}},
        {"of too many colours", {every, eachRowWhole}, {all, all, all, all}},
        {"whose palette fills up", spriteOfColors(true), {lower, lower, all, all}},
        {"turned, whose palette fills up", spriteOfColors(true), {lower, lower, all, all}, true},
    };
    float pulse = 0;
    for (const Case& drawn : cases) {
        KeptAndAfresh canvases(SIDE, drawn.sprite, {});
        const Color tint = {0.9F, 0.8F, 1, 0.95F};
        const Color other = drawn.shadedCorners ? Color{0.4F, 1, 0.7F, 0.6F} : tint;
        // At some 2.5 texels a pixel, as the station's pulsing parts are drawn, or turned by a third of a radian.
        const float turn = drawn.turned ? 0.33F : 0;
        const auto corner = [&](float dx, float dy, float u, float v, Color color) {
            return Vertex{30.3F + dx * std::cos(turn) - dy * std::sin(turn),
                          29.6F + dx * std::sin(turn) + dy * std::cos(turn), u, v, color};
        };
        const auto [halfWidth, halfHeight] = drawn.half;
        const std::vector<Vertex> corners = {
            corner(-halfWidth, -halfHeight, 0, 0, tint), corner(halfWidth, -halfHeight, 1, 0, other),
            corner(-halfWidth, halfHeight, 0, 1, other), corner(halfWidth, halfHeight, 1, 1, tint)};
        for (std::size_t frame = 0; frame < drawn.clips.size(); ++frame) {
            DrawState state =
                pulseDraw(canvases.sprite, SPRITE_WIDTH, SPRITE_HEIGHT, SIDE, drawn.clips[frame], TextureWrap::Clamp,
                          drawn.nearest ? TextureFilter::Point : TextureFilter::Bilinear, canvases.revision, pulse);
            state.colorMatrix[19] = drawn.alphaAdded;
            state.sourceBlend = drawn.from;
            state.unblended = drawn.unblended;
            state.matrixInSteps = frame % 2 == 1;
            state.keepsIndexedSamples = true;
            pulse += 0.1F;
            const std::string differs =
                canvases.draw(state, drawn.turned ? &DrawState::keepsTurnedSamples : &DrawState::keepsSamples, corners);
            ASSERT_TRUE(differs.empty()) << drawn.name << ", frame " << frame + 1 << ": " << differs;
            canvases.keeping.beginFrame();
            canvases.sampling.beginFrame();
        }
    }
}

TEST(Rasteriser, KeepsAPictureOfFewColoursAsPlacesInAPaletteInNoMoreRoomThanItsColours) {
    // The samples are counted against the kept draws' bound as colours, so their places, the palette and its slots
    // must take no more. Of 48 by 32 pixels, the palette may hold 384 colours, and the places leave 1,536 bytes
    // beside it for its slots: slots for twice as many colours, rounded up to a power of two, would take 2,048.
    constexpr int SIDE = 64;
    constexpr int PICTURE_WIDTH = 48;
    constexpr int PICTURE_HEIGHT = 32;
    std::vector<std::uint32_t> canvas(static_cast<std::size_t>(SIDE) * SIDE);
    std::vector<std::uint32_t> fewColors(static_cast<std::size_t>(PICTURE_WIDTH) * PICTURE_HEIGHT);
    for (std::size_t at = 0; at < fewColors.size(); ++at) {
        fewColors[at] = 0xFF000000U | static_cast<std::uint32_t>(at / 4 % 6) * 0x203040U;
    }
    DrawState state;
    state.canvas = {canvas.data(), SIDE, SIDE, SIDE, true};
    state.viewport = {0, 0, SIDE, SIDE};
    state.clip = state.viewport;
    state.projection = {2.0F / SIDE, 0, 0, 0, 0, 2.0F / SIDE, 0, 0, 0, 0, 1, 0, -1, -1, 0, 1};
    state.shader = Shader::ColorMatrix;
    state.colorMatrix = {0.9F, 0, 0, 0, 0, 0, 0.8F, 0, 0, 0, 0, 0, 1, 0, 0.02F, 0, 0, 0, 1, 0};
    state.keepsSamples = true;
    const Color white = {1, 1, 1, 1};
    const std::vector<Vertex> corners = {{0, 0, 0, 0, white},
                                         {PICTURE_WIDTH, 0, 1, 0, white},
                                         {0, PICTURE_HEIGHT, 0, 1, white},
                                         {PICTURE_WIDTH, PICTURE_HEIGHT, 1, 1, white}};
    const std::vector<std::uint32_t> quad = {0, 1, 2, 1, 2, 3};
    Rasteriser rasteriser;
    // The heap that a draw of the picture takes up, under its own texture, its samples kept as places or as colours.
    const auto drawOf = [&](std::uint32_t texture, bool asPlaces) {
        state.sampler = {fewColors.data(),        PICTURE_WIDTH, PICTURE_HEIGHT, TextureWrap::Clamp,
                         TextureFilter::Bilinear, nullptr,       texture,        1};
        state.keepsIndexedSamples = asPlaces;
        const std::size_t before = bench::heapBytesInUse();
        rasteriser.draw(state, corners, quad);
        return bench::heapBytesInUse() - before;
    };
    // Samples are kept from the second draw alike on. The room held in passing for a row's places is taken by a
    // first picture, kept before the two weighed.
    rasteriser.beginFrame();
    drawOf(1, true);
    drawOf(1, true);
    drawOf(2, true);
    drawOf(3, false);
    const std::size_t asPlaces = drawOf(2, true);
    const std::size_t asColors = drawOf(3, false);
    EXPECT_GE(asColors, static_cast<std::size_t>(PICTURE_WIDTH * PICTURE_HEIGHT) * sizeof(std::uint32_t))
        << "no samples kept";
    EXPECT_LE(asPlaces, asColors);
}

TEST(Rasteriser, FindsTheSamplesOfAPictureKeptUnderEitherZeroAsOneDraw) {
    // The two zeros compare equal, so a draw whose texture coordinate turns from one to the other is the same draw,
    // and a table that hashed them apart would keep it twice.
    constexpr int SIDE = 16;
    constexpr int SPRITE_SIDE = 8;
    KeptAndAfresh canvases(SIDE, spriteOf(SPRITE_SIDE, SPRITE_SIDE, [](int x, int y) { return x < y; }), {});
    const DrawState state = pulseDraw(canvases.sprite, SPRITE_SIDE, SPRITE_SIDE, SIDE, {0, 0, SIDE, SIDE},
                                      TextureWrap::Clamp, TextureFilter::Bilinear, canvases.revision, 0.5F);
    const Color tint = {1, 1, 1, 1};
    const auto quadFrom = [&](float uLeft) {
        return std::vector<Vertex>{
            {1, 1, uLeft, 0, tint}, {13, 1, 1, 0, tint}, {1, 12, uLeft, 1, tint}, {13, 12, 1, 1, tint}};
    };
    for (const float uLeft : {0.0F, -0.0F, 0.0F}) {
        ASSERT_EQ(canvases.draw(state, &DrawState::keepsSamples, quadFrom(uLeft)), "");
        EXPECT_EQ(canvases.keeping.keptDraws(), 1U) << "drawn from u " << uLeft;
    }
    ASSERT_EQ(canvases.draw(state, &DrawState::keepsSamples, quadFrom(0.125F)), "");
    EXPECT_EQ(canvases.keeping.keptDraws(), 2U);
}

TEST(Rasteriser, DrawsAPictureShrunkBothWaysFromItsKeptSamplesAsFromSamplesTakenAfresh) {
    // A picture drawn at well under its size, as a train's wagons are, keeps what it sampled under any shader, and
    // draws from that as from samples taken afresh, however it is blended and tinted, in any box. One drawn nearer its
    // size either way keeps nothing: its samples would take about the memory of the texels that they mix. Where those
    // drawn a little under their size keep theirs too, as the scenery, so does one at 1.25, but none drawn at its size.
    constexpr int SIDE = 40;
    constexpr int SPRITE_WIDTH = 83;
    constexpr int SPRITE_HEIGHT = 61;
    struct Case {
        const char* name;
        std::array<float, 4> place;
        std::size_t kept;
        Color tint = {1, 1, 1, 1};
        BlendFactor from = BlendFactor::SrcAlpha;
        bool unblended = false;
        PixelBox clip = {0, 0, SIDE, SIDE};
        bool slightly = false;
    };
    const Case cases[] = {
        {"at 2.4 texels a pixel, blended by its alpha", {2.25F, 3.5F, 36.83F, 29.1F}, 1},
        {"tinted", {2.25F, 3.5F, 36.83F, 29.1F}, 1, {0.8F, 0.5F, 1, 0.7F}},
        {"premultiplied, in a box",
         {2.25F, 3.5F, 36.83F, 29.1F},
         1,
         {1, 1, 1, 1},
         BlendFactor::One,
         false,
         {5, 8, 21, 19}},
        {"copied", {2.25F, 3.5F, 36.83F, 29.1F}, 1, {1, 1, 1, 1}, BlendFactor::SrcAlpha, true},
        {"at 1.5 texels a pixel", {1.5F, 0.5F, 56.5F, 41}, 1},
        {"at 1.2 texels a pixel across", {1.5F, 0.5F, 70.67F, 41.17F}, 0},
        {"at its size up", {2.25F, 3.5F, 36.83F, 64.5F}, 0},
        {"at 1.25 texels a pixel across, the slightly shrunk kept",
         {1.5F, 0.5F, 67.9F, 41.17F},
         1,
         {1, 1, 1, 1},
         BlendFactor::SrcAlpha,
         false,
         {0, 0, SIDE, SIDE},
         true},
        {"at 1.25 both ways in a box, tinted, the slightly shrunk kept",
         {1.5F, 0.5F, 67.9F, 49.3F},
         1,
         {0.8F, 0.5F, 1, 0.7F},
         BlendFactor::SrcAlpha,
         false,
         {3, 2, 33, 37},
         true},
        {"at its size up, the slightly shrunk kept",
         {2.25F, 3.5F, 36.83F, 64.5F},
         0,
         {1, 1, 1, 1},
         BlendFactor::SrcAlpha,
         false,
         {0, 0, SIDE, SIDE},
         true},
    };
    for (const Case& drawn : cases) {
        KeptAndAfresh canvases(
            SIDE, spriteOf(SPRITE_WIDTH, SPRITE_HEIGHT, [](int x, int y) { return x < y % 7 || y == 9; }), {});
        DrawState state = pulseDraw(canvases.sprite, SPRITE_WIDTH, SPRITE_HEIGHT, SIDE, drawn.clip, TextureWrap::Clamp,
                                    TextureFilter::Bilinear, canvases.revision, 0);
        state.shader = Shader::Unlit;
        state.sourceBlend = drawn.from;
        state.unblended = drawn.unblended;
        state.keepsSlightlyShrunkSamples = drawn.slightly;
        const auto& [left, bottom, right, top] = drawn.place;
        const std::vector<Vertex> corners = {{left, bottom, 0, 0, drawn.tint},
                                             {right, bottom, 1, 0, drawn.tint},
                                             {left, top, 0, 1, drawn.tint},
                                             {right, top, 1, 1, drawn.tint}};
        for (int frame = 0; frame < 3; ++frame) {
            const std::string differs = canvases.draw(state, &DrawState::keepsShrunkSamples, corners);
            ASSERT_TRUE(differs.empty()) << drawn.name << ", frame " << frame + 1 << ": " << differs;
            canvases.keeping.beginFrame();
        }
        EXPECT_EQ(canvases.keeping.keptDraws(), drawn.kept) << drawn.name;
    }
}

TEST(Rasteriser, KeepsTheSamplesOfAPictureDrawnBoxByBoxOnlyFromALaterFrameOn) {
    // A picture that moves every frame, as under a pan, is drawn box by box in its one frame: keeping its samples then
    // would sample whole rows that no other box reads. Drawn alike in a later frame, they are kept, and shade as
    // samples taken afresh. A draw that no box cuts keeps them from the second alike on, as the tests above draw.
    constexpr int SIDE = 220;
    constexpr int SPRITE_SIDE = 40;
    KeptAndAfresh canvases(SIDE, spriteOf(SPRITE_SIDE, SPRITE_SIDE, [](int x, int y) { return x < y % 4; }), {});
    const Color tint = {0.9F, 0.8F, 1, 0.95F};
    const std::vector<Vertex> corners = {
        {2.5F, 3.5F, 0, 0, tint}, {212.5F, 3.5F, 1, 0, tint}, {2.5F, 203.5F, 0, 1, tint}, {212.5F, 203.5F, 1, 1, tint}};
    constexpr std::size_t SAMPLED_BYTES = 210 * 200 * sizeof(std::uint32_t);
    canvases.keeping.beginFrame();
    for (int frame = 0; frame < 2; ++frame) {
        const std::size_t before = bench::heapBytesInUse();
        for (const PixelBox& box : {PixelBox{0, 0, 100, SIDE}, PixelBox{100, 0, SIDE, SIDE}}) {
            const DrawState state =
                pulseDraw(canvases.sprite, SPRITE_SIDE, SPRITE_SIDE, SIDE, box, TextureWrap::Clamp,
                          TextureFilter::Bilinear, canvases.revision, 0.1F * static_cast<float>(frame));
            ASSERT_EQ(canvases.draw(state, &DrawState::keepsSamples, corners), "") << "frame " << frame + 1;
        }
        const std::size_t grown = bench::heapBytesInUse() - before;
        if (frame == 0) {
            EXPECT_LT(grown, SAMPLED_BYTES / 2) << "samples kept in the frame that first drew the picture";
        } else {
            EXPECT_GE(grown, SAMPLED_BYTES) << "no samples kept in a later frame";
        }
        canvases.keeping.beginFrame();
    }
}

TEST(Rasteriser, ShadesAPictureMovedByWholePixelsFromTheSamplesThatItKeptWhereItLay) {
    // Under a pan a pulsing picture moves by whole pixels from frame to frame, drawn box by box: kept by its place
    // within a pixel, it keeps its samples from its second frame on and shades those where it lies next, as samples
    // taken afresh there; upright, as a locomotive's body, or turned, as its wheels. Moved by a fraction of a pixel,
    // or with another part of it beyond the canvas, it samples other texels at its pixels: those are kept apart, from
    // the frame after.
    constexpr int SIDE = 300;
    constexpr int SPRITE_SIDE = 40;
    constexpr float WIDTH = 180;
    constexpr float HEIGHT = 140;
    constexpr std::size_t SAMPLED_BYTES = 180 * 140 * sizeof(std::uint32_t);
    const Color tint = {0.9F, 0.8F, 1, 0.95F};
    enum class Keeps { Unweighed, Nothing, Samples };
    struct Frame {
        const char* name;
        float x;
        float y;
        Keeps keeps;
    };
    const Frame frames[] = {
        {"first drawn", 22.25F, 3.5F, Keeps::Unweighed},
        {"moved by whole pixels", 28.25F, 3.5F, Keeps::Samples},
        {"moved again", 34.25F, 9.5F, Keeps::Nothing},
        {"moved back", 22.25F, 3.5F, Keeps::Nothing},
        {"moved by a quarter pixel", 22.5F, 3.5F, Keeps::Nothing},
        {"moved on by whole pixels", 27.5F, 3.5F, Keeps::Samples},
        {"partly beyond the canvas", 160.5F, 3.5F, Keeps::Nothing},
        {"there again", 160.5F, 3.5F, Keeps::Samples},
    };
    // A corner of the picture from its bottom left at (x, y): upright, or turned by a tenth of a radian about it, each
    // on the grid of 256ths of a pixel that corners are placed on, so that a move by whole pixels moves it exactly.
    const auto onGrid = [](float at) { return std::round(at * 256) / 256; };
    for (const bool turned : {false, true}) {
        KeptAndAfresh canvases(SIDE, spriteOf(SPRITE_SIDE, SPRITE_SIDE, [](int x, int y) { return x < y % 4; }), {});
        const auto corner = [&](float x, float y, float dx, float dy, float u, float v) {
            const float turn = turned ? 0.1F : 0;
            return Vertex{x + onGrid(dx * std::cos(turn) - dy * std::sin(turn)),
                          y + onGrid(dx * std::sin(turn) + dy * std::cos(turn)), u, v, tint};
        };
        const char* kind = turned ? "turned" : "upright";
        canvases.keeping.beginFrame();
        for (std::size_t frame = 0; frame < std::size(frames); ++frame) {
            const auto& [name, x, y, keeps] = frames[frame];
            const std::vector<Vertex> corners = {corner(x, y, 0, 0, 0, 0), corner(x, y, WIDTH, 0, 1, 0),
                                                 corner(x, y, 0, HEIGHT, 0, 1), corner(x, y, WIDTH, HEIGHT, 1, 1)};
            const std::size_t before = bench::heapBytesInUse();
            for (const PixelBox& box : {PixelBox{0, 0, 90, SIDE}, PixelBox{90, 0, SIDE, SIDE}}) {
                DrawState state =
                    pulseDraw(canvases.sprite, SPRITE_SIDE, SPRITE_SIDE, SIDE, box, TextureWrap::Clamp,
                              TextureFilter::Bilinear, canvases.revision, 0.1F * static_cast<float>(frame));
                state.keepsMovedSamples = true;
                const std::string differs =
                    canvases.draw(state, turned ? &DrawState::keepsTurnedSamples : &DrawState::keepsSamples, corners);
                ASSERT_EQ(differs, "") << kind << ", " << name;
            }
            const std::size_t grown = bench::heapBytesInUse() - before;
            if (keeps == Keeps::Samples) {
                EXPECT_GE(grown, SAMPLED_BYTES / 2) << kind << ", " << name << ": no samples kept";
            } else if (keeps == Keeps::Nothing) {
                EXPECT_LT(grown, SAMPLED_BYTES / 4) << kind << ", " << name << ": samples kept again";
            }
            canvases.keeping.beginFrame();
            EXPECT_LE(canvases.keeping.keptDraws(), turned ? 4U : 2U)
                << kind << ", " << name << ": the draws kept or noted, as frame " << frame + 2 << " begins";
        }
    }
}

TEST(Rasteriser, ShadesThePulseOfATurnedPictureFromItsKeptSamplesAsFromSamplesTakenAfresh) {
    // As above, for a picture turned, as a waiting locomotive's wheels are: each of its triangles keeps what it
    // sampled, row by row, and any box finds its part of a row there.
    constexpr int SIDE = 61;
    constexpr int SPRITE_WIDTH = 23;
    constexpr int SPRITE_HEIGHT = 17;
    const PixelBox all{0, 0, SIDE, SIDE};
    struct Step {
        const char* name;
        PixelBox clip;
        /// The middle, and the turn in radians.
        std::array<float, 3> place{30.3F, 29.6F, 0.4F};
        float side = 40;
        /// Whether it reads the nearest texel; a `{}` here mixes the four around, as the station's pictures do.
        bool nearest = false;
        TextureWrap wrap = TextureWrap::Clamp;
        float uRight = 1;
        bool changesTexture = false;
        /// A tint that differs between corners, stepped across each row.
        bool shadedCorners = false;
        float pulse = 0;
    };
    const std::vector<Step> steps = {
        {"the lower rows alone", {0, 0, SIDE, 21}},
        {"a box that reaches rows not yet kept",
         {9, 14, 47, 40},
         {30.3F, 29.6F, 0.4F},
         40,
         {},
         {},
         1,
         false,
         false,
         0.1F},
        {"a box of one column", {30, 0, 31, SIDE}, {30.3F, 29.6F, 0.4F}, 40, {}, {}, 1, false, false, 0.2F},
        {"the whole picture", all, {30.3F, 29.6F, 0.4F}, 40, {}, {}, 1, false, false, 0.3F},
        {"a box of one row and column", {17, 22, 18, 23}, {30.3F, 29.6F, 0.4F}, 40, {}, {}, 1, false, false, 0.4F},
        {"its corners tinted apart", {5, 5, 50, 44}, {30.3F, 29.6F, 0.4F}, 40, {}, {}, 1, false, true, 0.5F},
        {"its texture changed", all, {30.3F, 29.6F, 0.4F}, 40, {}, {}, 1, true, false, 0.6F},
        {"moved by a quarter pixel", all, {30.55F, 29.6F, 0.4F}, 40, {}, {}, 1, false, false, 0.7F},
        {"turned a little further", all, {30.55F, 29.6F, 0.45F}, 40, {}, {}, 1, false, false, 0.8F},
        {"half beyond the canvas", {0, 0, SIDE, SIDE}, {55.2F, 8.1F, 0.45F}, 44, {}, {}, 1, false, false, 0.9F},
        {"its part on the canvas", {40, 0, SIDE, 30}, {55.2F, 8.1F, 0.45F}, 44, {}, {}, 1, false, false, 1},
        {"back inside, a box in two parts", {0, 0, 30, SIDE}, {30.3F, 29.6F, 0.4F}, 40, {}, {}, 1, false, false, 1.1F},
        {"its other part", {30, 0, SIDE, SIDE}, {30.3F, 29.6F, 0.4F}, 40, {}, {}, 1, false, false, 1.2F},
        {"read nearest", all, {30.3F, 29.6F, 0.4F}, 40, true, {}, 1, false, false, 1.3F},
        {"repeated", all, {30.3F, 29.6F, 0.4F}, 40, {}, TextureWrap::Repeat, 2.3F, false, false, 1.4F},
        {"drawn larger than the canvas", all, {30.3F, 29.6F, 1.1F}, 150, {}, {}, 1, false, false, 1.5F},
    };
    KeptAndAfresh canvases(SIDE, spriteOf(SPRITE_WIDTH, SPRITE_HEIGHT, [](int x, int y) { return (x + y) % 7 == 0; }),
                           spriteOf(SPRITE_WIDTH, SPRITE_HEIGHT, [](int x, int y) { return x * y % 5 == 1; }));
    for (const Step& step : steps) {
        const Sprite& sprite = canvases.spriteFor(step.changesTexture);
        const auto& [middleX, middleY, turn] = step.place;
        const float half = step.side / 2;
        const auto corner = [&](float dx, float dy, float u, float v, Color tint) {
            return Vertex{middleX + dx * std::cos(turn) - dy * std::sin(turn),
                          middleY + dx * std::sin(turn) + dy * std::cos(turn), u, v, tint};
        };
        const Color tint = {0.9F, 0.8F, 1, 0.95F};
        const Color other = step.shadedCorners ? Color{0.4F, 1, 0.7F, 0.6F} : tint;
        const std::vector<Vertex> corners = {
            corner(-half, -half, 0, 0, tint), corner(half, -half, step.uRight, 0, other),
            corner(-half, half, 0, 1, other), corner(half, half, step.uRight, 1, tint)};
        DrawState state =
            pulseDraw(sprite, SPRITE_WIDTH, SPRITE_HEIGHT, SIDE, step.clip, step.wrap,
                      step.nearest ? TextureFilter::Point : TextureFilter::Bilinear, canvases.revision, step.pulse);
        // A draw first seen in a frame keeps nothing: each step is drawn again in the next frame, which shades from
        // what it kept, so that every filter, wrap and place of the table is drawn from kept samples too.
        for (const bool again : {false, true}) {
            for (const bool inOnePass : {true, false}) {
                state.trianglesInOnePass = inOnePass;
                const std::string differs = canvases.draw(state, &DrawState::keepsTurnedSamples, corners);
                ASSERT_TRUE(differs.empty()) << step.name << (again ? ", in the next frame" : "")
                                             << (inOnePass ? "" : ", its edges found row by row") << ": " << differs;
            }
            canvases.keeping.beginFrame();
        }
    }
}

TEST(Rasteriser, ShadesFromKeptSamplesAsAfreshWhenAFrameDrawsMoreTurnedPicturesThanAreKept) {
    // Many small wheels, each a quad of its own, more than the draws whose samples are kept: the first frame notes
    // what it can, the next shades those from what they kept and the rest afresh, and a frame in which all of them
    // move lets the old go and notes the new.
    constexpr int SIDE = 61;
    constexpr int WHEELS = 1300;
    constexpr int SPRITE_SIDE = 9;
    KeptAndAfresh canvases(SIDE, spriteOf(SPRITE_SIDE, SPRITE_SIDE, [](int x, int y) { return (x * y) % 4 == 3; }),
                           spriteOf(SPRITE_SIDE, SPRITE_SIDE, [](int, int) { return false; }));
    const Color tint = {0.9F, 0.8F, 1, 0.95F};
    for (const auto& [frame, shift] : {std::pair{0, 0.0F}, {1, 0.0F}, {2, 0.25F}, {3, 0.25F}}) {
        const DrawState state =
            pulseDraw(canvases.sprite, SPRITE_SIDE, SPRITE_SIDE, SIDE, {0, 0, SIDE, SIDE}, TextureWrap::Clamp,
                      TextureFilter::Bilinear, canvases.revision, 0.1F * static_cast<float>(frame));
        for (int wheel = 0; wheel < WHEELS; ++wheel) {
            const float middleX = 5 + static_cast<float>(wheel * 7 % 51) + shift;
            const float middleY = 5 + static_cast<float>(wheel * 13 % 51) + 0.1F * static_cast<float>(wheel % 3);
            const float turn = 0.3F + 0.01F * static_cast<float>(wheel);
            const auto corner = [&](float dx, float dy, float u, float v) {
                return Vertex{middleX + dx * std::cos(turn) - dy * std::sin(turn),
                              middleY + dx * std::sin(turn) + dy * std::cos(turn), u, v, tint};
            };
            const std::vector<Vertex> corners = {corner(-4, -4, 0, 0), corner(4, -4, 1, 0), corner(-4, 4, 0, 1),
                                                 corner(4, 4, 1, 1)};
            const std::string differs = canvases.draw(state, &DrawState::keepsTurnedSamples, corners);
            ASSERT_TRUE(differs.empty()) << "frame " << frame << ", wheel " << wheel << ": " << differs;
        }
        canvases.keeping.beginFrame();
    }
}

TEST(Rasteriser, KeepsTheSamplesOfATurnedPictureWhoseCoordinatesAreNotNumbersAsOneDraw) {
    // A coordinate that is not a number equals none, not even itself: such a pulsing picture, drawn again in several
    // boxes of each frame, is still one draw to look out for, and shades from what it kept as afresh.
    constexpr int SIDE = 40;
    constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();
    KeptAndAfresh canvases(SIDE, spriteOf(9, 9, [](int x, int y) { return x > y; }),
                           spriteOf(9, 9, [](int, int) { return false; }));
    const Color tint = {0.9F, 0.8F, 1, 0.95F};
    const std::vector<Vertex> corners = {
        {4, 3, NOT_A_NUMBER, 0, tint}, {30, 7, 1, 0, tint}, {7, 33, 0, NOT_A_NUMBER, tint}, {34, 36, 1, 1, tint}};
    const std::vector<PixelBox> boxes = {{0, 0, 20, 20}, {20, 0, SIDE, 20}, {0, 20, 20, SIDE}, {20, 20, SIDE, SIDE}};
    for (int frame = 0; frame < 4; ++frame) {
        for (const PixelBox& box : boxes) {
            const DrawState state =
                pulseDraw(canvases.sprite, 9, 9, SIDE, box, TextureWrap::Clamp, TextureFilter::Bilinear,
                          canvases.revision, 0.1F * static_cast<float>(frame));
            const std::string differs = canvases.draw(state, &DrawState::keepsTurnedSamples, corners);
            ASSERT_TRUE(differs.empty()) << "frame " << frame << ": " << differs;
        }
        canvases.keeping.beginFrame();
        EXPECT_EQ(canvases.keeping.keptDraws(), 2) << "its two triangles, as frame " << frame + 1 << " begins";
    }
}

TEST(Rasteriser, LeavesOutATriangleWithACornerThatIsNotANumberWhetherItsCornersAreKeptOrNot) {
    // The quad's other triangle draws as it does alone.
    const std::vector<std::uint32_t> texels = texelsOf(7, 5);
    const std::vector<Vertex> corners = {{4, 3, 0, 0, {1, 1, 1, 1}},
                                         {30, 7, 1, 0, {1, 1, 1, 1}},
                                         {7, 33, 0, 1, {1, 1, 1, 1}},
                                         {std::numeric_limits<float>::quiet_NaN(), 36, 1, 1, {1, 1, 1, 1}}};
    DrawState state = screenStateOf(texels, TextureWrap::Clamp, LOOKS[0]);
    std::vector<std::uint32_t> alone = groundOf(state);
    state.canvas.bottomRow = alone.data();
    Rasteriser().draw(state, corners, std::vector<std::uint32_t>{0, 1, 2});
    for (const std::size_t name : {0, 1}) {
        std::vector<std::uint32_t> pixels = groundOf(state);
        state.canvas.bottomRow = pixels.data();
        state.keptCorners = name;
        Rasteriser().draw(state, corners, std::vector<std::uint32_t>{0, 1, 2, 1, 2, 3});
        EXPECT_TRUE(samePixels(alone, pixels, state.canvas.width)) << (name != 0 ? "kept" : "afresh");
    }
}

TEST(Rasteriser, ReadsTheCoordinatesOfATriangleThatLieFartherApartThanAFloatHoldsAsOnesThatAreNotNumbers) {
    // Their differences, from which each side's plane is found, are infinite, though the coordinates sum to nothing.
    constexpr float FAR = 3e38F;
    constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();
    const std::vector<std::uint32_t> texels = texelsOf(7, 5);
    for (const bool across : {true, false}) {
        for (const TextureFilter filter : {TextureFilter::Bilinear, TextureFilter::Point}) {
            DrawState state = screenStateOf(texels, TextureWrap::Repeat, LOOKS[0]);
            state.sampler.filter = filter;
            const auto drawnWith = [&](float first, float second) {
                std::vector<Vertex> corners = {{4, 3, 0.2F, 0.3F, {1, 1, 1, 1}},
                                               {30, 7, 0.9F, 0.1F, {1, 1, 1, 1}},
                                               {7, 33, 0.1F, 0.8F, {1, 1, 1, 1}}};
                (across ? corners[0].u : corners[0].v) = first;
                (across ? corners[1].u : corners[1].v) = second;
                std::vector<std::uint32_t> pixels = groundOf(state);
                DrawState into = state;
                into.canvas.bottomRow = pixels.data();
                Rasteriser().draw(into, corners, std::vector<std::uint32_t>{0, 1, 2});
                return pixels;
            };
            EXPECT_TRUE(samePixels(drawnWith(NOT_A_NUMBER, 0.9F), drawnWith(FAR, -FAR), state.canvas.width))
                << (across ? "across" : "up") << (filter == TextureFilter::Point ? ", nearest" : ", mixed");
        }
    }
}

// A nearest read whose place falls on the line between two texels takes the texel past it, as GL's rule takes the
// whole texels below the place: shrunk to half, or unscaled half a pixel over, every pixel's centre lies on such a
// line, across and up, in an upright rectangle and in a triangle alone.
TEST(Rasteriser, ReadsTheTexelPastTheLineOnWhichANearestReadFalls) {
    constexpr int SIDE = 16;
    std::vector<std::uint32_t> texels;
    for (int y = 0; y < SIDE; ++y) {
        for (int x = 0; x < SIDE; ++x) {
            texels.push_back(0xFF000000U | static_cast<std::uint32_t>(x) | static_cast<std::uint32_t>(y) << 8);
        }
    }
    const struct {
        const char* name;
        float left;
        float top;
        float side;
        bool alone;
    } cases[] = {
        {"shrunk to half", 0, 0, SIDE / 2, false},
        {"unscaled, half a pixel over", 4.5F, 2.5F, SIDE, false},
        {"shrunk to half, a triangle alone", 0, 0, SIDE / 2, true},
        {"unscaled, half a pixel over, a triangle alone", 4.5F, 2.5F, SIDE, true},
    };
    for (const auto& [name, left, top, side, alone] : cases) {
        SCOPED_TRACE(name);
        DrawState state = screenStateOf(texels, TextureWrap::Clamp, LOOKS[2]);
        state.sampler = {texels.data(), SIDE, SIDE, TextureWrap::Clamp, TextureFilter::Point};
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(WIDTH) * HEIGHT, 0);
        state.canvas.bottomRow = pixels.data();
        const std::vector<Vertex> corners = {{left, top, 0, 0, {1, 1, 1, 1}},
                                             {left + side, top, 1, 0, {1, 1, 1, 1}},
                                             {left, top + side, 0, 1, {1, 1, 1, 1}},
                                             {left + side, top + side, 1, 1, {1, 1, 1, 1}}};
        Rasteriser().draw(state, corners,
                          alone ? std::vector<std::uint32_t>{0, 1, 2} : std::vector<std::uint32_t>{0, 1, 2, 1, 2, 3});
        int read = 0;
        for (int y = 0; y < HEIGHT; ++y) {
            for (int x = 0; x < WIDTH; ++x) {
                const std::uint32_t pixel = pixels[static_cast<std::size_t>(HEIGHT - 1 - y) * WIDTH + x];
                if (pixel == 0) {
                    continue;
                }
                // Counted from the top left, as the corners are placed and their coordinates run; a centre on the
                // rectangle's edge at the last texel's far side reads that texel, clamped.
                const float across = (static_cast<float>(x) + 0.5F - left) / side * SIDE;
                const float up = (static_cast<float>(y) + 0.5F - top) / side * SIDE;
                ASSERT_EQ(across, std::floor(across)) << "a centre off the lines between texels at " << x << ", " << y;
                EXPECT_EQ(pixel & 0xFFU, std::min(static_cast<std::uint32_t>(across), SIDE - 1U))
                    << "across at " << x << ", " << y;
                EXPECT_EQ(pixel >> 8 & 0xFFU, std::min(static_cast<std::uint32_t>(up), SIDE - 1U))
                    << "up at " << x << ", " << y;
                ++read;
            }
        }
        // Each pixel of the rectangle, or about half of them for a triangle, short of a row at most.
        const auto pixelsAcross = static_cast<int>(side);
        EXPECT_GE(read, pixelsAcross * pixelsAcross / (alone ? 2 : 1) - pixelsAcross);
    }
}

TEST(Rasteriser, ReadsAnUprightPixelWhoseCoordinatesStepAcrossAndUpByNearlyAllThatAFloatHoldsAtTheFarCorner) {
    // Each step is finite, though their sum is not. Its centre lies halfway, far past the texture's last texel each
    // way, where a nearest read clamps.
    constexpr float FAR = 2e38F;
    const std::vector<std::uint32_t> texels = texelsOf(7, 5);
    DrawState state = screenStateOf(texels, TextureWrap::Clamp, LOOKS[2]);
    state.sampler.filter = TextureFilter::Point;
    const std::vector<std::uint32_t> ground = groundOf(state);
    std::vector<std::uint32_t> pixels = ground;
    state.canvas.bottomRow = pixels.data();
    const std::vector<Vertex> corners = {{10, 6, 0, FAR, {1, 1, 1, 1}},
                                         {11, 6, FAR, FAR, {1, 1, 1, 1}},
                                         {10, 7, 0, 0, {1, 1, 1, 1}},
                                         {11, 7, FAR, 0, {1, 1, 1, 1}}};
    Rasteriser().draw(state, corners, std::vector<std::uint32_t>{0, 1, 2, 1, 2, 3});
    const std::size_t pixel = static_cast<std::size_t>(HEIGHT - 7) * WIDTH + 10;
    EXPECT_EQ(pixels[pixel], texels[4 * 7 + 6] | 0xFF000000U);
    pixels[pixel] = ground[pixel];
    EXPECT_TRUE(samePixels(ground, pixels, WIDTH)) << "beside it";
}

TEST(Rasteriser, LetsGoOfTheSamplesOfADrawOnlyOnceNeitherOfTheLastTwoFramesMadeIt) {
    // Three pulsing pictures in places of their own, each frame making some of them: as a frame begins, a picture's
    // samples stay if either of the two frames before made it, however long all of them were made in every frame.
    constexpr int SIDE = 40;
    KeptAndAfresh canvases(SIDE, spriteOf(9, 9, [](int x, int y) { return x > y; }),
                           spriteOf(9, 9, [](int, int) { return false; }));
    const auto make = [&](int picture, int frame) {
        const auto left = static_cast<float>(1 + 12 * picture);
        const Color tint = {0.9F, 0.8F, 1, 0.95F};
        const std::vector<Vertex> corners = {{left, 2, 0, 0, tint},
                                             {left + 10.5F, 2, 1, 0, tint},
                                             {left, 13.25F, 0, 1, tint},
                                             {left + 10.5F, 13.25F, 1, 1, tint}};
        const DrawState state = pulseDraw(canvases.sprite, 9, 9, SIDE, {0, 0, SIDE, SIDE}, TextureWrap::Clamp,
                                          TextureFilter::Bilinear, canvases.revision, 0.1F * static_cast<float>(frame));
        const std::string differs = canvases.draw(state, &DrawState::keepsSamples, corners);
        EXPECT_TRUE(differs.empty()) << "frame " << frame << ", picture " << picture << ": " << differs;
    };
    struct Frame {
        std::vector<int> made;
        std::size_t keptAfter;
    };
    const std::vector<Frame> frames = {
        {{0, 1, 2}, 3}, {{0, 1, 2}, 3}, {{0, 1, 2}, 3}, {{0, 1, 2}, 3}, {{0, 1}, 3}, {{0, 1}, 2}, {{0, 1}, 2}, {{0}, 2},
        {{0}, 1},       {{0}, 1},       {{0, 2}, 2},    {{2}, 2},       {{2}, 1},    {{}, 1},     {{}, 0},     {{}, 0},
    };
    for (std::size_t frame = 0; frame < frames.size(); ++frame) {
        for (const int picture : frames[frame].made) {
            make(picture, static_cast<int>(frame));
        }
        canvases.keeping.beginFrame();
        EXPECT_EQ(canvases.keeping.keptDraws(), frames[frame].keptAfter) << "as frame " << frame + 1 << " begins";
    }
}

TEST(Rasteriser, NotesPicturesMovedEveryFrameWithoutTakingFromTheHeapAndShadesThemAsAfreshOnceStill) {
    // Under a pan each pulsing picture moves in every frame, drawn box by box, so each frame notes it as new and lets
    // go of what it noted two frames before: a steady frame takes nothing from the heap for that. Once the pictures
    // stand still, their samples are kept in entries let go of before, which must hold nothing of what they held.
    constexpr int SIDE = 120;
    constexpr int SPRITE_SIDE = 20;
    constexpr int PICTURES = 4;
    constexpr int MOVING = 12;
    constexpr int STEADY_FROM = 6;
    constexpr int FRAMES = MOVING + 4;
    KeptAndAfresh canvases(SIDE, spriteOf(SPRITE_SIDE, SPRITE_SIDE, [](int x, int y) { return x < y % 6; }), {});
    const std::vector<std::uint32_t> quad = {0, 1, 2, 1, 2, 3};
    const Color tint = {0.9F, 0.8F, 1, 0.95F};
    for (int frame = 0; frame < FRAMES; ++frame) {
        const float shift = 0.25F * static_cast<float>(std::min(frame, MOVING));
        std::size_t allocations = 0;
        for (int picture = 0; picture < PICTURES; ++picture) {
            const float left = 2.5F + 28 * static_cast<float>(picture) + shift;
            const float bottom = 3.5F + 9 * static_cast<float>(picture);
            const std::vector<Vertex> corners = {{left, bottom, 0, 0, tint},
                                                 {left + 25, bottom, 1, 0, tint},
                                                 {left, bottom + 30, 0, 1, tint},
                                                 {left + 25, bottom + 30, 1, 1, tint}};
            for (const PixelBox& box : {PixelBox{0, 0, SIDE / 2, SIDE}, PixelBox{SIDE / 2, 0, SIDE, SIDE}}) {
                DrawState state =
                    pulseDraw(canvases.sprite, SPRITE_SIDE, SPRITE_SIDE, SIDE, box, TextureWrap::Clamp,
                              TextureFilter::Bilinear, canvases.revision, 0.1F * static_cast<float>(frame));
                state.canvas = {canvases.kept.data(), SIDE, SIDE, SIDE, true};
                state.keepsSamples = true;
                const std::size_t before = bench::allocationCount();
                canvases.keeping.draw(state, corners, quad);
                allocations += bench::allocationCount() - before;
                state.canvas = {canvases.afresh.data(), SIDE, SIDE, SIDE, true};
                state.keepsSamples = false;
                canvases.sampling.draw(state, corners, quad);
            }
        }
        ASSERT_TRUE(canvases.kept == canvases.afresh) << "frame " << frame + 1;
        if (frame >= STEADY_FROM && frame < MOVING) {
            EXPECT_EQ(allocations, 0U) << "frame " << frame + 1;
        }
        canvases.keeping.beginFrame();
        canvases.sampling.beginFrame();
    }
    EXPECT_EQ(canvases.keeping.keptDraws(), static_cast<std::size_t>(PICTURES));
}

TEST(Rasteriser, ShadesPicturesAsAfreshWhereMoreAreNewInEachFrameThanItNotesAndKeepsTheirNumberBounded) {
    // More pulsing pictures than the draws that it notes or keeps, moving for some frames and then still: those it
    // cannot note or keep are sampled afresh, every frame shades as a rasteriser that keeps nothing, and what it
    // keeps or looks out for stays bounded however many come and go.
    constexpr int SIDE = 96;
    constexpr int PICTURES = 1500;
    constexpr int MOVING = 5;
    constexpr int FRAMES = MOVING + 4;
    KeptAndAfresh canvases(SIDE, spriteOf(6, 6, [](int x, int y) { return x < y; }), {});
    for (int frame = 0; frame < FRAMES; ++frame) {
        const float shift = 0.125F * static_cast<float>(std::min(frame, MOVING));
        for (int picture = 0; picture < PICTURES; ++picture) {
            const float left = static_cast<float>(picture % 45) * 2 + 0.25F + shift;
            const float bottom = static_cast<float>(picture / 45) * 2.5F + 0.5F + 0.01F * static_cast<float>(picture);
            const std::string differs = canvases.drawSmallPulse(left, bottom, frame);
            ASSERT_TRUE(differs.empty()) << "frame " << frame << ", picture " << picture << ": " << differs;
        }
        canvases.keeping.beginFrame();
        canvases.sampling.beginFrame();
        EXPECT_LE(canvases.keeping.keptDraws(), 2048U) << "as frame " << frame + 1 << " begins";
    }
    EXPECT_GE(canvases.keeping.keptDraws(), 1000U) << "the still pictures kept";
}

TEST(Rasteriser, ShadesPicturesAsAfreshWhileTheyStepEveryOtherFrameForLongerThanItsNotesHoldAndKeepsThemOnceStill) {
    // Each pulsing picture stands for two frames at each place for many frames: it is noted at the first, given an
    // entry at the second and let go of after, so that the notes taken out and those forgotten fill the table that
    // holds them many times over. Every frame shades as a rasteriser that keeps nothing, what it notes stays bounded,
    // and once the pictures stand still they are kept.
    constexpr int SIDE = 96;
    constexpr int PICTURES = 48;
    constexpr int STEPPING = 240;
    constexpr int FRAMES = STEPPING + 4;
    KeptAndAfresh canvases(SIDE, spriteOf(6, 6, [](int x, int y) { return x < y; }), {});
    for (int frame = 0; frame < FRAMES; ++frame) {
        const float shift = 0.03125F * static_cast<float>(std::min(frame, STEPPING) / 2);
        for (int picture = 0; picture < PICTURES; ++picture) {
            const float left = static_cast<float>(picture % 12) * 7 + 0.25F + shift;
            const float bottom = static_cast<float>(picture / 12) * 9 + 0.5F;
            const std::string differs = canvases.drawSmallPulse(left, bottom, frame);
            ASSERT_TRUE(differs.empty()) << "frame " << frame << ", picture " << picture << ": " << differs;
        }
        canvases.keeping.beginFrame();
        canvases.sampling.beginFrame();
        ASSERT_LE(canvases.keeping.keptDraws(), 4U * PICTURES) << "as frame " << frame + 1 << " begins";
    }
    EXPECT_EQ(canvases.keeping.keptDraws(), static_cast<std::size_t>(PICTURES));
}

// The samples are kept with the texel columns that their rectangle reads: a thousand rows of one pixel, each a
// rectangle of its own, would hold several times their colours in columns.
TEST(Rasteriser, KeepsAFewMegabytesOfSamplesWithTheirColumnsHoweverThinTheirRectangles) {
    constexpr int SIDE = 1024;
    const std::vector<std::uint32_t> texels = texelsOf(WIDTH, HEIGHT);
    std::vector<std::uint32_t> canvas(static_cast<std::size_t>(SIDE) * SIDE);
    DrawState state;
    state.canvas = {canvas.data(), SIDE, SIDE, SIDE, true};
    state.viewport = {0, 0, SIDE, SIDE};
    state.clip = state.viewport;
    state.projection = {2.0F / SIDE, 0, 0, 0, 0, 2.0F / SIDE, 0, 0, 0, 0, 1, 0, -1, -1, 0, 1};
    state.sampler = {texels.data(), WIDTH, HEIGHT, TextureWrap::Clamp, TextureFilter::Bilinear, nullptr, 7, 1};
    state.shader = Shader::ColorMatrix;
    state.colorMatrix = {0.9F, 0, 0, 0, 0, 0, 0.8F, 0, 0, 0, 0, 0, 1, 0, 0.02F, 0, 0, 0, 1, 0};
    state.keepsSamples = true;
    const std::vector<std::uint32_t> quad = {0, 1, 2, 1, 2, 3};
    const auto rowOf = [](int y) {
        const auto bottom = static_cast<float>(y);
        const float v = bottom / SIDE;
        return std::vector<Vertex>{{0, bottom, 0, v, {1, 1, 1, 1}},
                                   {SIDE, bottom, 1, v, {1, 1, 1, 1}},
                                   {0, bottom + 1, 0, v, {1, 1, 1, 1}},
                                   {SIDE, bottom + 1, 1, v, {1, 1, 1, 1}}};
    };
    Rasteriser rasteriser;
    // A row drawn through no matrix first, so that the room that every row's drawing needs is taken before.
    state.shader = Shader::Unlit;
    rasteriser.draw(state, rowOf(0), quad);
    state.shader = Shader::ColorMatrix;
    const std::size_t before = bench::heapBytesInUse();
    // Samples are kept from the second draw alike on.
    for (int draw = 0; draw < 2; ++draw) {
        for (int y = 0; y < SIDE; ++y) {
            rasteriser.draw(state, rowOf(y), quad);
        }
    }
    constexpr std::size_t MOST_KEPT_BYTES = 4 * 1024 * 1024;
    // Beside the samples, the record of each rectangle seen, which has room for no sample.
    constexpr std::size_t RECORDS = 512 * SIDE;
    EXPECT_LE(bench::heapBytesInUse() - before, MOST_KEPT_BYTES + RECORDS);
}

// A row asks for the lines of the texels that it is about to read: all of its span where its columns lie close, as in
// a picture drawn at a third of its size, but only those that it reads where they lie far apart, as in a wide atlas
// drawn small, and each of those once, however many rows of pixels read the same row of texels.
TEST(Rasteriser, AsksAheadForTheLinesOfTexelsThatARowReadsAndNoMore) {
    constexpr int SIDE = 64;
    constexpr int ROWS = 16;
    struct Case {
        const char* name;
        int textureWidth;
        int pixels;
        float uLeft;
        float uRight;
        /// The fewest and the most lines of a row of texels that a row of pixels reads, where they lie far apart.
        int fewest;
        int most;
        float vBottom = 0.2F;
        float vTop = 0.7F;
        /// The rows of texels that the rows of pixels read between them: two each, or far fewer drawn tall.
        int texelRows = 2 * ROWS;
    };
    const std::vector<Case> cases = {
        {"a wide row drawn small", 4096, 8, 0, 1, 8, 16},
        {"the same, flipped", 4096, 8, 1, 0, 8, 16},
        {"the same, tall: rows 12 to 14 of texels", 4096, 8, 0, 1, 8, 16, 0.2F, 0.2F + 1.5F / SIDE, 3},
        {"a third of its size", 3 * 64, 64, 0, 1, 0, 0},
        {"a stretch of one line", 4096, 30, 0.25F, 0.2535F, 0, 0},
    };
    std::vector<std::uint32_t> canvas(static_cast<std::size_t>(SIDE) * SIDE);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const std::vector<std::uint32_t> texels = texelsOf(test.textureWidth, SIDE);
        DrawState state;
        state.canvas = {canvas.data(), SIDE, SIDE, SIDE, true};
        state.viewport = {0, 0, SIDE, SIDE};
        state.clip = state.viewport;
        state.projection = {2.0F / SIDE, 0, 0, 0, 0, 2.0F / SIDE, 0, 0, 0, 0, 1, 0, -1, -1, 0, 1};
        state.sampler = {texels.data(), test.textureWidth, SIDE, TextureWrap::Clamp, TextureFilter::Bilinear};
        const auto right = static_cast<float>(test.pixels);
        const std::vector<Vertex> corners = {{0, 0, test.uLeft, test.vBottom, {1, 1, 1, 1}},
                                             {right, 0, test.uRight, test.vBottom, {1, 1, 1, 1}},
                                             {0, ROWS, test.uLeft, test.vTop, {1, 1, 1, 1}},
                                             {right, ROWS, test.uRight, test.vTop, {1, 1, 1, 1}}};
        const std::vector<std::uint32_t> quad = {0, 1, 2, 1, 2, 3};
        Rasteriser rasteriser;
        rasteriser.draw(state, corners, quad);
        EXPECT_GE(rasteriser.texelLinesFetchedApart(), static_cast<std::uint64_t>(test.texelRows * test.fewest));
        EXPECT_LE(rasteriser.texelLinesFetchedApart(), static_cast<std::uint64_t>(test.texelRows * test.most));
    }
}

/// How a row's pixels go in, for the row loops' cases.
struct Put {
    const char* name;
    bool copies = false;
    bool premultiplied = false;
    std::optional<std::array<std::uint16_t, 4>> tint;
};

const std::vector<Put>& everyPut() {
    static const std::vector<Put> all = {
        {"copied", true},
        {"over"},
        {"premultiplied", false, true},
        {"over under an opaque tint", false, false, std::array<std::uint16_t, 4>{200, 90, 255, 255}},
        {"over under a tint", false, false, std::array<std::uint16_t, 4>{230, 204, 255, 229}},
        {"premultiplied under a tint", false, true, std::array<std::uint16_t, 4>{230, 204, 255, 229}},
    };
    return all;
}

/// Texels in runs longer and shorter than the eight taken at once: opaque, clear, clear and black, and mixed.
std::vector<std::uint32_t> runsOfTexels(int count) {
    std::vector<std::uint32_t> all = texels(count);
    constexpr std::array<int, 6> RUNS = {11, 9, 13, 8, 10, 17};
    int kind = 0;
    for (int i = 0, run = 0; i < count; ++i, ++run) {
        if (run == RUNS[static_cast<std::size_t>(kind)]) {
            run = 0;
            kind = (kind + 1) % static_cast<int>(RUNS.size());
        }
        std::uint32_t& texel = all[static_cast<std::size_t>(i)];
        texel = kind == 0 ? texel | 0xFF000000U : kind == 1 ? texel & 0x00FFFFFFU : kind == 3 ? 0 : texel;
    }
    return all;
}

/// A varied ground, opaque throughout on the screen, which keeps no alpha of its own.
std::vector<std::uint32_t> groundOf(int count, std::uint32_t forcedAlpha) {
    std::vector<std::uint32_t> ground = texels(count + 7);
    ground.erase(ground.begin(), ground.begin() + 7);
    for (std::uint32_t& pixel : ground) {
        pixel |= forcedAlpha;
    }
    return ground;
}

TEST(Rasteriser, BlendsARowEightPixelsAtOnceAsEachPixelAlone) {
    const std::vector<std::uint32_t> sources = runsOfTexels(160);
    for (const Put& put : everyPut()) {
        for (const std::uint32_t forcedAlpha : {0U, 0xFF000000U}) {
            if (put.copies) {
                continue;
            }
            const RowPut how{forcedAlpha, false, put.premultiplied, put.tint ? put.tint->data() : nullptr};
            // Rows of every length about the eight and four taken at once, from starts on no boundary.
            for (const int count : {1, 3, 4, 7, 8, 9, 12, 15, 16, 17, 23, 31, 64, 131}) {
                for (const int start : {0, 1, 3, 6}) {
                    const std::vector<std::uint32_t> ground = groundOf(count, forcedAlpha);
                    std::vector<std::uint32_t> atOnce = ground;
                    std::vector<std::uint32_t> alone = ground;
                    blendRowOver(atOnce.data(), sources.data() + start, count, how);
                    for (int x = 0; x < count; ++x) {
                        blendRowOver(alone.data() + x, sources.data() + start + x, 1, how);
                    }
                    for (int x = 0; x < count; ++x) {
                        const auto at = static_cast<std::size_t>(x);
                        const std::uint32_t source = sources[static_cast<std::size_t>(start + x)];
                        ASSERT_EQ(hex(atOnce[at]), hex(alone[at]))
                            << put.name << (forcedAlpha ? ", on the screen" : ", into a target") << ", pixel " << x
                            << " of " << count << " from " << start << ", source " << hex(source) << " over "
                            << hex(ground[at]);
                        if (!put.tint) {
                            // As the GL device blends, where no tint rounds first.
                            const BlendFactor from = put.premultiplied ? BlendFactor::One : BlendFactor::SrcAlpha;
                            ASSERT_EQ(
                                hex(alone[at]),
                                hex(blendedOver(source, ground[at], from, BlendFactor::OneMinusSrcAlpha) | forcedAlpha))
                                << put.name << ", pixel " << x << ", source " << hex(source);
                        }
                    }
                }
            }
        }
    }
}

TEST(Rasteriser, TellsEightPixelsOpaqueOrChangingNothingWhicheverOneOfThemIsNot) {
    // Eight pixels are found all opaque, or all without a bit that would change what lies below, at once: each eight
    // here is alike but for one pixel, in each of the eight places, blended and sampled from either row of texels.
    struct Odd {
        std::string name;
        std::uint32_t rest;
        std::uint32_t odd;
    };
    std::vector<Odd> odds = {{"half clear among opaque", 0xFF336699U, 0x7F336699U},
                             {"nearly opaque among opaque", 0xFF336699U, 0xFE336699U}};
    for (int byte = 0; byte < 4; ++byte) {
        for (const std::uint32_t bit : {0x01U, 0x80U}) {
            odds.push_back({fmt::format("bit {:x} of byte {} among clear black", bit, byte), 0, bit << (8 * byte)});
        }
    }
    constexpr int EIGHT = 8;
    const std::vector<std::int32_t> columns = {0, 1, 2, 3, 4, 5, 6, 7};
    const std::vector<std::uint16_t> noWeights(2 * EIGHT, 0);
    for (const Odd& odd : odds) {
        // A texel past the eight, as each pixel reads a pair.
        const std::vector<std::uint32_t> rest(EIGHT + 1, odd.rest);
        for (int lane = 0; lane < EIGHT; ++lane) {
            std::vector<std::uint32_t> sources = rest;
            sources[static_cast<std::size_t>(lane)] = odd.odd;
            for (const Put& put : everyPut()) {
                for (const std::uint32_t forcedAlpha : {0U, 0xFF000000U}) {
                    const RowPut how{forcedAlpha, put.copies, put.premultiplied, put.tint ? put.tint->data() : nullptr};
                    const std::vector<std::uint32_t> ground = groundOf(EIGHT, forcedAlpha);
                    // Each as one pixel alone, and as eight at once: blended, sampled from the odd row alone, and
                    // sampled all but wholly from the odd row above a row without it.
                    std::vector<std::uint32_t> blended = ground;
                    std::vector<std::uint32_t> blendedAlone = ground;
                    std::vector<std::uint32_t> sampled = ground;
                    std::vector<std::uint32_t> sampledAlone = ground;
                    std::vector<std::uint32_t> sampledUp = ground;
                    std::vector<std::uint32_t> sampledUpAlone = ground;
                    sampleRowOfPairs(sampled.data(), sources.data(), nullptr, 0, columns.data(), noWeights.data(),
                                     EIGHT, how);
                    sampleRowOfPairs(sampledUp.data(), rest.data(), sources.data(), 255, columns.data(),
                                     noWeights.data(), EIGHT, how);
                    if (!put.copies) {
                        blendRowOver(blended.data(), sources.data(), EIGHT, how);
                    }
                    for (int x = 0; x < EIGHT; ++x) {
                        const auto at = static_cast<std::size_t>(x);
                        sampleRowOfPairs(sampledAlone.data() + x, sources.data(), nullptr, 0, columns.data() + x,
                                         noWeights.data() + 2 * x, 1, how);
                        sampleRowOfPairs(sampledUpAlone.data() + x, rest.data(), sources.data(), 255,
                                         columns.data() + x, noWeights.data() + 2 * x, 1, how);
                        if (!put.copies) {
                            blendRowOver(blendedAlone.data() + x, sources.data() + x, 1, how);
                        }
                        const std::string where = fmt::format("{} at {}, {}{}, pixel {}", odd.name, lane, put.name,
                                                              forcedAlpha ? " on the screen" : "", x);
                        ASSERT_EQ(hex(blended[at]), hex(blendedAlone[at])) << where << ", blended";
                        ASSERT_EQ(hex(sampled[at]), hex(sampledAlone[at])) << where << ", sampled";
                        ASSERT_EQ(hex(sampledUp[at]), hex(sampledUpAlone[at])) << where << ", sampled from above";
                    }
                }
            }
        }
    }
}

/// Each texel of `lower` mixed with its place in `upper`, `weight` 256ths of the way, as the device's renderer mixes
/// two rows of texels.
std::vector<std::uint32_t> mixedRows(const std::vector<std::uint32_t>& lower, const std::vector<std::uint32_t>& upper,
                                     int weight) {
    std::vector<std::uint32_t> mixed(lower.size());
    for (std::size_t x = 0; x < lower.size(); ++x) {
        for (int i = 0; i < 4; ++i) {
            const int channel = (channelOf(lower[x], i) * (256 - weight) + channelOf(upper[x], i) * weight + 128) >> 8;
            mixed[x] |= static_cast<std::uint32_t>(channel) << (8 * i);
        }
    }
    return mixed;
}

TEST(Rasteriser, SamplesARowEightPixelsAtOnceAsEachPixelAloneAndFromItsRowsMixedFirst) {
    constexpr int TEXELS = 45;
    const std::vector<std::uint32_t> all = runsOfTexels(2 * TEXELS);
    const std::vector<std::uint32_t> lower(all.begin(), all.begin() + TEXELS);
    const std::vector<std::uint32_t> upper(all.begin() + TEXELS, all.end());
    // Each pixel's first texel and its weight across, as a picture drawn larger, at its size off the grid, smaller,
    // and repeated reads: pairs that repeat, that step by more than one, that go back to the row's start, and pixels
    // that read one texel alone (no weight, or all of it at the row's end).
    struct Pairs {
        const char* name;
        std::vector<std::int32_t> columns;
        std::vector<std::uint16_t> weights;
    };
    std::vector<Pairs> cases;
    const auto scaled = [&](const char* name, double texelsAPixel, double offset) {
        Pairs pairs{name, {}, {}};
        for (int i = 0; i < 140; ++i) {
            const double at = std::fmod(offset + texelsAPixel * i, TEXELS - 1);
            const auto column = static_cast<std::int32_t>(at);
            pairs.columns.push_back(column);
            const auto weight = static_cast<std::uint16_t>((at - column) * 256);
            pairs.weights.insert(pairs.weights.end(), {weight, weight});
        }
        cases.push_back(std::move(pairs));
    };
    scaled("magnified", 0.37, 2.2);
    scaled("at its size", 1, 5.5);
    scaled("shrunk", 1.2, 0.3);
    scaled("shrunk far", 2.7, 1.1);
    Pairs alone{"alone at the ends", {}, {}};
    for (int i = 0; i < 140; ++i) {
        const bool atEnd = i % 3 == 0;
        alone.columns.push_back(atEnd ? TEXELS - 2 : i % TEXELS / 2);
        const std::uint16_t weight = atEnd ? 256 : 0;
        alone.weights.insert(alone.weights.end(), {weight, weight});
    }
    cases.push_back(std::move(alone));
    // Rows of every length up to three eights, so that a row's last few, put in with the four that end it, fall in
    // each place after the eights and the four before them; and longer rows.
    std::vector<int> counts(24);
    std::iota(counts.begin(), counts.end(), 1);
    counts.insert(counts.end(), {29, 100});
    for (const Pairs& pairs : cases) {
        for (const int upWeight : {0, 1, 100, 255}) {
            const std::vector<std::uint32_t> mixed = mixedRows(lower, upper, upWeight);
            for (const Put& put : everyPut()) {
                for (const std::uint32_t forcedAlpha : {0U, 0xFF000000U}) {
                    const RowPut how{forcedAlpha, put.copies, put.premultiplied, put.tint ? put.tint->data() : nullptr};
                    for (const int count : counts) {
                        for (const int start : {0, 3, 5}) {
                            const std::int32_t* columns = pairs.columns.data() + start;
                            const std::uint16_t* weights = pairs.weights.data() + 2 * start;
                            const std::vector<std::uint32_t> ground = groundOf(count, forcedAlpha);
                            std::vector<std::uint32_t> atOnce = ground;
                            std::vector<std::uint32_t> mixedFirst = ground;
                            std::vector<std::uint32_t> each = ground;
                            sampleRowOfPairs(atOnce.data(), lower.data(), upper.data(), upWeight, columns, weights,
                                             count, how);
                            sampleRowOfPairs(mixedFirst.data(), mixed.data(), nullptr, 0, columns, weights, count, how);
                            for (int x = 0; x < count; ++x) {
                                sampleRowOfPairs(each.data() + x, lower.data(), upper.data(), upWeight, columns + x,
                                                 weights + 2 * x, 1, how);
                            }
                            for (int x = 0; x < count; ++x) {
                                const auto at = static_cast<std::size_t>(x);
                                const std::string where =
                                    fmt::format("{}, up {}, {}{}, pixel {} of {} from {}", pairs.name, upWeight,
                                                put.name, forcedAlpha ? " on the screen" : "", x, count, start);
                                ASSERT_EQ(hex(atOnce[at]), hex(each[at])) << where;
                                ASSERT_EQ(hex(mixedFirst[at]), hex(each[at])) << where << ", rows mixed first";
                            }
                        }
                    }
                }
            }
        }
    }
}

TEST(Rasteriser, FindsWhereEightColumnsReadAsWhereEachColumnAloneReads) {
    struct Across {
        const char* name;
        float uLeft;
        float left;
        float uPerPixel;
    };
    // On a texture 97 texels across: drawn small, large, mirrored, past both edges, from an edge between pixels,
    // far beyond the texture, stepping a 512th of a texel a column, and where a weight rounds up to a whole texel.
    constexpr float SIZE = 97;
    constexpr std::array<Across, 8> CASES = {{
        {"a third the size", 0.02F, 10.3F, 3 / SIZE},
        {"four times the size", 0.5F, -2.75F, 0.25F / SIZE},
        {"mirrored", 0.9F, 4.5F, -1.7F / SIZE},
        {"past both edges", -0.3F, 0, 1.6F / 64},
        {"from between pixels", 0.1F, 7.49F, 1 / SIZE},
        {"far beyond", 3e5F, 1, 1e4F},
        {"by a 512th of a texel", 40.9F / SIZE, 0, 1 / (512 * SIZE)},
        {"rounding up to a whole texel", (10.5F + 255.4F / 256) / SIZE, 0, 1 / (65536 * SIZE)},
    }};
    for (const Across& across : CASES) {
        for (const int width : {1, 2, 97}) {
            const Sampler sampler{nullptr, width, 3, TextureWrap::Clamp, TextureFilter::Bilinear};
            // Rows of every length about the eight found at once, from columns on no boundary.
            for (const int count : {1, 7, 8, 9, 16, 23, 131}) {
                for (const int first : {-5, 0, 3, 1021}) {
                    const auto size = static_cast<std::size_t>(count);
                    std::vector<std::int32_t> columns(2 * size);
                    std::vector<std::uint16_t> weights(size);
                    reachesAcross(sampler, across.uLeft, across.left, across.uPerPixel, first, count, columns.data(),
                                  weights.data());
                    // And with room for the last few to be found with the columns past them.
                    const int room = roomForReaches(count);
                    std::vector<std::int32_t> roomyColumns(2 * static_cast<std::size_t>(room));
                    std::vector<std::uint16_t> roomyWeights(static_cast<std::size_t>(room));
                    reachesAcross(sampler, across.uLeft, across.left, across.uPerPixel, first, count,
                                  roomyColumns.data(), roomyWeights.data(), room);
                    for (int i = 0; i < count; ++i) {
                        std::array<std::int32_t, 2> alone{};
                        std::uint16_t weight = 0;
                        reachesAcross(sampler, across.uLeft, across.left, across.uPerPixel, first + i, 1, alone.data(),
                                      &weight);
                        const auto at = static_cast<std::size_t>(i);
                        const std::string where =
                            fmt::format("{}, {} across, column {} of {} from {}", across.name, width, i, count, first);
                        ASSERT_EQ(columns[2 * at], alone[0]) << where;
                        ASSERT_EQ(columns[2 * at + 1], alone[1]) << where;
                        ASSERT_EQ(weights[at], weight) << where;
                        ASSERT_EQ(roomyColumns[2 * at], alone[0]) << where << ", with room";
                        ASSERT_EQ(roomyColumns[2 * at + 1], alone[1]) << where << ", with room";
                        ASSERT_EQ(roomyWeights[at], weight) << where << ", with room";
                    }
                }
            }
        }
    }
}

/// How a row's columns read, found one column at a time: what a plan weighed eight at once must come to.
Rasteriser::ColumnPlan planColumnByColumn(const std::vector<std::int32_t>& columns,
                                          const std::vector<std::uint16_t>& weights, int width) {
    Rasteriser::ColumnPlan plan{.columns = columns.data(), .weights = weights.data(), .leftmost = width};
    for (std::size_t i = 0; i < weights.size(); ++i) {
        const int first = columns[2 * i];
        const int second = columns[2 * i + 1];
        const int weight = weights[i];
        plan.anyWeight |= weight != 0;
        plan.oneWeight &= weight == weights[0];
        plan.consecutive &= first == columns[0] + static_cast<int>(i) && (weight == 0 || second == first + 1);
        plan.leftmost = std::min({plan.leftmost, first, second});
        plan.rightmost = std::max({plan.rightmost, first, second});
        plan.ascending &= second >= first && (i == 0 || (first >= columns[2 * i - 2] && second >= columns[2 * i - 1]));
    }
    return plan;
}

/// A row's texel columns and weights, as an upright rectangle reads them.
struct Row {
    std::string name;
    std::vector<std::int32_t> columns;
    std::vector<std::uint16_t> weights;
    int width = 0;
};

/// Rows to plan and pair eight columns at once and one at a time.
std::vector<Row> rowsOfColumns() {
    std::vector<Row> rows;
    // Rows as upright rectangles read them, clamped or repeated, bilinear or nearest, drawn small, large, mirrored,
    // past the edges, of every length about the eight weighed at once.
    constexpr std::array<std::array<float, 3>, 5> ACROSS = {{{0.02F, 10.3F, 3.0F / 97},
                                                             {0.5F, -2.75F, 0.25F / 97},
                                                             {0.9F, 4.5F, -1.7F / 97},
                                                             {-0.3F, 0, 1.6F / 64},
                                                             {0.1F, 7.0F, 1.0F / 97}}};
    for (const auto& [uLeft, left, uPerPixel] : ACROSS) {
        for (const TextureWrap wrap : {TextureWrap::Clamp, TextureWrap::Repeat}) {
            for (const TextureFilter filter : {TextureFilter::Bilinear, TextureFilter::Point}) {
                for (const int count : {0, 1, 7, 8, 9, 16, 17, 23, 131}) {
                    const Sampler sampler{nullptr, 97, 3, wrap, filter};
                    Row row{fmt::format("{} from {} by {}, {} across, wrap {}, filter {}", uLeft, left, uPerPixel,
                                        count, static_cast<int>(wrap), static_cast<int>(filter)),
                            std::vector<std::int32_t>(2 * static_cast<std::size_t>(count)),
                            std::vector<std::uint16_t>(static_cast<std::size_t>(count)), 97};
                    reachesAcross(sampler, uLeft, left, uPerPixel, 3, count, row.columns.data(), row.weights.data());
                    rows.push_back(std::move(row));
                }
            }
        }
    }
    // Rows that break each finding at each lane of the first eight, and at the first and last of the second: the
    // lanes' findings are folded into one, which a fold that misses a lane gets wrong.
    for (const std::size_t at : std::to_array<std::size_t>({0, 1, 2, 3, 4, 5, 6, 7, 8, 15})) {
        const auto consecutiveRow = [] {
            Row row{"", std::vector<std::int32_t>(40), std::vector<std::uint16_t>(20, 96), 64};
            for (std::size_t i = 0; i < 20; ++i) {
                row.columns[2 * i] = static_cast<std::int32_t>(10 + i);
                row.columns[2 * i + 1] = static_cast<std::int32_t>(11 + i);
            }
            return row;
        };
        Row back = consecutiveRow();
        back.name = fmt::format("a column back at {}", at);
        back.columns[2 * at] -= 3;
        rows.push_back(back);
        Row swapped = consecutiveRow();
        swapped.name = fmt::format("a pair turned around at {}", at);
        std::swap(swapped.columns[2 * at], swapped.columns[2 * at + 1]);
        rows.push_back(swapped);
        Row weighed = consecutiveRow();
        weighed.name = fmt::format("another weight at {}", at);
        weighed.weights[at] = 0;
        rows.push_back(weighed);
        Row secondBack = consecutiveRow();
        secondBack.name = fmt::format("a second column a texel past the next one's at {}", at);
        secondBack.columns[2 * at + 1] += 2;
        rows.push_back(secondBack);
        Row far = consecutiveRow();
        far.name = fmt::format("a far column at {}", at);
        far.columns[2 * at + 1] = 63;
        rows.push_back(far);
        Row near = consecutiveRow();
        near.name = fmt::format("a near column at {}", at);
        near.columns[2 * at] = 0;
        rows.push_back(near);
        Row lone = consecutiveRow();
        lone.name = fmt::format("a lone weight at {}", at);
        std::ranges::fill(lone.weights, 0);
        lone.weights[at] = 96;
        rows.push_back(lone);
    }
    return rows;
}

TEST(Rasteriser, WeighsATintsChannelsAsTheMathsLibraryRoundsThemClamped) {
    // Every half on 0 to 255 and the floats either side of it, values past both ends, and those that are not numbers.
    std::vector<float> values = {-0.0F,
                                 -1e-30F,
                                 -0.5F,
                                 -300.0F,
                                 255.25F,
                                 300.0F,
                                 3e38F,
                                 -std::numeric_limits<float>::infinity(),
                                 std::numeric_limits<float>::infinity(),
                                 std::numeric_limits<float>::quiet_NaN(),
                                 -std::numeric_limits<float>::quiet_NaN()};
    for (int halves = 0; halves <= 2 * 255; ++halves) {
        const float value = 0.5F * static_cast<float>(halves);
        values.insert(values.end(), {value, std::nextafter(value, -1.0F), std::nextafter(value, 256.0F)});
    }
    for (std::uint32_t bits = 0; bits <= std::bit_cast<std::uint32_t>(255.0F); bits += 4099) {
        values.push_back(std::bit_cast<float>(bits));
    }
    for (const float value : values) {
        EXPECT_EQ(tintWeightOf(value), static_cast<std::uint16_t>(std::lround(std::clamp(value, 0.0F, 255.0F))))
            << fmt::format("{:a}", value);
    }
}

TEST(Rasteriser, RoundsCornersToTheBitAsTheMathsLibrary) {
    // Halves and their neighbours, zeros and values just off them, whole floats, the limit of the corners' clamp, the
    // limit of the rounding written out and past it, infinities; then floats of every size and sign.
    std::vector<float> values = {0.0F,
                                 -0.0F,
                                 0.5F,
                                 -0.5F,
                                 1.5F,
                                 -1.5F,
                                 2.5F,
                                 -2.5F,
                                 1e-30F,
                                 -1e-30F,
                                 0x1p23F,
                                 0x1p23F + 1,
                                 0x1p24F,
                                 -0x1p24F,
                                 0x1p28F,
                                 -0x1p28F,
                                 0x1p30F - 64,
                                 0x1p30F,
                                 -0x1p30F,
                                 0x1p31F,
                                 3e38F,
                                 -3e38F,
                                 std::numeric_limits<float>::infinity(),
                                 -std::numeric_limits<float>::infinity()};
    for (const float half : {0.5F, 1.5F, 2.5F, 1023.5F, 0x1p22F + 0.5F}) {
        for (const float sign : {1.0F, -1.0F}) {
            values.push_back(std::nextafter(sign * half, 0.0F));
            values.push_back(std::nextafter(sign * half, sign * 1e9F));
        }
    }
    for (std::uint32_t bits = 0; bits < 0x4F000000U; bits += 997) {
        values.push_back(std::bit_cast<float>(bits));
        values.push_back(-std::bit_cast<float>(bits));
    }
    for (const float value : values) {
        EXPECT_EQ(std::bit_cast<std::uint32_t>(roundedHalfAway(value)), std::bit_cast<std::uint32_t>(std::round(value)))
            << fmt::format("{:a}", value);
    }
    EXPECT_TRUE(std::isnan(roundedHalfAway(std::numeric_limits<float>::quiet_NaN())));
}

/// The rectangle that six corners make, found as plainly as it can be said: every corner on an edge of the box that
/// they span and of the first one's colour, each triangle three different corners of it, the two leaving out opposite
/// corners, and every two corners on one side reading one texture coordinate there, which is a number.
std::optional<Rasteriser::Upright> uprightPlainly(const std::array<Rasteriser::Placed, 6>& corners) {
    Rasteriser::Upright upright{corners[0].x, corners[0].x, corners[0].y, corners[0].y};
    for (const Rasteriser::Placed& corner : corners) {
        if (std::isnan(corner.x) || std::isnan(corner.y)) {
            return std::nullopt;
        }
        upright.left = std::min(upright.left, corner.x);
        upright.right = std::max(upright.right, corner.x);
        upright.bottom = std::min(upright.bottom, corner.y);
        upright.top = std::max(upright.top, corner.y);
    }
    if (!(upright.left < upright.right && upright.bottom < upright.top)) {
        return std::nullopt;
    }
    // Where each corner is: on the right or not, on the top or not.
    std::array<std::pair<bool, bool>, 6> at{};
    for (std::size_t i = 0; i < 6; ++i) {
        const Rasteriser::Placed& corner = corners[i];
        if ((corner.x != upright.left && corner.x != upright.right) ||
            (corner.y != upright.bottom && corner.y != upright.top) || corner.color != corners[0].color) {
            return std::nullopt;
        }
        at[i] = {corner.x == upright.right, corner.y == upright.top};
    }
    std::array<std::pair<bool, bool>, 2> leftOut{};
    for (std::size_t half = 0; half < 2; ++half) {
        const auto* first = &at[3 * half];
        if (first[0] == first[1] || first[0] == first[2] || first[1] == first[2]) {
            return std::nullopt;
        }
        for (const bool right : {false, true}) {
            for (const bool top : {false, true}) {
                if (std::find(first, first + 3, std::pair{right, top}) == first + 3) {
                    leftOut[half] = {right, top};
                }
            }
        }
    }
    if (leftOut[0].first == leftOut[1].first || leftOut[0].second == leftOut[1].second) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < 6; ++i) {
        for (std::size_t j = 0; j < 6; ++j) {
            if ((at[i].first == at[j].first && !(corners[i].u == corners[j].u)) ||
                (at[i].second == at[j].second && !(corners[i].v == corners[j].v))) {
                return std::nullopt;
            }
        }
        (at[i].first ? upright.uRight : upright.uLeft) = corners[i].u;
        (at[i].second ? upright.vTop : upright.vBottom) = corners[i].v;
    }
    upright.color = corners[0].color;
    return upright;
}

TEST(Rasteriser, FindsTheUprightRectangleOfSixCornersAsSaidPlainly) {
    // The six corners put on the four of a rectangle in every way: triangles that name a corner twice, that leave out
    // one corner alike or two side by side, and the rectangle made from its corners in every order. Each way with its
    // texture upright or mirrored, as it stands and with one corner spoilt at a time: a coordinate a little off, not a
    // number, or a zero of the other sign, which still agrees; a place off the edges or not a number; another colour.
    constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();
    using Spoil = void (*)(Rasteriser::Placed&);
    const std::vector<std::pair<const char*, Spoil>> spoils = {
        {"none", [](Rasteriser::Placed&) {}},
        {"u a little off", [](Rasteriser::Placed& corner) { corner.u = std::nextafter(corner.u, 2.0F); }},
        {"v a little off", [](Rasteriser::Placed& corner) { corner.v = std::nextafter(corner.v, -2.0F); }},
        {"u not a number", [](Rasteriser::Placed& corner) { corner.u = NOT_A_NUMBER; }},
        {"v not a number", [](Rasteriser::Placed& corner) { corner.v = NOT_A_NUMBER; }},
        {"u of the other sign", [](Rasteriser::Placed& corner) { corner.u = -corner.u; }},
        {"v of the other sign", [](Rasteriser::Placed& corner) { corner.v = -corner.v; }},
        {"x of the other sign", [](Rasteriser::Placed& corner) { corner.x = -corner.x; }},
        {"x off the edges", [](Rasteriser::Placed& corner) { corner.x = 1.5F; }},
        {"x not a number", [](Rasteriser::Placed& corner) { corner.x = NOT_A_NUMBER; }},
        {"y not a number", [](Rasteriser::Placed& corner) { corner.y = NOT_A_NUMBER; }},
        {"another colour", [](Rasteriser::Placed& corner) { corner.color[2] = 255; }},
        {"a colour not a number", [](Rasteriser::Placed& corner) { corner.color[0] = NOT_A_NUMBER; }},
    };
    // The rectangle's edges, left at zero, and its texture coordinates, upright and mirrored, with a zero on each axis.
    constexpr std::array<float, 4> EDGES = {0, 4, 2, 3};
    constexpr std::array<std::array<float, 4>, 2> TEXTURES = {{{0, 0.75F, 0, 1}, {0.75F, 0, 1, 0}}};
    const auto fieldsOf = [](const Rasteriser::Upright& upright) {
        return std::array<float, 12>{upright.left,     upright.right,    upright.bottom,   upright.top,
                                     upright.uLeft,    upright.uRight,   upright.vBottom,  upright.vTop,
                                     upright.color[0], upright.color[1], upright.color[2], upright.color[3]};
    };
    int uprightAsTheyStand = 0;
    for (const std::array<float, 4>& texture : TEXTURES) {
        for (int ways = 0; ways < 1 << 12; ++ways) {
            for (const auto& [name, spoil] : spoils) {
                for (std::size_t spoilt = 0; spoilt < 6; ++spoilt) {
                    std::array<Rasteriser::Placed, 6> corners{};
                    for (std::size_t i = 0; i < 6; ++i) {
                        const int corner = ways >> (2 * i) & 3;
                        const bool right = (corner & 1) != 0;
                        const bool top = (corner & 2) != 0;
                        corners[i] = {EDGES[right ? 1 : 0],
                                      EDGES[top ? 3 : 2],
                                      texture[right ? 1 : 0],
                                      texture[top ? 3 : 2],
                                      {10, 20, 30, 255}};
                    }
                    spoil(corners[spoilt]);
                    std::array<const Rasteriser::Placed*, 6> named{};
                    std::ranges::transform(corners, named.begin(), [](const auto& corner) { return &corner; });
                    const std::optional<Rasteriser::Upright> found = Rasteriser::uprightOf(named);
                    const std::optional<Rasteriser::Upright> plainly = uprightPlainly(corners);
                    ASSERT_EQ(found.has_value(), plainly.has_value())
                        << fmt::format("corners {:012b}, {} at {}", ways, name, spoilt);
                    if (found) {
                        ASSERT_EQ(fieldsOf(*found), fieldsOf(*plainly))
                            << fmt::format("corners {:012b}, {} at {}", ways, name, spoilt);
                        uprightAsTheyStand += name == spoils[0].first && spoilt == 0 ? 1 : 0;
                    }
                }
            }
        }
    }
    // A first triangle of any three corners in any order, a second of the three that leave out the opposite one.
    EXPECT_EQ(uprightAsTheyStand, 2 * 24 * 6);
}

TEST(Rasteriser, PlansARowsColumnsEightAtOnceAsOneAtATime) {
    for (const Row& row : rowsOfColumns()) {
        const int count = static_cast<int>(row.weights.size());
        const Rasteriser::ColumnPlan eights =
            Rasteriser::planOf(row.columns.data(), row.weights.data(), count, row.width);
        const Rasteriser::ColumnPlan alone = planColumnByColumn(row.columns, row.weights, row.width);
        EXPECT_EQ(eights.consecutive, alone.consecutive) << row.name;
        EXPECT_EQ(eights.anyWeight, alone.anyWeight) << row.name;
        EXPECT_EQ(eights.oneWeight, alone.oneWeight) << row.name;
        EXPECT_EQ(eights.ascending, alone.ascending) << row.name;
        EXPECT_EQ(eights.leftmost, alone.leftmost) << row.name;
        EXPECT_EQ(eights.rightmost, alone.rightmost) << row.name;
    }
}

TEST(Rasteriser, PairsARowsColumnsEightAtOnceAsOneAtATime) {
    for (Row row : rowsOfColumns()) {
        // Reads at the last column, alone and weighed, beside pairs of neighbours.
        for (std::size_t i = 0; i < row.weights.size(); i += 6) {
            row.columns[2 * i] = row.width - 1;
            row.columns[2 * i + 1] = row.width - 1;
        }
        const int count = static_cast<int>(row.weights.size());
        std::vector<std::int32_t> pairs;
        std::vector<std::uint16_t> weights;
        const bool paired =
            Rasteriser::pairColumns(row.columns.data(), row.weights.data(), count, row.width, pairs, weights);
        bool pairable = true;
        for (int i = 0; i < count && pairable; ++i) {
            const auto at = static_cast<std::size_t>(i);
            const int first = row.columns[2 * at];
            const int second = row.columns[2 * at + 1];
            const bool alone = second == first || row.weights[at] == 0;
            pairable = alone || second == first + 1;
            if (!pairable || !paired) {
                continue;
            }
            const bool atEnd = first + 1 >= row.width;
            EXPECT_EQ(pairs[at], alone && atEnd ? first - 1 : first) << row.name << ", column " << i;
            const int weight = !alone ? row.weights[at] : atEnd ? 256 : 0;
            // Once for each word of the pixel's channels split in halves.
            for (std::size_t word = 0; word < 2; ++word) {
                EXPECT_EQ(weights[2 * at + word], weight) << row.name << ", column " << i;
            }
        }
        EXPECT_EQ(paired, pairable) << row.name;
    }
}

TEST(Rasteriser, ReachesPlansAndPairsAClampedRowsColumnsInOnePassAsEachApart) {
    // Rectangles drawn at their size, a whole texel or a fraction off it, shrunk, enlarged, mirrored and past the
    // texture's edges, on textures of one texel, of two and wider, from any column: what the pass finds for each must
    // be what finding the reaches, the plan and the pairs one after another finds.
    std::mt19937 random(80);
    const auto among = [&](float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); };
    for (int draw = 0; draw < 3000; ++draw) {
        const int width = std::array{1, 2, 5, 97, 512}[static_cast<std::size_t>(draw % 5)];
        const auto size = static_cast<float>(width);
        const std::array<float, 6> steps = {1 / size,
                                            (1 + among(-1e-4F, 1e-4F)) / size,
                                            among(0.3F, 0.99F) / size,
                                            among(1.01F, 4) / size,
                                            -among(0.2F, 2) / size,
                                            among(-40, 40) / size};
        const float uPerPixel = steps[static_cast<std::size_t>(draw / 5 % 6)];
        const float uLeft = draw % 7 == 0 ? among(-1, 2) : std::round(among(0, size)) / size;
        const float left = std::round(among(-20, 20) * 8) / 8;
        const int count = draw % 3 == 0 ? 1 + draw % 17 : static_cast<int>(among(1, 300));
        const int first = static_cast<int>(among(-30, 30));
        const std::string where = fmt::format("draw {}: {} across, u {} from {} by {}, {} columns from {}", draw, width,
                                              uLeft, left, uPerPixel, count, first);
        const auto columnCount = static_cast<std::size_t>(count);
        std::vector<std::int32_t> columns(2 * columnCount);
        std::vector<std::uint16_t> weights(columnCount);
        const Sampler sampler{nullptr, width, 1, TextureWrap::Clamp, TextureFilter::Bilinear};
        reachesAcross(sampler, uLeft, left, uPerPixel, first, count, columns.data(), weights.data());
        const Rasteriser::ColumnPlan apart = planColumnByColumn(columns, weights, width);
        std::vector<std::int32_t> pairs;
        std::vector<std::uint16_t> pairWeights;
        const bool pairable = Rasteriser::pairColumns(columns.data(), weights.data(), count, width, pairs, pairWeights);

        const auto room = static_cast<std::size_t>(roomForReaches(count));
        std::vector<std::int32_t> onePassColumns(2 * room);
        std::vector<std::uint16_t> onePassWeights(room);
        std::vector<std::int32_t> onePassPairs(room);
        std::vector<std::uint16_t> onePassPairWeights(2 * room);
        bool paired = !pairable;
        const Rasteriser::ColumnPlan plan = Rasteriser::reachPlanAndPairs(
            width, uLeft, left, uPerPixel, first, count, onePassColumns.data(), onePassWeights.data(),
            onePassPairs.data(), onePassPairWeights.data(), paired);
        onePassColumns.resize(2 * columnCount);
        onePassWeights.resize(columnCount);
        ASSERT_EQ(onePassColumns, columns) << where;
        ASSERT_EQ(onePassWeights, weights) << where;
        EXPECT_EQ(plan.consecutive, apart.consecutive) << where;
        EXPECT_EQ(plan.anyWeight, apart.anyWeight) << where;
        EXPECT_EQ(plan.oneWeight, apart.oneWeight) << where;
        EXPECT_EQ(plan.ascending, apart.ascending) << where;
        EXPECT_EQ(plan.leftmost, apart.leftmost) << where;
        EXPECT_EQ(plan.rightmost, apart.rightmost) << where;
        ASSERT_EQ(paired, pairable) << where;
        if (paired) {
            onePassPairs.resize(columnCount);
            onePassPairWeights.resize(2 * columnCount);
            pairs.resize(columnCount);
            pairWeights.resize(2 * columnCount);
            EXPECT_EQ(onePassPairs, pairs) << where;
            EXPECT_EQ(onePassPairWeights, pairWeights) << where;
        }
    }
}

} // namespace
} // namespace duzeva::host
