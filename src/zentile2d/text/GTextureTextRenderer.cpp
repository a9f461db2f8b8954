/*
 * Lays out, draws and hit-tests a text in a bitmap font. invalidate turns the units into slots
 * through GTextLayout, and render, the caret and the mouse all work on those slots. Cursor indices
 * therefore count slots, and getCharAt and caretPosition are near inverses: one turns a point into
 * an index, the other an index into a point. Mouse input sets the cursor range that
 * renderSelection draws beneath the glyphs.
 */
#include "zentile2d/text/GTextureTextRenderer.h"

#include "display/text/TextLayout.h"
#include "runtime/Number.h"
#include "zentile2d/Zentile2D.h"
#include "zentile2d/context/IGContext.h"
#include "zentile2d/input/GMouseInput.h"
#include "zentile2d/textures/GTexture.h"
#include "zentile2d/utils/AlignShare.h"

#include <algorithm>
#include <cmath>

namespace duzeva::zentile {

namespace {

constexpr unsigned BLINK_FRAMES = 10;
// The helper texture is taken to be this wide and high, so a stretch of 120 needs a scale of 30.
constexpr double HELPER_TEXTURE_SIZE = 4;

double snapped(double value, GTextureTextAccuracy accuracy) {
    using display::PixelSnap;
    // Indexed by the accuracy's value, so the order must match that of GTextureTextAccuracy.
    constexpr PixelSnap SNAPS[] = {PixelSnap::Off, PixelSnap::Floor, PixelSnap::Round, PixelSnap::Ceil};
    return display::snapToPixel(value, SNAPS[static_cast<int>(accuracy)]);
}

struct Tint {
    double red, green, blue, alpha;
};

/// Follows a format's colour changes from slot to slot.
class FormatColors {
public:
    FormatColors(const GTextFormat* format, const Tint& plain) : _format(format), _plain(plain), _current(plain) {}

    // Must be called for the slots in order, including those that are not drawn, because a colour
    // set on a skipped slot still holds for the ones after it.
    const Tint& advanceTo(int index) {
        if (_format && _format->hasIndexColor(index) && _format->getIndexColor(index) != _color) {
            _color = _format->getIndexColor(index);
            // A format's colour takes the place of the renderer's own, alpha included: 0x80FF0000
            // gives red 1, green 0, blue 0 and alpha 128/255.
            _current = _color == OPAQUE_WHITE ? _plain : Tint{channel(16), channel(8), channel(0), channel(24)};
        }
        return _current;
    }

private:
    static constexpr std::int64_t OPAQUE_WHITE = 0xFFFFFFFF;

    double channel(int shift) const { return static_cast<double>((_color >> shift) & 0xFF) / 255; }

