#include "host/processor/Rasteriser.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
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
};

constexpr Look LOOKS[] = {
    {"over"},
    {"premultiplied", Shader::Unlit, BlendFactor::One},
    {"copied", Shader::Unlit, BlendFactor::One, BlendFactor::Zero},
    {"unblended", Shader::Unlit, BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha, true},
    {"multiplied", Shader::Unlit, BlendFactor::DstColor, BlendFactor::Zero},
    {"through a matrix", Shader::ColorMatrix},
};

/// Draws the mesh into a canvas over a varied ground, with triangles put in as they are sampled or not.
std::vector<std::uint32_t> drawn(DrawState state, const Mesh& mesh, bool inOnePass) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(WIDTH) * HEIGHT);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = static_cast<std::uint32_t>(i * 2654435761U) | 0xFF000000U;
    }
    state.canvas.bottomRow = pixels.data();
    state.trianglesInOnePass = inOnePass;
    Rasteriser().draw(state, mesh.corners, mesh.indices);
    return pixels;
}

TEST(Rasteriser, PutsATrianglesPixelsInAsItSamplesThemAsItDoesARowSampledWhole) {
    const std::vector<std::uint32_t> texels = texelsOf(7, 5);
    const std::vector<std::uint32_t> column = texelsOf(1, 6);
    const std::vector<Mesh> meshes = {Mesh(Mesh::Tint::None), Mesh(Mesh::Tint::One), Mesh(Mesh::Tint::PerCorner)};
    const std::array<float, 20> matrix = {0.3f, 0.6f, 0.1f, 0, 0.1f, 0.2f, 0.9f, 0.1f, 0,    0,
                                          0.3f, 0.6f, 0.1f, 0, 0,    0,    0,    0,    0.8f, 0.1f};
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
                                state.colorMatrix = matrix;
                                state.sourceBlend = look.source;
                                state.destinationBlend = look.destination;
                                state.unblended = look.unblended;
                                const std::vector<std::uint32_t> whole = drawn(state, meshes[mesh], false);
                                const std::vector<std::uint32_t> inOnePass = drawn(state, meshes[mesh], true);
                                const auto differs = std::mismatch(whole.begin(), whole.end(), inOnePass.begin());
                                ASSERT_TRUE(differs.first == whole.end()) << fmt::format(
                                    "at ({}, {}) from the bottom: {:08x} against {:08x}",
                                    (differs.first - whole.begin()) % WIDTH, (differs.first - whole.begin()) / WIDTH,
                                    *differs.first, *differs.second);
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

} // namespace
} // namespace duzeva::host
