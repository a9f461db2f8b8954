/*
 * Collects boxes and text as textured quads and draws them together in `flush`. Every shape comes
 * from one atlas texture: `glyph` and `disc` make a picture once, `place` copies it into the atlas
 * when it is first needed, and `addQuad` clips and queues it. As `place` may flush and start the
 * atlas again, an area it returns holds only until its next call and must be used before then.
 */
#include "host/overlay/Painter.h"

#include "host/Window.h"

#include <algorithm>
#include <cmath>

namespace duzeva::host {

namespace {

constexpr int ATLAS_SIDE = 512;
/// The window for which the overlay's sizes are given.
constexpr Vector2 DESIGN_SCREEN{1280, 720};
/// From the middle of a line down to its baseline, in ems.
constexpr float BASELINE_DROP = 0.36f;

// Where the two do not meet, the width or height comes out zero or negative, which `addQuad` takes
// as nothing to draw.
Rect intersection(const Rect& first, const Rect& second) {
    const float left = std::max(first.x, second.x);
    const float top = std::max(first.y, second.y);
    const float right = std::min(first.x + first.width, second.x + second.width);
    const float bottom = std::min(first.y + first.height, second.y + second.height);
    return {left, top, right - left, bottom - top};
}

/// A circle with a smooth edge, whose middle row and column can be stretched to make a rounded box.
Image makeDisc(int radius) {
    Image picture(2 * radius + 1, 2 * radius + 1);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // Fades over one pixel past the radius. With a radius of 2, a pixel 2 to the side of
            // the centre is full, while one 2 across and 1 down lies 2.24 away and gets 0.76, an
            // alpha of 195.
            const double coverage = std::clamp(radius + 1 - std::hypot(x - radius, y - radius), 0.0, 1.0);
            picture.at(x, y) = {255, 255, 255, static_cast<std::uint8_t>(std::lround(coverage * 255))};
        }
    }
    return picture;
}

/// One of the nine parts of a rectangle whose corners are `border` wide.
Rect slice(const Rect& rect, float border, int column, int row) {
    // A disc of radius 8 is 17 wide and splits into 8, 1 and 8, so only the single middle row and
    // column stretch.
    const std::array xs = {rect.x, rect.x + border, rect.x + rect.width - border, rect.x + rect.width};
    const std::array ys = {rect.y, rect.y + border, rect.y + rect.height - border, rect.y + rect.height};
    return {xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
}

} // namespace

OverlayScale::OverlayScale(Vector2 screenSize)
    : _factor(std::max(1.0f, std::min(screenSize.x / DESIGN_SCREEN.x, screenSize.y / DESIGN_SCREEN.y))) {}

Rect inset(const Rect& rect, float horizontal, float vertical) {
    return {rect.x + horizontal, rect.y + vertical, rect.width - 2 * horizontal, rect.height - 2 * vertical};
}

Painter::~Painter() {
    if (_texture) {
        _texture->dispose();
    }
}

void Painter::fill(const Rect& rect, const Color& color) {
    // A disc of radius 0 is one opaque white pixel, so plain boxes share the texture, and the draw
    // call, with text.
    addQuad(rect, disc(0), color);
}

void Painter::fillRounded(const Rect& rect, int radius, const Color& color) {
    // At most half the shorter side, so that corners do not overlap: a box of 20x10 asked for
    // radius 8 gets 5. Parts left without width or height are dropped by `addQuad`.
    radius = std::max(0, std::min(radius, static_cast<int>(std::min(rect.width, rect.height) / 2)));
    const Rect source = disc(radius);
    const auto border = static_cast<float>(radius);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            addQuad(slice(rect, border, column, row), slice(source, border, column, row), color);
        }
    }
}

void Painter::drawText(std::u32string_view text, float left, float middle, FontStyle style, const Color& color) {
    // Whole pixels keep the letters sharp. Size 20 around a middle of 100 puts the baseline at
    // 107.
    const float baseline = std::round(middle + BASELINE_DROP * static_cast<float>(style.size));
    float pen = std::round(left);
    for (const char32_t character : text) {
        const Font::Glyph& shape = glyph(character, style);
        if (shape.picture.width() > 0) {
            const Rect source = place(shape.picture);
            const Vector2 corner{pen + static_cast<float>(shape.offsetX), baseline + static_cast<float>(shape.offsetY)};
            addQuad({corner.x, corner.y, source.width, source.height}, source, color);
        }
        pen += shape.advance;
    }
}

float Painter::textWidth(std::u32string_view text, FontStyle style) {
    float width = 0;
    for (const char32_t character : text) {
        width += glyph(character, style).advance;
    }
    return width;
}

