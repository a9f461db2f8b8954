#pragma once

#include "host/GraphicsDevice.h"
#include "host/overlay/Font.h"

#include <cmath>
#include <map>
#include <optional>
#include <tuple>

namespace duzeva::host {

/// The rectangle with each side moved inwards.
Rect inset(const Rect& rect, float horizontal, float vertical);

/// Turns the overlay's sizes in a window of 1280x720 into pixels in a window of this size. The overlay grows with the
/// window as the game's interface does, by the smaller of the two ratios, and never draws smaller than at 1280x720,
/// so that it stays legible in a small window.
class OverlayScale {
public:
    explicit OverlayScale(Vector2 screenSize);

    float factor() const { return _factor; }
    /// In whole pixels, so that edges stay sharp.
    float operator()(float size) const { return std::round(size * _factor); }
    int radius(float size) const { return static_cast<int>((*this)(size)); }
    FontStyle operator()(FontStyle style) const {
        return {static_cast<int>((*this)(static_cast<float>(style.size))), style.bold};
    }

private:
    float _factor;
};

/// Draws the overlay's boxes and text, in pixels from the screen's top left. All shapes come from one texture that
/// is filled as they are first needed, so a frame takes one draw call.
class Painter {
public:
    Painter() = default;
    ~Painter();

    void fill(const Rect& rect, const Color& color);
    void fillRounded(const Rect& rect, int radius, const Color& color);

    /// One line, starting at `left` and centred on `middle`.
    void drawText(std::u32string_view text, float left, float middle, FontStyle style, const Color& color);
    float textWidth(std::u32string_view text, FontStyle style);

    /// Breaks at line feeds and blanks, and inside a word that is wider than a line.
    std::vector<std::u32string> wrap(std::u32string_view text, float width, FontStyle style);

    /// Nothing is drawn outside the clip, while there is one.
    void setClip(std::optional<Rect> clip) { _clip = clip; }

    /// Puts what was drawn so far on the screen.
    void flush();

private:
    using GlyphKey = std::tuple<char32_t, int, bool>;

    const Font::Glyph& glyph(char32_t character, FontStyle style);
    Rect disc(int radius);
    Rect place(const Image& picture);
    void addQuad(const Rect& target, const Rect& source, const Color& color);

    std::optional<Font> _font;
    std::map<GlyphKey, Font::Glyph> _glyphs;
    std::map<int, Image> _discs;

    Image _atlas;
    std::map<const Image*, Rect> _places;
    int _rowX = 0;
    int _rowY = 0;
    int _rowHeight = 0;
    bool _atlasChanged = false;
    Ref<Texture> _texture;
    const GraphicsDevice* _textureOwner = nullptr;

    std::optional<Rect> _clip;
    std::vector<Vertex> _vertices;
    std::vector<std::uint32_t> _indices;
};

} // namespace duzeva::host
