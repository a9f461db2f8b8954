/*
 * Draws a texture over a rectangle of `width` by `height` and tests the pointer against the same
 * layout. `slices` turns the four slice edges into three columns and three rows; `render` draws
 * their crossings if there are any, and otherwise tiles or stretches. `hitTest` checks the
 * rectangle first and, if pixels count, `isOpaqueUnder` maps the point back to the texture through
 * the same choice of layout. A change to one of the layouts therefore has to be made on both the
 * drawing and the testing side.
 */
#include "zentile2d/components/renderable/GSliceSprite.h"

#include "runtime/Number.h"
#include "zentile2d/Zentile2D.h"
#include "zentile2d/components/renderable/PixelTest.h"
#include "zentile2d/context/IGContext.h"
#include "zentile2d/input/GMouseInput.h"
#include "zentile2d/node/GNode.h"
#include "zentile2d/proto/GPrototypeFactory.h"
#include "zentile2d/textures/GTexture.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace duzeva::zentile {
namespace {

/// The middle piece along one axis, in texture pixels.
struct Cut {
    // The middle runs from `start` up to, but not including, `end`.
    int start;
    int end;

    bool isEmpty() const { return start == end; }
};

/// A column or a row of the nine pieces.
struct Band {
    int sourceStart;
    int sourceSize;
    /// From the rectangle's corner, in world units.
    double offset;
    // Multiplies the texture's own scale factor. It is 1 for the outer bands, which is what keeps
    // the corners at their size.
    double scale;
};

using Bands = std::array<Band, 3>;

// Resolves the two edges against a texture size. For 64 pixels, edges 10 and -10 give 10 to 54,
// and 10 and 80 give 10 to 64. Edges 10 and 5 give 10 to 10, which is empty, as are the default
// zeros.
Cut cutOf(int sliceStart, int sliceEnd, int pixels) {
    const int start = std::min(std::max(sliceStart, 0), pixels);
    if (sliceEnd > pixels) {
        return {start, pixels};
    }
    if (sliceEnd >= sliceStart) {
        return {start, sliceEnd};
    }
    return {start, sliceEnd >= 0 ? sliceStart : pixels + sliceEnd};
}

/// An axis that is not cut is all middle.
Bands bandsOf(const Cut& cut, int pixels, double scaleFactor, double length) {
    const int start = cut.isEmpty() ? 0 : cut.start;
    const int middle = cut.isEmpty() ? pixels : cut.end - cut.start;
    const int end = start + middle;
    // Solves for the stretch at which the outer bands at scale 1 and the middle fill the length
    // exactly. With 64 pixels cut from 10 to 54, a scale factor of 1 and a length of 108, it is
    // (108 - 64) / 44 + 1 = 2: the bands take 10 + 88 + 10 and start at 0, 10 and 98.
    const double stretch = (length - scaleFactor * pixels) / (scaleFactor * middle) + 1;
    return {{{0, start, 0, 1},
             {start, middle, start * scaleFactor, stretch},
             {end, pixels - end, (start + middle * stretch) * scaleFactor, 1}}};
}

/// The texture pixel that shows at a distance from the rectangle's corner.
double pixelAt(const Bands& bands, double distance, double scaleFactor) {
    // Searched from the far end, because an empty first band shares its offset with the middle
    // one, which must win. In the example above, distance 54 lies in the middle band and gives 10
    // + 44 / 2 = 32, the texture's centre.
    const Band& band = distance >= bands[2].offset ? bands[2] : distance >= bands[1].offset ? bands[1] : bands[0];
    return band.sourceStart + (distance - band.offset) / (band.scale * scaleFactor);
}

/// The picture's top left corner in its host texture, in pixels.
GPoint sourceOrigin(const GTexture& texture) {
    // The texture coordinates are fractions of the host: 0.25 of a host 1024 wide is pixel 256.
    return {texture.z2d_u * texture.z2d_gpuWidth, texture.z2d_v * texture.z2d_gpuHeight};
}

} // namespace

