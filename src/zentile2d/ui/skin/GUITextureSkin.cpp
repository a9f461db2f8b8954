/*
 * Draws a texture into an element's bounds and keeps the clones of an origin skin in step with its
 * texture. render snaps the bounds, asks the base class, multiplies the colours and hands them to
 * a Painter made for that one call. The Painter turns the slice fields into cuts and from them
 * picks slices, one stretched drawing, a repeated one or single tiles. Setters that change the
 * minimum size call sizeChanged, and an origin passes its texture on to clones without an
 * override.
 */
#include "zentile2d/ui/skin/GUITextureSkin.h"

#include "runtime/Number.h"
#include "zentile2d/Zentile2D.h"
#include "zentile2d/context/IGContext.h"
#include "zentile2d/context/filters/GFilter.h"
#include "zentile2d/proto/GPrototypeFactory.h"
#include "zentile2d/textures/GTextureManager.h"
#include "zentile2d/ui/element/GUIElement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <typeinfo>

namespace duzeva::zentile {

namespace {

/// The two cuts across one axis of a texture, in pixels.
struct Cuts {
    // With a size of 100, cuts of 10 and -10 give start 10, end 90 and middle 80; cuts of 10 and
    // 120 give end 100 and middle 90.
    Cuts(int first, int second, int size) : start(std::clamp(first, 0, size)), size(size) {
        if (second > size) {
            end = size;
        } else if (second >= first) {
            end = second;
        } else {
            // A negative cut counts back from the far edge. One of zero or more that lies before
            // the first leaves an empty middle, so 10 and 0 mean no slicing along this axis.
            end = second < 0 ? size + second : first;
        }
        middle = end - start;
    }

    // Turns the whole axis into the middle strip. The outer two get size 0, and paintSlices skips
    // them.
    void stretchWhole() {
        start = 0;
        middle = end = size;
    }

    double start;
    double size;
    double end = 0;
    double middle = 0;
};

/// A column or a row of slices or tiles: a stretch of the texture, and where and how large it is drawn.
struct Strip {
    // Source and size are in texture pixels. The position is an offset from the area's corner for
    // slices, but a finished centre coordinate for tiles.
    double source;
    double size;
    double position;
    double scale;
};

// The outer strips keep the skin's scale and the middle takes what is left. For a size of 100 cut
// at 10 and 90, factor and scale 1 and a length of 200, the middle scale is 1 + (200 - 100) / 80 =
// 2.25, so the strips are 10, 180 and 10 long. The middle is a divisor and must not be 0, which
// paint sees to.
std::array<Strip, 3> slices(const Cuts& cuts, double length, double scale, double factor) {
    const double middleScale = scale + (length - factor * cuts.size * scale) / (factor * cuts.middle);
    return {{
        {0, cuts.start, 0, scale},
        {cuts.start, cuts.middle, factor * cuts.start * scale, middleScale},
        {cuts.end, cuts.size - cuts.end, factor * (cuts.start * scale + cuts.middle * middleScale), scale},
    }};
}

/// The tiles along one axis, placed by their centres.
struct Tiling {
    // A fit of 2.5 at scale 1 needs 3 tiles. A scale of 0 makes the quotient infinite or NaN, and
    // then there are no tiles.
    int count() const { return isStretched ? 1 : std::isfinite(fit / scale) ? ceilToInt(fit / scale) : 0; }

    Strip tile(int index) const {
        const double origin = start + (factor - 1) * size / 2;
        if (isStretched) {
            return {0, size, origin + fit * size / 2, fit};
        }
        // The last tile shows only the part that still fits: with fit 2.5 and scale 1, tile 2
        // shows half. For size 50, factor 1 and start 0 it is 25 long and centred at 112.5.
        const double shown = std::min(1.0, fit / scale - index);
        return {0, shown * size, origin + index * scale * factor * size + shown * scale * size / 2, scale};
    }

