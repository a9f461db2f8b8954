/*
 * Holds a text's settings and puts off its layout until a size or a drawing needs it. Setters mark
 * the text dirty, and the measuring methods call layOutIfDirty, which leaves the work to the
 * subclass's invalidate.
 */
#include "zentile2d/text/GTextRenderer.h"

#include "runtime/Text.h"

namespace duzeva::zentile {

void GTextRenderer::setText(const std::string& value) {
    // The units must be ready before change, whose callback may measure the text at once. Masking
    // works by unit, so "abc" gives three asterisks and a surrogate pair two.
    text::assignUtf16(z2d_units, value);
    if (z2d_masked) {
        z2d_units.assign(z2d_units.size(), u'*');
    }
    change(z2d_text, value);
}

void GTextRenderer::setMasked(bool value) {
    const bool differs = value != z2d_masked;
    z2d_masked = value;
    setText(z2d_text);
    // setText sees the same text here and so does not report the change itself.
    if (differs) {
        measureChanged();
    }
}

double GTextRenderer::width() {
    // A fixed box has the size that was set, so it needs no layout.
    if (z2d_autoSize) {
        layOutIfDirty();
    }
    return z2d_width;
}

double GTextRenderer::height() {
    if (z2d_autoSize) {
        layOutIfDirty();
    }
    return z2d_height;
}

void GTextRenderer::setWidth(double value) {
    if (value != z2d_width) {
        z2d_width = value;
        z2d_dirty = true;
    }
}

void GTextRenderer::setHeight(double value) {
    if (value != z2d_height) {
        z2d_height = value;
        z2d_dirty = true;
    }
}

double GTextRenderer::textWidth() {
    layOutIfDirty();
    return z2d_textWidth;
}

double GTextRenderer::textHeight() {
    layOutIfDirty();
    return z2d_textHeight;
}

void GTextRenderer::layOutIfDirty() {
    if (z2d_dirty) {
        invalidate();
    }
}

} // namespace duzeva::zentile
