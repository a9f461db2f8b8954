#pragma once

#include "zentile2d/geom/GPoint.h"
#include "zentile2d/text/GTextFormat.h"
#include "zentile2d/text/GTextLayout.h"
#include "zentile2d/text/GTextRenderer.h"
#include "zentile2d/text/GTextureFont.h"

#include <span>
#include <vector>

namespace duzeva::zentile {

class GMouseInput;

/// How glyphs snap to whole pixels.
enum class GTextureTextAccuracy { OFF, FLOOR, ROUND, CEIL };

/// Lays a text out in a bitmap font and draws it, with a caret or a selection when asked.
class GTextureTextRenderer : public GTextRenderer {
public:
    const Ref<GTextureFont>& textureFont() const { return z2d_textureFont; }
    /// Without it, the text ends at the first character that does not fit.
    bool wordWrap() const { return z2d_wordWrap; }
    /// Lines wrap after a space or a full stop, instead of anywhere.
    bool wordWrapWhitespace() const { return z2d_wordWrapWhitespace; }
    void setTextureFont(GTextureFont* font) { change(z2d_textureFont, Ref(font)); }
    void setWordWrap(bool value) { change(z2d_wordWrap, value); }
    void setWordWrapWhitespace(bool value) { change(z2d_wordWrapWhitespace, value); }

    /// The results of the last layout.
    std::span<const GTextureCharRenderable> chars() const { return z2d_chars; }
    int lineCount() const { return z2d_lineCount; }
    /// One less than the number of lines that fit the box.
    int maxVisibleLine() const { return z2d_maxVisibleLine; }

    void invalidate() override;
    /// Draws with the box's top left corner at (x, y).
    void render(double x, double y, double scaleX, double scaleY, double rotation, double inRed, double inGreen,
                double inBlue, double inAlpha);
    /// The caret is the font's "|", and the selection is `z2d_helperTexture`. Whichever is missing is not drawn.
    void renderSelection(double x, double y, double scaleX, double scaleY, double rotation);
    /// The slot index that a caret takes for a point in the box.
    int getCharAt(double x, double y) const;
    void captureMouseInput(GMouseInput* input);

    static inline bool warnMissingCharTextures = false;
    /// Multiplies every renderer's font scale.
    static inline double fontScaleMultiplier = 1;
    /// 4 by 4, with its pivot at its top left corner.
    static inline Weak<GTexture> z2d_helperTexture;

    double red = 1;
    double green = 1;
    double blue = 1;
    double alpha = 1;
    Ref<GTextFormat> format;
    GTextureTextAccuracy forcePixelAccuracy = GTextureTextAccuracy::ROUND;
    /// The centre of rotation, as fractions of the box.
    double z2d_pivotX = 0;
    double z2d_pivotY = 0;

    /// Slot indexes: a caret where they are equal, and a selection otherwise.
    int cursorStartIndex = 0;
    int cursorEndIndex = 0;
    bool enableCursor = false;
    /// The first line drawn.
    int scrollLine = 0;
    /// Keeps the last line in view.
    bool autoScroll = false;

private:
    double scale() const { return z2d_fontScale * fontScaleMultiplier; }
    double lineHeight() const { return scale() * z2d_textureFont->lineHeight; }
    double linePitch() const { return scale() * (z2d_lineSpace + z2d_textureFont->lineHeight); }
    double scrollOffset() const { return linePitch() * scrollLine; }
    GPoint caretPosition(int index) const;

    Ref<GTextureFont> z2d_textureFont;
    bool z2d_wordWrap = false;
    bool z2d_wordWrapWhitespace = true;
    std::vector<GTextureCharRenderable> z2d_chars;
    int z2d_lineCount = 0;
    int z2d_maxVisibleLine = 0;
    unsigned z2d_cursorBlinkCount = 0;
    /// Where a mouse selection began.
    int z2d_cursorCurrentIndex = 0;
};

} // namespace duzeva::zentile
