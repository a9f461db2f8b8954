/*
 * Lays out, draws and edits a text. Setters that affect the layout only mark it stale, and `lines`
 * rebuilds it when next asked, so measuring, drawing and placing the caret share one cached
 * result. The caret and the edits count code points, while layout slots count UTF-16 units of the
 * shown text, so `caretAt` and `caretX` convert between the two. The stage sets the focus that
 * makes the caret show.
 */
#include "display/TextNode.h"

#include "display/DrawContext.h"
#include "host/Input.h"
#include "runtime/Text.h"

namespace duzeva::display {

namespace {

// In the node's own space, so the node's scale widens it too.
constexpr double CARET_WIDTH = 1;

// The share of a line's spare width that goes before it.
double shareOf(TextAlign align) {
    return align == TextAlign::Left ? 0 : align == TextAlign::Center ? 0.5 : 1;
}

/// Changes a layout setting, and marks the layout stale when it changed.
template <class T>
void change(T& field, const T& value, bool& dirty) {
    // Setting the same value again, even every frame, costs no new layout.
    if (field != value) {
        field = value;
        dirty = true;
    }
}

} // namespace

void TextNode::setText(const std::string& text) {
    if (text != _text) {
        _text = text;
        // A shorter text pulls the caret back to its end: caret 5 becomes 3 for "abc". `edit`
        // relies on the caret never lying past the text.
        _caret = std::min(_caret, text::codePoints(_text).size());
        invalidate();
    }
}

void TextNode::setFont(BitmapFont* font) {
    if (font != _font) {
        _font = font;
        invalidate();
    }
}

void TextNode::setFontScale(double scale) {
    change(_fontScale, scale, _dirty);
}

void TextNode::setAlign(TextAlign align) {
    change(_align, align, _dirty);
}

void TextNode::setTracking(double tracking) {
    change(_tracking, tracking, _dirty);
}

void TextNode::setWordWrap(bool wordWrap) {
    change(_wordWrap, wordWrap, _dirty);
}

void TextNode::setWordWrapWhitespace(bool value) {
    change(_wordWrapWhitespace, value, _dirty);
}

void TextNode::setWidth(double width) {
    change(_boxWidth, width, _dirty);
}

void TextNode::setHeight(double height) {
    change(_boxHeight, height, _dirty);
}

void TextNode::setDisplayAsPassword(bool value) {
    change(_displayAsPassword, value, _dirty);
}

bool TextNode::hitsContent(Point local) const {
    return _font && DisplayNode::hitsContent(local);
}

std::u16string TextNode::shownUnits() const {
    if (_displayAsPassword) {
        // One mask for each code point, so a character of two UTF-16 units also shows as one.
        return std::u16string(text::codePoints(_text).size(), PASSWORD_MASK);
    }
    return text::toUtf16(_text);
}

const TextLines& TextNode::lines() const {
    if (!_dirty) {
        return _lines;
    }
    // Cleared without a font too; `setFont` marks the layout stale again when one arrives.
    _dirty = false;
    if (!_font) {
        _lines = {};
        return _lines;
    }
    const double lineHeight = _fontScale * _font->lineHeight();
    layOutText(shownUnits(), *_font,
               {.scale = _fontScale,
                .lineHeight = lineHeight,
                .linePitch = lineHeight,
                .tracking = _tracking,
                .width = _boxWidth,
                .height = _boxHeight,
                .wordWrap = _wordWrap,
                .wordWrapWhitespace = _wordWrapWhitespace,
                .shareBeforeX = shareOf(_align)},
               _lines);
    return _lines;
}

double TextNode::textWidth() const {
    return _font ? lines().textWidth : 0;
}

double TextNode::textHeight() const {
    return _font ? lines().textHeight : 0;
}

void TextNode::setCaret(std::size_t caret) {
    _caret = std::min(caret, text::codePoints(_text).size());
}

std::size_t TextNode::caretAt(Point local) const {
    const std::u32string points = text::codePoints(_text);
    // Slots count UTF-16 units of the shown text, and a masked character is one unit.
    const auto caretOfUnit = [&](std::size_t unit) {
        // Returns the first character that starts at or after the unit. If the text begins with a
        // two-unit character, units 1 and 2 both give caret 1, so stepping one unit past a glyph
        // never lands inside a pair.
        std::size_t units = 0;
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (units >= unit) {
                return i;
            }
            units += _displayAsPassword || points[i] <= 0xFFFF ? 1 : 2;
        }
        return points.size();
    };
    const std::vector<TextSlot>& slots = lines().slots;
    int line = 0;
    for (const TextSlot& slot : slots) {
        if (slot.y <= local.y) {
            line = std::max(line, slot.line);
        }
    }
    const TextSlot* last = nullptr;
    for (const TextSlot& slot : slots) {
        if (slot.line != line) {
            continue;
        }
        // Past the middle of a slot the caret belongs after it. At scale 1, a slot at x 10 with
        // advance 8 and no tracking takes points left of 14.
        if (local.x < slot.x + _fontScale * (slot.advance() + _tracking) / 2) {
            return caretOfUnit(slot.textIndex);
        }
        last = &slot;
    }
    if (!last) {
        return points.size();
    }
    // A line break's slot has no glyph, and the caret stays before it.
    return caretOfUnit(last->textIndex + (last->glyph ? 1 : 0));
}

