#include "zentile2d/text/GTextLayout.h"

#include "display/text/TextLayout.h"
#include "runtime/Text.h"
#include "zentile2d/debug/GDebug.h"
#include "zentile2d/textures/GTexture.h"
#include "zentile2d/utils/AlignShare.h"

namespace duzeva::zentile {

namespace {

/// A texture font's glyphs as the shared layout measures them.
class TextureGlyphs final : public display::GlyphSource {
public:
    explicit TextureGlyphs(const GTextureFont& font) : _font(font) {}

    std::optional<display::GlyphMetrics> glyph(char16_t code) const override {
        const GTextureCharRenderable slot{.z2d_charCode = code, .fontChar = _font.getChar(code)};
        if (!slot.fontChar) {
            if (GTextureTextRenderer::warnMissingCharTextures) {
                GDebug::warning("Texture for character " + text::fromCodePoint(code) + " with code " +
                                std::to_string(slot.z2d_charCode) + " not found!");
            }
            return std::nullopt;
        }
        return display::GlyphMetrics{slot.glyphWidth(), slot.advance(), slot.xoffset(), slot.yoffset()};
    }

    double kerning(char16_t first, char16_t second) const override { return _font.getKerning(first, second); }

private:
    const GTextureFont& _font;
};

} // namespace

GTextLayout::GTextLayout(GTextureTextRenderer& renderer) : _renderer(renderer) {}

void GTextLayout::run() {
    GTextureTextRenderer& renderer = _renderer;
    const GTextureFont& font = *renderer.z2d_textureFont;
    const display::TextBox box{
        .scale = renderer.scale(),
        .lineHeight = renderer.lineHeight(),
        .linePitch = renderer.linePitch(),
        .tracking = renderer.z2d_tracking,
        .autoSize = renderer.z2d_autoSize,
        .width = renderer.z2d_width,
        .height = renderer.z2d_height,
        .wordWrap = renderer.z2d_wordWrap,
        .wordWrapWhitespace = renderer.z2d_wordWrapWhitespace,
        .shareBeforeX = shareBefore(renderer.z2d_hAlign),
        .shareBeforeY = shareBefore(renderer.z2d_vAlign),
    };
    // Only the characters are kept, so the layout's own storage serves every renderer.
    thread_local display::TextLines lines;
    display::layOutText(renderer.z2d_units, TextureGlyphs(font), box, lines);

    renderer.z2d_chars.clear();
    for (const display::TextSlot& slot : lines.slots) {
        renderer.z2d_chars.push_back({.z2d_charCode = slot.code,
                                      .fontChar = slot.glyph ? font.getChar(slot.code) : nullptr,
                                      .x = slot.x,
                                      .y = slot.y,
                                      .line = slot.line,
                                      .whiteSpace = slot.whiteSpace,
                                      .textIndex = slot.textIndex});
    }
    renderer.z2d_lineCount = lines.lineCount;
    renderer.z2d_maxVisibleLine = lines.maxVisibleLine;
    renderer.z2d_textWidth = lines.textWidth;
    renderer.z2d_textHeight = lines.textHeight;
    renderer.z2d_width = lines.width;
    renderer.z2d_height = lines.height;
}

} // namespace duzeva::zentile
