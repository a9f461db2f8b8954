#pragma once

#include "zentile2d/text/GTextureTextRenderer.h"

#include <optional>

namespace duzeva::zentile {

/// One pass of laying a renderer's text out: it fills the slots, measures the text and aligns its lines.
class GTextLayout {
public:
    /// The renderer must have a font.
    explicit GTextLayout(GTextureTextRenderer& renderer);

    void run();

private:
    /// The slots from `first` up to `end`. A line that was wrapped is measured and aligned up to `wordsEnd`, so the
    /// spaces left at its break take no room; any other line up to its end.
    struct Line {
        std::size_t first;
        std::size_t end;
        std::size_t wordsEnd;
    };

    /// These give false when the rest of the text cannot be laid out.
    bool addCharacter(char16_t code);
    bool wrapAtWhitespace();

    void place(GTextureCharRenderable slot);
    void addBreak(char16_t code);
    void startNextLine(bool wrapped = false);
    void measure();
    void align();
    int closedLines() const { return static_cast<int>(_lines.size()); }

    GTextureTextRenderer& _renderer;
    std::vector<GTextureCharRenderable>& _slots;
    const double _scale;
    const double _pitch;

    std::vector<Line> _lines;
    std::size_t _lineStart = 0;
    std::size_t _textIndex = 0;
    /// The slot after the last space or full stop.
    std::size_t _wordStart = 0;
    double _top = 0;
    double _pen = 0;
    /// The right edge of the widest line, and of the slot that was placed last.
    double _right = 0;
    double _lastRight = 0;
    std::optional<char16_t> _previousCode;
    std::optional<int> _lastVisibleLine;
};

} // namespace duzeva::zentile