struct GSliceSprite::Slices {
    Bands columns;
    Bands rows;
};

void GSliceSprite::describe(ClassBuilder<GSliceSprite>& c) {
    c.base<GComponent>()
        .path("com.zentile2d.components.renderable.GSliceSprite")
        .property("tiled", &GSliceSprite::tiled)
        .property("sliceBottom", &GSliceSprite::sliceBottom)
        .property("sliceRight", &GSliceSprite::sliceRight)
        .property("sliceLeft", &GSliceSprite::sliceLeft)
        .property("sliceTop", &GSliceSprite::sliceTop);
}

// Needs a texture; `render` and `hitTest` check for one first. If just one axis is cut, the other
// becomes a single stretched band.
std::optional<GSliceSprite::Slices> GSliceSprite::slices() const {
    const Cut across = cutOf(sliceLeft, sliceRight, texture->z2d_nativeWidth);
    const Cut down = cutOf(sliceTop, sliceBottom, texture->z2d_nativeHeight);
    if (across.isEmpty() && down.isEmpty()) {
        return std::nullopt;
    }
    return Slices{bandsOf(across, texture->z2d_nativeWidth, texture->z2d_scaleFactor, width),
                  bandsOf(down, texture->z2d_nativeHeight, texture->z2d_scaleFactor, height)};
}

void GSliceSprite::render(GCamera*, bool) {
    // The drawing methods divide by the texture's size, so an empty one must stop here.
    if (!texture || texture->width() == 0 || texture->height() == 0) {
        return;
    }
    // Slices take precedence over `tiled`.
    if (const auto cut = slices()) {
        drawSliced(*cut);
    } else if (tiled) {
        drawTiled();
    } else {
        drawStretched();
    }
}

void GSliceSprite::drawStretched() const {
    const GNode& at = *node();
    const double scaleX = width / texture->width();
    const double scaleY = height / texture->height();
    // The offset puts the left edge at the node. A width of 128 over a texture 64 wide with no
    // pivot gives scale 2 and an offset of 64, half the width.
    const double x = at.z2d_worldX + scaleX * (texture->width() / 2 + texture->pivotX());
    const double y = at.z2d_worldY + scaleY * (texture->height() / 2 + texture->pivotY());
    GNode::core()->getContext()->draw(texture, GBlendMode::NORMAL, x, y, scaleX, scaleY, at.z2d_worldRotation,
                                      at.z2d_worldRed, at.z2d_worldGreen, at.z2d_worldBlue, at.z2d_worldAlpha);
}

void GSliceSprite::drawTiled() const {
    IGContext& context = *GNode::core()->getContext();
    const GNode& at = *node();
    const GPoint source = sourceOrigin(*texture);
    const double columns = width / texture->width();
    const double rows = height / texture->height();
    const double scale = texture->z2d_scaleFactor;
    for (int column = 0; column < ceilToInt(columns); ++column) {
        // The last tile is cut off, not squeezed. A width of 110 over tiles of 32 gives 3.4375
        // columns, so four are drawn, and the last shows 0.4375 * 32 = 14 pixels.
        const double tileWidth = std::min(columns - column, 1.0) * texture->z2d_nativeWidth;
        // Tiles are placed by their centre. At scale factor 1 the cut tile of the example is
        // centred at 96 + 7 = 103.
        const double x = at.z2d_worldX + column * texture->width() + tileWidth * scale / 2;
        for (int row = 0; row < ceilToInt(rows); ++row) {
            const double tileHeight = std::min(rows - row, 1.0) * texture->z2d_nativeHeight;
            const double y = at.z2d_worldY + row * texture->height() + tileHeight * scale / 2;
            context.drawSource(texture, GBlendMode::NORMAL, source.x, source.y, tileWidth, tileHeight, 0, 0, x, y,
                               scale, scale, at.z2d_worldRotation, at.z2d_worldRed, at.z2d_worldGreen, at.z2d_worldBlue,
                               at.z2d_worldAlpha);
        }
    }
}

