#include "host/ScreenDamage.h"

#include "host/testing/RecordingGraphics.h"

#include <gmock/gmock.h>

namespace duzeva::host {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int SIDE = 128;
constexpr PixelBox WHOLE{0, 0, SIDE, SIDE};
constexpr std::array<std::uint32_t, 6> QUAD_INDICES = {0, 1, 2, 1, 2, 3};

/// A square's corners, from the screen's top left.
std::array<Vertex, 4> square(float x, float y, float side, Color tint = {1, 1, 1, 1}) {
    return {
        {{x, y, 0, 1, tint}, {x + side, y, 1, 1, tint}, {x, y + side, 0, 0, tint}, {x + side, y + side, 1, 0, tint}}};
}

/// The box that a rectangle's pixels lie in, one pixel wider on each side, from the screen's bottom left.
PixelBox around(int x, int y, int width, int height) {
    return {x - 1, SIDE - y - height - 1, x + width + 1, SIDE - y + 1};
}

struct Scene {
    struct Square {
        float x = 0;
        float y = 0;
        float side = 10;
        Color tint{1, 1, 1, 1};
    };
    std::vector<Square> squares;
    Material material;
};

class Damage : public testing::Test {
protected:
    std::vector<PixelBox> frame(const Scene& scene) {
        damage.beginFrame(SIDE, SIDE);
        damage.recordClear({});
        std::vector<Vertex> vertices;
        std::vector<std::uint32_t> indices;
        for (const Scene::Square& each : scene.squares) {
            for (const std::uint32_t index : QUAD_INDICES) {
                indices.push_back(static_cast<std::uint32_t>(vertices.size()) + index);
            }
            std::ranges::copy(square(each.x, each.y, each.side, each.tint), std::back_inserter(vertices));
        }
        damage.recordDraw(scene.material, topLeftProjection(SIDE, SIDE), WHOLE, vertices, indices);
        const auto boxes = damage.finishFrame();
        return {boxes.begin(), boxes.end()};
    }

    ScreenDamage damage;
};

TEST_F(Damage, TheFirstFrameIsWholeAndTheSameFrameAgainIsNothing) {
    const Scene scene{.squares = {{.x = 10, .y = 10}}};
    EXPECT_THAT(frame(scene), ElementsAre(WHOLE));
    EXPECT_THAT(frame(scene), IsEmpty());
    damage.forgetPicture();
    EXPECT_THAT(frame(scene), ElementsAre(WHOLE));
    damage.beginFrame(SIDE + 1, SIDE);
    EXPECT_THAT(frame(scene), ElementsAre(WHOLE));
}

TEST_F(Damage, CoversWhereAChangedSquareWasAndIs) {
    const Scene before{.squares = {{.x = 10, .y = 10}, {.x = 60, .y = 60}}};
    const struct {
        const char* what;
        Scene after;
        std::vector<PixelBox> changed;
    } cases[] = {
        {"moved", {.squares = {{.x = 10, .y = 10}, {.x = 62, .y = 60}}}, {around(60, 60, 12, 10)}},
        {"recoloured",
         {.squares = {{.x = 10, .y = 10, .tint = {1, 0, 0, 1}}, {.x = 60, .y = 60}}},
         {around(10, 10, 10, 10)}},
        {"added", {.squares = {{.x = 10, .y = 10}, {.x = 60, .y = 60}, {.x = 30, .y = 70}}}, {around(30, 70, 10, 10)}},
        {"removed", {.squares = {{.x = 10, .y = 10}}}, {around(60, 60, 10, 10)}},
    };
    for (const auto& [what, after, changed] : cases) {
        SCOPED_TRACE(what);
        frame(before);
        EXPECT_EQ(frame(after), changed);
    }
}

TEST_F(Damage, ADrawWithAnotherMaterialOrNewPixelsDiffersWhole) {
    RecordingGraphics device;
    const Ref<Texture> texture = device.createTexture(Image(2, 2));
    const Scene scene{.squares = {{.x = 10, .y = 10}, {.x = 60, .y = 60}}, .material = {.texture = texture}};
    const PixelBox both = around(10, 10, 60, 60);
    frame(scene);

    texture->setPixels(Image(2, 2, {255, 0, 0, 255}));
    EXPECT_THAT(frame(scene), ElementsAre(both));
    Scene other = scene;
    other.material.destinationBlend = BlendFactor::One;
    EXPECT_THAT(frame(other), ElementsAre(both));
    texture->setFilter(TextureFilter::Point);
    EXPECT_THAT(frame(other), ElementsAre(both));
    EXPECT_THAT(frame(other), IsEmpty());
}

TEST_F(Damage, ManyScatteredChangesComeOutAsFewBoxesThatCoverThemAndDoNotOverlap) {
    Scene before;
    Scene after;
    for (int i = 0; i < 30; ++i) {
        const auto x = static_cast<float>(i * 37 % 90);
        const auto y = static_cast<float>(i * 53 % 90);
        before.squares.push_back({.x = x, .y = y, .side = 3});
        after.squares.push_back({.x = x + 1, .y = y, .side = 3});
    }
    frame(before);
    const std::vector<PixelBox> boxes = frame(after);

    EXPECT_LE(boxes.size(), ScreenDamage::MOST_BOXES);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            EXPECT_FALSE(boxes[i].intersects(boxes[j]));
        }
    }
    for (const Scene::Square& moved : after.squares) {
        const PixelBox need = around(static_cast<int>(moved.x) - 1, static_cast<int>(moved.y), 4, 3);
        const auto holds = [&](const PixelBox& box) { return box.intersected(need) == need.intersected(WHOLE); };
        EXPECT_TRUE(std::ranges::any_of(boxes, holds)) << moved.x << ", " << moved.y;
    }
}

} // namespace
} // namespace duzeva::host