void TextNode::edit(const host::KeyPress& press) {
    if (!inputEnabled) {
        return;
    }
    std::u32string points = text::codePoints(_text);
    // Kept to tell a real change from a key that only moves the caret or finds nothing to erase.
    const std::u32string before = points;
    switch (press.key) {
    case host::Key::Text: {
        const std::u32string typed = text::codePoints(press.text);
        points.insert(_caret, typed);
        _caret += typed.size();
        break;
    }
    case host::Key::Backspace:
        if (_caret > 0) {
            // The caret steps back first, so the character before it goes; Delete erases at the
            // caret and leaves it there.
            points.erase(--_caret, 1);
        }
        break;
    case host::Key::Delete:
        if (_caret < points.size()) {
            points.erase(_caret, 1);
        }
        break;
    case host::Key::Left:
        _caret = _caret > 0 ? _caret - 1 : 0;
        break;
    case host::Key::Right:
        _caret = std::min(_caret + 1, points.size());
        break;
    case host::Key::Home:
        _caret = 0;
        break;
    case host::Key::End:
        _caret = points.size();
        break;
    case host::Key::Enter:
        // A listener may set a new text here. `points` still equals `before`, so the code below
        // does not overwrite it.
        onEnter.dispatch();
        break;
    default:
        break;
    }
    if (points != before) {
        const std::size_t caret = _caret;
        setText(text::fromCodePoints(points));
        _caret = caret;
        // Only typing sets this; a call to `setText` alone is not reported by `takeChange`.
        _changed = true;
    }
}

double TextNode::caretX() const {
    const TextLines& laidOut = lines();
    // The caret stands before the slot of its character, or after the last slot.
    std::size_t units = 0;
    const std::u32string points = text::codePoints(_text);
    // A two-unit character before the caret counts 2 unless it is masked, to match the slots'
    // indices.
    for (std::size_t i = 0; i < _caret && i < points.size(); ++i) {
        units += _displayAsPassword ? 1 : (points[i] > 0xFFFF ? 2 : 1);
    }
    for (const TextSlot& slot : laidOut.slots) {
        // At or past, not equal, so a character without a slot of its own puts the caret at the
        // next slot.
        if (slot.textIndex >= units) {
            return slot.x;
        }
    }
    if (laidOut.slots.empty()) {
        // An empty text shows the caret where its first line would align: at 50 in a centred box
        // 100 wide.
        return _boxWidth * shareOf(_align);
    }
    const TextSlot& last = laidOut.slots.back();
    return last.x + _fontScale * (last.advance() + _tracking);
}

void TextNode::drawContent(DrawContext& context, const Affine& world, double alpha) const {
    if (!_font) {
        return;
    }
    const TextLines& laidOut = lines();
    const host::Color tint = host::Color::fromRgb(color, static_cast<float>(alpha));
    // Glyph corners snap in the parent's space, where this node sits at (x, y).
    const auto snappedX = [&](double local) {
        // Maps to the parent's space, snaps, and maps back. With x 10.3, scale 2 and rounding up,
        // local 1 goes from 12.3 to 13 and returns as 1.35. A scale of 0 cannot be mapped back, so
        // the value stays.
        return scaleX == 0 ? local : (snapToPixel(x + scaleX * local, pixelSnap) - x) / scaleX;
    };
    const auto snappedY = [&](double local) {
        return scaleY == 0 ? local : (snapToPixel(y + scaleY * local, pixelSnap) - y) / scaleY;
    };
    for (const TextSlot& slot : laidOut.slots) {
        if (slot.line > laidOut.maxVisibleLine) {
            // Stopping here relies on the slots being in line order.
            break;
        }
        const Ref<PixelData> picture = slot.whiteSpace ? nullptr : _font->glyphPicture(slot.code);
        // White space, and a code for which the font gives no picture, draw nothing but keep their
        // room in the layout.
        if (!picture) {
            continue;
        }
        const Bounds box{snappedX(slot.x + _fontScale * slot.xoffset()), snappedY(slot.y + _fontScale * slot.yoffset()),
                         _fontScale * picture->width(), _fontScale * picture->height()};
        context.drawPicture(*picture, box, world, tint, true);
    }
    // Drawn last, so the caret lies over the glyphs.
    if (_focused) {
        context.drawRect({snappedX(caretX()), 0, CARET_WIDTH, _fontScale * _font->lineHeight()}, world, tint);
    }
}

} // namespace duzeva::display