    double start;
    double size;
    /// How often the unscaled texture fits.
    double fit;
    double scale;
    double factor;
    bool isStretched;
};

/// One drawing of a texture skin.
struct Painter {
    // Slices win over tiling, and tiling over the single stretched drawing.
    void paint() const {
        Cuts columns(skin.sliceLeft, skin.sliceRight, texture.z2d_nativeWidth);
        Cuts rows(skin.sliceTop, skin.sliceBottom, texture.z2d_nativeHeight);
        // Cuts along one axis are enough to slice: the other axis becomes one strip, which gives
        // up to three patches instead of nine.
        if (columns.middle == 0 && rows.middle != 0) {
            columns.stretchWhole();
        } else if (rows.middle == 0 && columns.middle != 0) {
            rows.stretchWhole();
        }

        if (columns.middle != 0 && rows.middle != 0) {
            paintSlices(columns, rows);
        } else if (!skin.tiled) {
            // The render scales count in this way of drawing only.
            paintWhole(skin.renderScaleX, skin.renderScaleY);
        } else if (texture.z2d_repeatable) {
            paintRepeated();
        } else {
            paintTiles();
        }
    }

    // Serves both as the scale that stretches the texture over the area and as the number of times
    // it fits.
    double fitX() const { return area.width / texture.width(); }
    double fitY() const { return area.height / texture.height(); }

    void paintWhole(double extraScaleX, double extraScaleY) const {
        // For an area at 10 that is 200 wide, a texture 100 wide and a pivotX of 50, x is 10 + 2 *
        // (50 + 50) = 210, or 110, the area's centre, with usePivot.
        const double x = area.x + fitX() * (texture.width() / 2 + (skin.usePivot ? 0 : texture.pivotX()));
        const double y = area.y + fitY() * (texture.height() / 2 + (skin.usePivot ? 0 : texture.pivotY()));
        context.draw(&texture, skin.blendMode, x, y, fitX() * extraScaleX, fitY() * extraScaleY, skin.rotation, red,
                     green, blue, alpha, skin.filter);
    }

    /// The texture is shared, so its UV scales are only borrowed.
    void paintRepeated() const {
        // The fit is the UV scale as well as the drawing's scale, so a texture 64 wide over an
        // area of 160 repeats 2.5 times. The old values go back only after the draw.
        const double uScale = std::exchange(texture.z2d_uScale, fitX());
        const double vScale = std::exchange(texture.z2d_vScale, fitY());
        paintWhole(1, 1);
        texture.z2d_uScale = uScale;
        texture.z2d_vScale = vScale;
    }

    void paintTiles() const {
        const double factor = texture.z2d_scaleFactor;
        // The flags go crosswise: tiledHeight repeats the rows, so it is the columns that shrink
        // to a single stretched one. With both flags set, one tile is stretched both ways.
        const Tiling columns{
            area.x, static_cast<double>(texture.z2d_nativeWidth), fitX(), skin.scaleX(), factor, skin.tiledHeight};
        const Tiling rows{area.y,         static_cast<double>(texture.z2d_nativeHeight), fitY(), skin.scaleY(), factor,
                          skin.tiledWidth};
        for (int across = 0; across < columns.count(); ++across) {
            const Strip column = columns.tile(across);
            for (int down = 0; down < rows.count(); ++down) {
                const Strip row = rows.tile(down);
                // The strips hold centres that already include the area's corner, hence pivot 0
                // and no offset added here.
                paintPatch(column, row, 0, column.position, row.position);
            }
        }
    }

    void paintSlices(const Cuts& columnCuts, const Cuts& rowCuts) const {
        const double cos = std::cos(skin.rotation);
        const double sin = std::sin(skin.rotation);
        const auto columns = slices(columnCuts, area.width, skin.scaleX(), texture.z2d_scaleFactor);
        for (const Strip& row : slices(rowCuts, area.height, skin.scaleY(), texture.z2d_scaleFactor)) {
            for (const Strip& column : columns) {
                // A cut at the texture's edge leaves a strip without pixels.
                if (column.size != 0 && row.size != 0) {
                    // The pivot of -0.5 makes each position the patch's upper left corner. That
                    // corner is turned about the area's corner by the same angle as the patch
                    // itself; without this the slices would come apart under rotation.
                    paintPatch(column, row, -0.5, area.x + cos * column.position - sin * row.position,
                               area.y + sin * column.position + cos * row.position);
                }
            }
        }
    }