// Breaks after the last blank that fits, or inside a word that is wider than a line by itself.
// Empty text still gives one empty line, so the result is never empty.
std::vector<std::u32string> Painter::wrap(std::u32string_view text, float width, FontStyle style) {
    std::vector<std::u32string> lines(1);
    for (const char32_t character : text) {
        if (character == U'\n') {
            lines.emplace_back();
            continue;
        }
        std::u32string& line = lines.back();
        // Control characters, such as tabs, become blanks.
        line += std::max(character, U' ');
        // A blank may hang over the edge, and a lone character stays however wide it is, as there
        // is nothing to split off.
        if (line.back() == U' ' || line.size() == 1 || textWidth(line, style) <= width) {
            continue;
        }
        const std::size_t blank = line.rfind(U' ');
        // If "ab cd" overflows at the d, the cut is 3 and leaves "ab " and "cd"; "abcd" without a
        // blank leaves "abc" and "d".
        const std::size_t cut = blank == std::u32string::npos ? line.size() - 1 : blank + 1;
        std::u32string rest = line.substr(cut);
        line.resize(cut);
        // `line` may dangle after this, as the vector can move its strings.
        lines.push_back(std::move(rest));
    }
    return lines;
}

void Painter::flush() {
    if (_indices.empty()) {
        return;
    }
    GraphicsDevice& device = graphics();
    // A texture belongs to the device that made it, so another device needs a new one, filled from
    // the atlas kept in memory.
    if (std::exchange(_textureOwner, &device) != &device) {
        _texture = device.createTexture(_atlas);
        _texture->setFilter(TextureFilter::Point);
    } else if (_atlasChanged) {
        _texture->setPixels(_atlas);
    }
    _atlasChanged = false;

    device.setRenderTarget(nullptr);
    device.setProjection(
        topLeftProjection(static_cast<float>(window().width()), static_cast<float>(window().height())));
    device.draw({.texture = _texture}, _vertices, _indices);
    _vertices.clear();
    _indices.clear();
}

const Font::Glyph& Painter::glyph(char32_t character, FontStyle style) {
    if (!_font) {
        _font.emplace();
    }
    // The picture must stay at its address once made, because `place` knows it by that.
    const auto [entry, isNew] = _glyphs.try_emplace({character, style.size, style.bold});
    if (isNew) {
        entry->second = _font->render(character, style);
    }
    return entry->second;
}

Rect Painter::disc(int radius) {
    const auto [entry, isNew] = _discs.try_emplace(radius);
    if (isNew) {
        entry->second = makeDisc(radius);
    }
    return place(entry->second);
}

Rect Painter::place(const Image& picture) {
    if (const auto known = _places.find(&picture); known != _places.end()) {
        return known->second;
    }
    // Pictures fill rows from left to right, and each row is as high as its tallest picture.
    if (_rowX + picture.width() > ATLAS_SIDE) {
        _rowX = 0;
        _rowY += std::exchange(_rowHeight, 0);
    }
    // Also true at the first call, which creates the atlas. When it is full, the quads waiting
    // must be drawn before their pixels are wiped; the pictures are kept, and placed again when
    // next used.
    if (_places.empty() || _rowY + picture.height() > ATLAS_SIDE) {
        flush();
        _atlas = Image(ATLAS_SIDE, ATLAS_SIDE);
        _places.clear();
        _rowX = _rowY = _rowHeight = 0;
    }
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            _atlas.at(_rowX + x, _rowY + y) = picture.at(x, y);
        }
    }
    const Rect area{static_cast<float>(_rowX), static_cast<float>(_rowY), static_cast<float>(picture.width()),
                    static_cast<float>(picture.height())};
    // One empty pixel parts neighbours: after a picture 10 wide at 0, the next starts at 11.
    _rowX += picture.width() + 1;
    _rowHeight = std::max(_rowHeight, picture.height() + 1);
    _atlasChanged = true;
    return _places[&picture] = area;
}

void Painter::addQuad(const Rect& target, const Rect& source, const Color& color) {
    const Rect shown = _clip ? intersection(target, *_clip) : target;
    // Also keeps the divisions below from a target without width or height.
    if (shown.width <= 0 || shown.height <= 0) {
        return;
    }
    const auto first = static_cast<std::uint32_t>(_vertices.size());
    for (const float y : {shown.y, shown.y + shown.height}) {
        for (const float x : {shown.x, shown.x + shown.width}) {
            // Clipping trims the source in proportion: if the clip hides the left quarter of the
            // target, the left quarter of the source goes too.
            const float sourceX = source.x + (x - target.x) / target.width * source.width;
            const float sourceY = source.y + (y - target.y) / target.height * source.height;
            // The atlas counts rows from the top, texture coordinates from the bottom.
            _vertices.push_back({x, y, sourceX / ATLAS_SIDE, 1 - sourceY / ATLAS_SIDE, color});
        }
    }
    // The corners were added as top left, top right, bottom left, bottom right; the two triangles
    // share the edge between the middle two.
    _indices.insert(_indices.end(), {first, first + 1, first + 2, first + 2, first + 1, first + 3});
}

} // namespace duzeva::host