void GSliceSprite::drawSliced(const Slices& cut) const {
    IGContext& context = *GNode::core()->getContext();
    const GNode& at = *node();
    const GPoint source = sourceOrigin(*texture);
    const double scale = texture->z2d_scaleFactor;
    for (const Band& row : cut.rows) {
        for (const Band& column : cut.columns) {
            // An axis without a cut has empty outer bands, and so does a cut that touches the
            // texture's edge.
            if (column.sourceSize == 0 || row.sourceSize == 0) {
                continue;
            }
            // The pivot of minus half the size makes the position the piece's top left corner, so
            // a stretched piece grows away from its offset. The rotation is passed as 0: sliced
            // pieces stay upright however the node is turned.
            context.drawSource(texture, GBlendMode::NORMAL, source.x + column.sourceStart, source.y + row.sourceStart,
                               column.sourceSize, row.sourceSize, -column.sourceSize / 2.0, -row.sourceSize / 2.0,
                               at.z2d_worldX + column.offset, at.z2d_worldY + row.offset, column.scale * scale,
                               row.scale * scale, 0, at.z2d_worldRed, at.z2d_worldGreen, at.z2d_worldBlue,
                               at.z2d_worldAlpha);
        }
    }
}

// Without a texture this is a default rectangle, not an absent one.
std::optional<GRectangle> GSliceSprite::getBounds() {
    return texture ? GRectangle{0, 0, width, height} : GRectangle();
}

bool GSliceSprite::hitTest(double x, double y) {
    if (!texture) {
        return false;
    }
    // The node has divided its scale out of the point, but the sprite is drawn without it.
    x *= node()->z2d_worldScaleX;
    y *= node()->z2d_worldScaleY;
    // The edges count as inside. A zero width or height makes the fraction infinite or NaN, which
    // fails the test below.
    const double u = x / width;
    const double v = y / height;
    const bool isInside = u >= 0 && u <= 1 && v >= 0 && v <= 1;
    return isInside && (!mousePixelEnabled || isOpaqueUnder(x, y));
}

// Takes a point in world units from the corner, as scaled by `hitTest`, and finds the fraction of
// the texture that shows there. The branches must keep the order of those in `render`.
bool GSliceSprite::isOpaqueUnder(double x, double y) const {
    GPoint fraction{x / width, y / height};
    if (const auto cut = slices()) {
        fraction = {pixelAt(cut->columns, x, texture->z2d_scaleFactor) / texture->z2d_nativeWidth,
                    pixelAt(cut->rows, y, texture->z2d_scaleFactor) / texture->z2d_nativeHeight};
    } else if (tiled) {
        // Only the part within a tile matters: 70 over tiles of 32 is 2.1875, so the point is
        // 0.1875 into the third tile, at pixel 6.
        fraction = {std::fmod(x / texture->width(), 1), std::fmod(y / texture->height(), 1)};
    }
    return isOpaqueAt(*texture, fraction.x, fraction.y, mousePixelTreshold);
}

void GSliceSprite::captureMouseInput(GMouseInput* input) {
    // A capture is never taken back, and the hit test is skipped once something has the input.
    input->captured = input->captured || hitTest(input->localX, input->localY);
}

Ref<GPrototype> GSliceSprite::getPrototype(GPrototype* prototype) {
    return GComponent::getPrototype(GPrototypeFactory::z2d_getPrototype(prototype, this, "GSliceSprite"));
}

void GSliceSprite::bindPrototype(GPrototype* prototype) {
    GComponent::bindPrototype(prototype);
    GPrototypeFactory::z2d_bindPrototype(this, prototype, "GSliceSprite");
}

} // namespace duzeva::zentile
