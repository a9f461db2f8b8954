/*
 * Builds a coloured ring as a textured triangle mesh and turns it by rotating the skin, so a new
 * angle needs neither new vertices nor new pixels. The three band widths are stored first, then
 * painted into a small gradient image, which becomes the texture wrapped once around the mesh. The
 * element and its skin field share the same ring, so replacing, clearing and disposing all go
 * through one teardown that detaches the skin before freeing it.
 */
#include "game/view/specialride/GradientGUIElement.h"

#include "core/platform/IImage.h"
#include "core/platform/Image.h"
#include "core/util/ColorUtils.h"
#include "game/services/content/MVTextureManager.h"
#include "runtime/ClassBuilder.h"
#include "runtime/List.h"
#include "zentile2d/proto/GPrototypeFactory.h"
#include "zentile2d/textures/GTexture.h"
#include "zentile2d/ui/skin/GUIShapeSkin.h"

#include <cmath>
#include <numbers>

namespace duzeva::game {

namespace {

constexpr std::uint32_t GREEN_MIDDLE = 0xFF5AE500;
constexpr std::uint32_t GREEN_EDGE = 0xFFB4FF00;
constexpr std::uint32_t ORANGE_EDGE = 0xFFC76400;
constexpr std::uint32_t RED_START = 0xFFC75000;
constexpr std::uint32_t RED_EDGE = 0xFF9B1001;
constexpr double FULL_TURN_DEGREES = 360;

double radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

/// The point at `radius` straight down from the corner, turned by `angle` radians.
void addPoint(List<double>& points, double radius, double angle) {
    points.items().push_back(-radius * std::sin(angle));
    points.items().push_back(radius * std::cos(angle));
}

} // namespace

void GradientGUIElement::describe(ClassBuilder<GradientGUIElement>& c) {
    c.base<zentile::GUIElement>();
}

std::uint32_t GradientGUIElement::colorAt(double t, int green, int orange, int red) {
    // Each bound belongs to the band inside it.
    if (t <= 2.0 * green) {
        return core::ColorUtils::interpolation(GREEN_MIDDLE, GREEN_EDGE, t / (2.0 * green));
    }
    if (t <= 2.0 * (green + orange)) {
        return core::ColorUtils::interpolation(GREEN_EDGE, ORANGE_EDGE, (t - 2.0 * green) / (2.0 * orange));
    }
    if (t <= 2.0 * (green + orange + red)) {
        return core::ColorUtils::interpolation(RED_START, RED_EDGE, (t - 2.0 * (green + orange)) / (2.0 * red));
    }
    return RED_EDGE;
}

Ref<core::IImageData> GradientGUIElement::getImageData() const {
    const Ref<core::IImageData> image = core::Image::createEmptyImageData(TEXTURE_WIDTH, TEXTURE_HEIGHT);
    const double half = TEXTURE_WIDTH / 2.0;
    for (int y = 0; y < TEXTURE_HEIGHT; ++y) {
        for (int x = 0; x < TEXTURE_WIDTH; ++x) {
            // Column 64 gives 0, column 96 gives 180 and column 0 gives 360. The colour depends on
            // x alone, so both rows are alike.
            const double t = std::abs((x - half) / half * FULL_TURN_DEGREES);
            image->setPixel(x, y, colorAt(t, _greenAreaAngle, _orangeAreaAngle, _redAreaAngle));
        }
    }
    image->apply(false);
    return image;
}

// The widths must be set before the skin is generated, since painting the texture reads them.
void GradientGUIElement::init(int green, int orange, int red) {
    _greenAreaAngle = green;
    _orangeAreaAngle = orange;
    _redAreaAngle = red;
    _rotation = 0;
    setSkin(generateShapeSkin());
}

void GradientGUIElement::setRotation(double degrees) {
    _rotation = degrees;
    // Without a ring the angle is only remembered, and the next init resets it to 0.
    if (!_shapeSkin) {
        return;
    }
    _shapeSkin->rotation = radians(degrees + SKIN_ROTATION_OFFSET);
    setSkin(_shapeSkin);
}

Ref<zentile::GUIShapeSkin> GradientGUIElement::generateShapeSkin() {
    disposeShapeSkin();
    const auto vertices = make<List<double>>();
    const auto uvs = make<List<double>>();
    for (int i = 0; i < SEGMENTS; ++i) {
        // Negative angles run from straight down through the right, so i = 25, where u is 0.5,
        // lands straight up. The ends of the texture meet at the bottom, opposite the green.
        const double a = -2 * std::numbers::pi * i / SEGMENTS;
        const double b = -2 * std::numbers::pi * (i + 1) / SEGMENTS;
        const double u0 = static_cast<double>(i) / SEGMENTS;
        const double u1 = static_cast<double>(i + 1) / SEGMENTS;
        const struct {
            double radius, angle, u, v;
        } corners[] = {{OUTER_RADIUS, a, u0, 0}, {OUTER_RADIUS, b, u1, 0}, {INNER_RADIUS, a, u0, 1},
                       {INNER_RADIUS, a, u0, 1}, {OUTER_RADIUS, b, u1, 0}, {INNER_RADIUS, b, u1, 1}};
        // Two triangles per segment make 300 points in all, each with one uv pair in the same
        // order.
        for (const auto& corner : corners) {
            addPoint(*vertices, corner.radius, corner.angle);
            uvs->items().push_back(corner.u);
            uvs->items().push_back(corner.v);
        }
    }
    const Ref<zentile::GTexture> texture = MVTextureManager::createTexture(STR_BRAKE_TEXTURE_ID, getImageData());
    _shapeSkin = make<zentile::GUIShapeSkin>(STR_BRAKE_SKIN_ID, texture, vertices, uvs);
    _shapeSkin->rotation = radians(_rotation + SKIN_ROTATION_OFFSET);
    return _shapeSkin;
}

void GradientGUIElement::disposeShapeSkin() {
    // Emptying the field first makes a repeated call return early, as when dispose follows clear.
    const Ref<zentile::GUIShapeSkin> ring = std::exchange(_shapeSkin, nullptr);
    if (!ring) {
        return;
    }
    setSkin(nullptr);
    if (ring->texture) {
        ring->texture->dispose(true);
    }
    ring->dispose();
}

void GradientGUIElement::clear() {
    disposeShapeSkin();
}

void GradientGUIElement::dispose() {
    // The ring goes first because its teardown still calls setSkin on this element.
    disposeShapeSkin();
    GUIElement::dispose();
}

Ref<zentile::GPrototype> GradientGUIElement::getPrototype(zentile::GPrototype* prototype) {
    return GUIElement::getPrototype(zentile::GPrototypeFactory::z2d_getPrototype(prototype, this, PROTOTYPE_NAME));
}

void GradientGUIElement::bindPrototype(zentile::GPrototype* prototype) {
    GUIElement::bindPrototype(prototype);
    zentile::GPrototypeFactory::z2d_bindPrototype(this, prototype, PROTOTYPE_NAME);
}

} // namespace duzeva::game