    /// The pivot is a fraction of the patch, from its centre.
    void paintPatch(const Strip& column, const Strip& row, double pivot, double x, double y) const {
        // The region's start is a share of the GPU texture: a u of 0.25 in a width of 1024 is
        // pixel 256, and a strip source of 10 makes it 266.
        context.drawSource(&texture, skin.blendMode, texture.z2d_u * texture.z2d_gpuWidth + column.source,
                           texture.z2d_v * texture.z2d_gpuHeight + row.source, column.size, row.size,
                           pivot * column.size, pivot * row.size, x, y, column.scale, row.scale, skin.rotation, red,
                           green, blue, alpha, skin.filter);
    }

    IGContext& context;
    const GUITextureSkin& skin;
    // Not const, because paintRepeated writes the UV scales for the length of one draw.
    GTexture& texture;
    GRectangle area;
    double red, green, blue, alpha;
};

} // namespace

// The properties autoSize, scaleX and scaleY are written through their setters, so a change made
// by name reaches sizeChanged just as one made in code.
void GUITextureSkin::describe(ClassBuilder<GUITextureSkin>& c) {
    c.base<GUISkin>()
        .path("com.zentile2d.ui.skin.GUITextureSkin")
        .extension(GPrototypeInfo{.name = "textureSkin"})
        .constructor<std::string, GTexture*, bool, GUITextureSkin*>()
        .property("rotation", &GUITextureSkin::rotation, drawnField(&GUITextureSkin::rotation))
        .property("tiledWidth", &GUITextureSkin::tiledWidth, drawnField(&GUITextureSkin::tiledWidth))
        .property("usePivot", &GUITextureSkin::usePivot, drawnField(&GUITextureSkin::usePivot))
        .property("tiled", &GUITextureSkin::tiled, drawnField(&GUITextureSkin::tiled))
        .property("sliceBottom", &GUITextureSkin::sliceBottom, drawnField(&GUITextureSkin::sliceBottom))
        .property("renderScaleX", &GUITextureSkin::renderScaleX, drawnField(&GUITextureSkin::renderScaleX))
        .property("renderScaleY", &GUITextureSkin::renderScaleY, drawnField(&GUITextureSkin::renderScaleY))
        .property("bindTextureToModel", &GUITextureSkin::bindTextureToModel)
        .property("autoSize", &GUITextureSkin::autoSize, &GUITextureSkin::setAutoSize)
        .property("scaleX", &GUITextureSkin::scaleX, &GUITextureSkin::setScaleX)
        .property("scaleY", &GUITextureSkin::scaleY, &GUITextureSkin::setScaleY)
        .property("tiledHeight", &GUITextureSkin::tiledHeight, drawnField(&GUITextureSkin::tiledHeight))
        .property("sliceRight", &GUITextureSkin::sliceRight, drawnField(&GUITextureSkin::sliceRight))
        .property("sliceLeft", &GUITextureSkin::sliceLeft, drawnField(&GUITextureSkin::sliceLeft))
        .property("sliceTop", &GUITextureSkin::sliceTop, drawnField(&GUITextureSkin::sliceTop));
}

GUITextureSkin::GUITextureSkin(const std::string& id, GTexture* texture, bool autoSize, GUITextureSkin* origin)
    : GUISkin(id, origin), z2d_texture(texture), z2d_autoSize(autoSize) {}

void GUITextureSkin::setAutoSize(bool value) {
    if (value != z2d_autoSize) {
        z2d_autoSize = value;
        sizeChanged();
    }
}

void GUITextureSkin::setScaleX(double value) {
    if (value != z2d_scaleX) {
        z2d_scaleX = value;
        sizeChanged();
    }
}

void GUITextureSkin::setScaleY(double value) {
    if (value != z2d_scaleY) {
        z2d_scaleY = value;
        sizeChanged();
    }
}

void GUITextureSkin::setTexture(GTexture* texture) {
    if (texture != z2d_texture.get()) {
        z2d_texture = texture;
        sizeChanged();
    }
    // A clone given its origin's own texture follows the origin again; any other texture makes it
    // independent. This is worked out even when the texture has not changed.
    if (origin()) {
        z2d_textureOverride = texture != origin()->getTexture().get();
    } else {
        invalidateClones();
    }
}

void GUITextureSkin::invalidateClones() {
    for (const auto& skin : clones()) {
        // Clones with a texture of their own keep it. The others are marked for layout only when
        // their texture really differs.
        if (const auto copy = as<GUITextureSkin>(skin); copy && !copy->z2d_textureOverride) {
            if (copy->z2d_texture != z2d_texture) {
                copy->z2d_texture = z2d_texture;
                copy->sizeChanged();
            }
        }
    }
}

double GUITextureSkin::getMinWidth() {
    // A texture 100 wide at scale 0.5 asks for 50. Without a texture or autoSize there is no
    // minimum.
    return z2d_texture && z2d_autoSize ? z2d_texture->width() * z2d_scaleX : 0;
}

double GUITextureSkin::getMinHeight() {
    return z2d_texture && z2d_autoSize ? z2d_texture->height() * z2d_scaleY : 0;
}

bool GUITextureSkin::render(double left, double top, double right, double bottom, double inRed, double inGreen,
                            double inBlue, double inAlpha) {
    // Comes first, so that the base class and the area below work with the same bounds.
    snap(left, top, right, bottom);
    if (!z2d_texture || !GUISkin::render(left, top, right, bottom, inRed, inGreen, inBlue, inAlpha)) {
        return false;
    }
    IGContext& context = *Zentile2D::getInstance()->getContext();
    const GRectangle area{left, top, right - left, bottom - top};
    Painter{context, *this, *z2d_texture, area, red * inRed, green * inGreen, blue * inBlue, alpha * inAlpha}.paint();
    return true;
}

void GUITextureSkin::elementModelChanged_handler(GUIElement* element) {
    if (bindTextureToModel) {
        // On a clone, a texture other than the origin's counts as an override, so later changes of
        // the origin's texture pass it by.
        setTexture(GTextureManager::getTexture(element->model()));
    }
}

Ref<GUISkin> GUITextureSkin::clone() {
    const auto copy = make<GUITextureSkin>("", z2d_texture, z2d_autoSize, as<GUITextureSkin>(originOrSelf()));
    copySettingsTo(*copy);
    return copy;
}

bool GUITextureSkin::renew(GUISkin& clone) {
    // Only the exact type will do: a derived skin can hold state of its own that this method would
    // not reset. On false the clone is left as it was.
    if (typeid(clone) != typeid(GUITextureSkin)) {
        return false;
    }
    auto& copy = static_cast<GUITextureSkin&>(clone);
    // As a new clone is made: what it is constructed with, its defaults, then what it takes.
    copy.z2d_texture = z2d_texture;
    copy.z2d_autoSize = z2d_autoSize;
    copy.z2d_textureOverride = false;
    // Not among the settings copied below, so a value set on the clone earlier would otherwise
    // survive.
    copy.forcePixelAccuracy = true;
    copySettingsTo(copy);
    return true;
}

// The texture and autoSize are absent because clone passes them to the constructor and renew
// assigns them itself. A new setting needs a line here, or new clones start with its default and
// renewed ones keep their old value.
void GUITextureSkin::copySettingsTo(GUITextureSkin& copy) const {
    copyColorTo(copy);
    copy.blendMode = blendMode;
    copy.filter = filter;
    copy.sliceLeft = sliceLeft;
    copy.sliceTop = sliceTop;
    copy.sliceRight = sliceRight;
    copy.sliceBottom = sliceBottom;
    copy.z2d_scaleX = z2d_scaleX;
    copy.z2d_scaleY = z2d_scaleY;
    copy.renderScaleX = renderScaleX;
    copy.renderScaleY = renderScaleY;
    copy.rotation = rotation;
    copy.tiled = tiled;
    copy.tiledWidth = tiledWidth;
    copy.tiledHeight = tiledHeight;
    copy.usePivot = usePivot;
    copy.bindTextureToModel = bindTextureToModel;
}

Ref<GPrototype> GUITextureSkin::getPrototype(GPrototype* prototype) {
    return GUISkin::getPrototype(GPrototypeFactory::z2d_getPrototype(prototype, this, "textureSkin"));
}

void GUITextureSkin::bindPrototypeDefault(GPrototype* prototype) {
    GUISkin::bindPrototype(prototype);
    GPrototypeFactory::z2d_bindPrototype(this, prototype, "textureSkin");
}

void GUITextureSkin::bindPrototype(GPrototype* prototype) {
    bindPrototypeDefault(prototype);
    // Comes last, so the skin is completely bound when it is registered.
    registerFrom(*prototype);
}

} // namespace duzeva::zentile