    const GTextFormat* _format;
    Tint _plain;
    Tint _current;
    std::int64_t _color = 0x00FFFFFF;
};

} // namespace

void GTextureTextRenderer::invalidate() {
    // The text stays dirty, and is laid out once there is a font.
    if (!z2d_textureFont) {
        return;
    }
    const display::TextBox box{
        .scale = scale(),
        .lineHeight = lineHeight(),
        .linePitch = linePitch(),
        .tracking = z2d_tracking,
        .autoSize = z2d_autoSize,
        .width = z2d_width,
        .height = z2d_height,
        .wordWrap = z2d_wordWrap,
        .wordWrapWhitespace = z2d_wordWrapWhitespace,
        .shareBeforeX = shareBefore(z2d_hAlign),
        .shareBeforeY = shareBefore(z2d_vAlign),
    };
    const display::TextMeasures laidOut =
        GTextLayout(*z2d_textureFont, warnMissingCharTextures).run(z2d_units, box, z2d_chars);
    z2d_lineCount = laidOut.lineCount;
    z2d_maxVisibleLine = laidOut.maxVisibleLine;
    z2d_textWidth = laidOut.textWidth;
    z2d_textHeight = laidOut.textHeight;
    // For an auto-sized box this is where width and height get their values.
    z2d_width = laidOut.width;
    z2d_height = laidOut.height;
    z2d_dirty = false;
}

void GTextureTextRenderer::render(double x, double y, double scaleX, double scaleY, double rotation, double inRed,
                                  double inGreen, double inBlue, double inAlpha) {
    if (!z2d_textureFont) {
        return;
    }
    layOutIfDirty();
    // Drawn first, so that the glyphs lie on top.
    if (enableCursor) {
        renderSelection(x, y, scaleX, scaleY, 0);
    }
    if (autoScroll && z2d_lineCount > z2d_maxVisibleLine) {
        scrollLine = z2d_lineCount - z2d_maxVisibleLine - 1;
    }

    IGContext& context = *Zentile2D::getInstance()->getContext();
    const double cos = std::cos(rotation);
    const double sin = std::sin(rotation);
    // Without a rotation the pivot would cancel out of both coordinates below.
    const GPoint pivot = rotation == 0 ? GPoint{0, 0} : GPoint{z2d_width * z2d_pivotX, z2d_height * z2d_pivotY};
    FormatColors colors(format, {red, green, blue, alpha});
    int index = 0;
    for (const GTextureCharRenderable& slot : z2d_chars) {
        const Tint& tint = colors.advanceTo(index++);
        // Slots run in line order, so the rest lie below the box too.
        if (slot.line > scrollLine + z2d_maxVisibleLine) {
            break;
        }
        // White space is tested before fontChar is used, as a slot without a glyph has a null one.
        if (slot.line < scrollLine || slot.whiteSpace || !slot.fontChar->z2d_texture) {
            continue;
        }
        const double localX = slot.x + scale() * slot.xoffset() - pivot.x;
        const double localY = slot.y + scale() * slot.yoffset() - scrollOffset() - pivot.y;
        // Turns the glyph's corner about the pivot, then scales and moves it. With a quarter turn,
        // a pivot of (50, 10) and a local point of (10, 0), the corner lands at (50, 20) before
        // scaling. Snapping comes last, so it acts on the final position.
        const double glyphX = snapped(x + scaleX * (pivot.x + cos * localX - sin * localY), forcePixelAccuracy);
        const double glyphY = snapped(y + scaleY * (pivot.y + sin * localX + cos * localY), forcePixelAccuracy);
        context.draw(slot.fontChar->z2d_texture, blendMode, glyphX, glyphY, scale() * scaleX, scale() * scaleY,
                     rotation, tint.red * inRed, tint.green * inGreen, tint.blue * inBlue, tint.alpha * inAlpha);
    }
}

GPoint GTextureTextRenderer::caretPosition(int index) const {
    if (z2d_chars.empty()) {
        return {0, 0};
    }
    if (index < std::ssize(z2d_chars)) {
        // A negative index counts as the first slot.
        const GTextureCharRenderable& slot = z2d_chars[static_cast<std::size_t>(std::max(index, 0))];
        return {slot.x, slot.y - scrollOffset()};
    }
    const GTextureCharRenderable& last = z2d_chars.back();
    // Past the end the caret stands behind the last slot: x 40, scale 2, advance 10 and tracking 1
    // give 62.
    return {last.x + scale() * (last.advance() + z2d_tracking), last.y - scrollOffset()};
}

void GTextureTextRenderer::renderSelection(double x, double y, double scaleX, double scaleY, double rotation) {
    ++z2d_cursorBlinkCount;
    if (!z2d_textureFont) {
        return;
    }
    IGContext& context = *Zentile2D::getInstance()->getContext();
    const GPoint start = caretPosition(std::min(cursorStartIndex, cursorEndIndex));
    if (cursorStartIndex == cursorEndIndex) {
        const auto caret = z2d_textureFont->getChar('|');
        // The count grows by one for each call, so the caret shows for counts 1 to 9, hides for 10
        // to 19 and shows again from 20.
        if (caret && z2d_cursorBlinkCount / BLINK_FRAMES % 2 == 0) {
            context.draw(caret->z2d_texture, GBlendMode::NORMAL, x + scaleX * start.x, y + scaleY * start.y,
                         scale() * scaleX, scale() * scaleY, rotation, red, green, blue, alpha);
        }
        return;
    }
    if (!z2d_helperTexture) {
        return;
    }
    const GPoint end = caretPosition(std::max(cursorStartIndex, cursorEndIndex));
    // The rows follow from the height between both ends: 20 to 60 at a pitch of 20 gives 2, so
    // three rows. A pitch of 0 would divide by zero, and counts as one row.
    const int lastRow = linePitch() > 0 ? roundToInt((end.y - start.y) / linePitch()) : 0;
    for (int row = 0; row <= lastRow; ++row) {
        // The first row starts at the selection and later ones at the box's left edge; rows before
        // the last run to its right edge.
        const double left = row == 0 ? start.x : 0;
        const double right = row == lastRow ? end.x : z2d_width;
        context.draw(z2d_helperTexture, GBlendMode::NORMAL, x + scaleX * left,
                     y + scaleY * (start.y + row * linePitch()), scaleX * (right - left) / HELPER_TEXTURE_SIZE,
                     scaleY * lineHeight() / HELPER_TEXTURE_SIZE, rotation);
    }
}

int GTextureTextRenderer::getCharAt(double x, double y) const {
    if (!z2d_textureFont) {
        return 0;
    }
    // A point that meets no slot gives the place after the last one.
    int result = static_cast<int>(z2d_chars.size());
    double nearest = std::numeric_limits<double>::infinity();
    int index = 0;
    for (const GTextureCharRenderable& slot : z2d_chars) {
        const double dx = x - slot.x;
        const double dy = y - (slot.y - scrollOffset());
        if (dx >= 0 && dx < nearest && dy >= -scale() * slot.yoffset() && dy < lineHeight()) {
            nearest = dx;
            // The right half of a glyph counts as the place after it: for a width of 20 at scale
            // 1, 8 gives index and 12 gives index + 1.
            result = dx > scale() * slot.glyphWidth() / 2 ? index + 1 : index;
        }
        ++index;
    }
    return result;
}

void GTextureTextRenderer::captureMouseInput(GMouseInput* input) {
    if (input->type == GMouseInputType::MOUSE_DOWN && enableCursor) {
        // The pressed place becomes the anchor that z2d_cursorCurrentIndex keeps during the drag.
        cursorStartIndex = cursorEndIndex = z2d_cursorCurrentIndex = getCharAt(input->localX, input->localY);
    } else if (input->type == GMouseInputType::MOUSE_MOVE && input->buttonDown) {
        const int index = getCharAt(input->localX, input->localY);
        // Keeps the range ordered whichever way the mouse goes: from an anchor of 5, moving to 2
        // gives 2 to 5, and moving to 8 gives 5 to 8.
        cursorStartIndex = std::min(index, z2d_cursorCurrentIndex);
        cursorEndIndex = std::max(index, z2d_cursorCurrentIndex);
    }
}

} // namespace duzeva::zentile
