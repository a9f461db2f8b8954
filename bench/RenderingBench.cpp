/*
 * Times 10,000 small textured quads drawn in two ways: straight on the graphics device from
 * vertices prepared once, and one by one through the zentile context. Both ways build a `Stage`
 * for the context and texture and take the quads' places from `positionOf`, so the times differ by
 * the path and not by the picture. Both wait for the device at the end of a frame, and the second
 * also counts allocations after a warm-up frame.
 */
#include "Allocations.h"
#include "host/testing/OffscreenGraphics.h"
#include "zentile2d/context/GContextConfig.h"
#include "zentile2d/context/IGContext.h"
#include "zentile2d/project/GProject.h"
#include "zentile2d/textures/GTextureManager.h"

#include "host/desktop/GlFunctions.h"

namespace duzeva::bench {
namespace {

using namespace zentile;

constexpr int QUADS = 10'000;
constexpr int QUAD_SIDE = 4;
constexpr int WIDTH = 1280;
constexpr int HEIGHT = 720;

/// A context on the real renderer, and a small texture to draw with.
struct Stage {
    Stage() {
        context->init();
        GTextureManager::init(context);
        const host::Image image(QUAD_SIDE, QUAD_SIDE, {200, 160, 60, 255});
        texture = GTextureManager::createTexture("quad", host::graphics().createTexture(image));
    }

    ~Stage() {
        texture->dispose();
        context->dispose();
    }

    host::OffscreenGraphics renderer{WIDTH, HEIGHT};
    Ref<GProject> project = make<GProject>();
    // Built from `project`, so it must stay declared below it: members are initialised in the
    // order of their declaration.
    Ref<IGContext> context = make<GContextConfig>(project, GRectangle{0, 0, WIDTH, HEIGHT})->createContext();
    Ref<GTexture> texture;
};

host::Vector2 positionOf(int quad) {
    return {static_cast<float>(quad * 37 % WIDTH), static_cast<float>(quad * 91 % HEIGHT)};
}

/// The yardstick for `drawQuadsThroughTheContext`, which may cost up to 1.25 times as much.
void drawQuadsOnTheDevice(benchmark::State& state) {
    const Stage stage;
    std::vector<host::Vertex> vertices;
    std::vector<std::uint32_t> indices;
    for (int quad = 0; quad < QUADS; ++quad) {
        const auto first = static_cast<std::uint32_t>(vertices.size());
        // Two triangles that share a diagonal: the second quad starts at vertex 4 and adds 4, 5, 6
        // and 4, 6, 7.
        indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
        const host::Vector2 centre = positionOf(quad);
        // Goes round the corners from the top left, with v running against y. Quad 1 has its
        // centre at (37, 91) and gets (35, 89), (35, 93), (39, 93) and (39, 89).
        for (const auto [u, v] : {host::Vector2{0, 1}, {0, 0}, {1, 0}, {1, 1}}) {
            vertices.push_back(
                {centre.x + (u - 0.5F) * QUAD_SIDE, centre.y + (0.5F - v) * QUAD_SIDE, u, v, {1, 1, 1, 1}});
        }
    }
    const host::Material material{.texture = stage.texture->z2d_nativeTexture};
    host::GraphicsDevice& device = host::graphics();
    device.setViewport({0, 0, WIDTH, HEIGHT});
    device.setProjection(host::topLeftProjection(WIDTH, HEIGHT));
    for (auto _ : state) {
        device.clear({});
        device.draw(material, vertices, indices);
        // Waits for the device, so that the time covers the drawing and not just the handing over
        // of commands.
        host::gl().finish();
    }
}
BENCHMARK(drawQuadsOnTheDevice)->UseRealTime();

void drawQuadsThroughTheContext(benchmark::State& state) {
    const Stage stage;
    const auto drawFrame = [&] {
        stage.context->begin();
        for (int quad = 0; quad < QUADS; ++quad) {
            const host::Vector2 centre = positionOf(quad);
            stage.context->draw(stage.texture, GBlendMode::NORMAL, centre.x, centre.y);
        }
        stage.context->end();
        host::gl().finish();
    };
    // The driver allocates while it compiles its shaders, in the first frame.
    drawFrame();
    const AllocationCounter allocations(state);
    for (auto _ : state) {
        drawFrame();
    }
}
BENCHMARK(drawQuadsThroughTheContext)->UseRealTime();

} // namespace
} // namespace duzeva::bench
