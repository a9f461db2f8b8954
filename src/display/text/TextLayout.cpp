#include "display/text/TextLayout.h"

#include "runtime/Number.h"

#include <algorithm>
#include <cmath>

namespace duzeva::display {

namespace {

/// One pass over a text: it fills the slots, measures the text and aligns its lines.
/// The slots from `first` up to `end`. A line that was wrapped is measured and aligned up to `wordsEnd`, so the
/// spaces left at its break take no room; any other line up to its end.
struct Line {
    std::size_t first;
    std::size_t end;
    std::size_t wordsEnd;
};

/// One pass over a text into `result`, in the storage that it and `lines` have.
class Layout {
public:
    Layout(std::u16string_view units, const GlyphSource& font, const TextBox& box, TextLines& result,
           std::vector<Line>& lines)
        : _units(units), _font(font), _box(box), _result(result), _slots(result.slots), _lines(lines) {
        result.slots.clear();
        static_cast<TextMeasures&>(result) = {.width = box.width, .height = box.height};
        lines.clear();
    }

    void run();

private:
    /// These give false when the rest of the text cannot be laid out.
    bool addCharacter(char16_t code);
    bool wrapAtWhitespace();

    void place(TextSlot slot);
    void addBreak(char16_t code);
    void startNextLine(bool wrapped = false);
    void measure();
    void align();
    int closedLines() const { return static_cast<int>(_lines.size()); }
    bool isBoxed() const { return !_box.autoSize; }

    std::u16string_view _units;
    const GlyphSource& _font;
    const TextBox& _box;
    TextLines& _result;
    std::vector<TextSlot>& _slots;

    std::vector<Line>& _lines;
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

void Layout::run() {
    if (_box.autoSize) {
        _result.width = 0;
    }
    while (_textIndex < _units.size()) {
        const char16_t code = _units[_textIndex];
        if (code == u'\n' || code == u'\r') {
            if (_box.autoSize) {
                _result.width = std::max(_result.width, _pen);
            }
            startNextLine();
            addBreak(code);
        } else if (!addCharacter(code)) {
            break;
        }
    }
    _right = std::max(_right, _lastRight);
    _lines.push_back({_lineStart, _slots.size(), _slots.size()});
    measure();
    align();
}

bool Layout::addCharacter(char16_t code) {
    if (!_lastVisibleLine && isBoxed() && _box.height < _top + _box.linePitch) {
        _lastVisibleLine = closedLines() - 1;
    }
    const TextSlot slot{.code = code, .glyph = _font.glyph(code)};
    if (!slot.glyph) {
        ++_textIndex;
        return true;
    }
    if (_previousCode) {
        _pen += _box.scale * _font.kerning(*_previousCode, code);
    }

    if (isBoxed() && _pen + _box.scale * slot.glyphWidth() > _box.width) {
        if (!_box.wordWrap) {
            return false;
        }
        if (_box.wordWrapWhitespace) {
            if (code == u' ') {
                // The space itself is the break: the word before it fits, and the space stays at the line's end.
                place(slot);
                startNextLine(true);
                return true;
            }
            return wrapAtWhitespace();
        }
        startNextLine(true);
        if (code == u' ') {
            addBreak(code);
            return true;
        }
    }
    place(slot);
    return true;
}

bool Layout::wrapAtWhitespace() {
    std::size_t firstMoved = _wordStart;
    if (_wordStart <= _lineStart) {
        // The word fills the line, so only its last character moves down.
        if (_slots.size() - _lineStart < 2) {
            return false;
        }
        firstMoved = _wordStart = _slots.size() - 1;
    }
    if (firstMoved < _slots.size()) {
        _textIndex = _slots[firstMoved].textIndex;
        _slots.resize(firstMoved);
    }
    startNextLine(true);
    return true;
}

void Layout::place(TextSlot slot) {
    slot.x = _pen;
    slot.y = _top;
    slot.line = closedLines();
    slot.whiteSpace = slot.code == u' ';
    slot.textIndex = _textIndex++;
    _slots.push_back(slot);
    if (slot.whiteSpace || slot.code == u'.') {
        _wordStart = _slots.size();
    }
    _lastRight = slot.x + _box.scale * slot.glyphWidth();
    _pen += _box.scale * (slot.advance() + _box.tracking);
    _previousCode = slot.code;
}

void Layout::addBreak(char16_t code) {
    _slots.push_back(
        {.code = code, .y = _top, .line = closedLines() - 1, .whiteSpace = true, .textIndex = _textIndex++});
    _lineStart = _slots.size();
}

void Layout::startNextLine(bool wrapped) {
    if (!_lastVisibleLine && isBoxed() && _box.height < _top + 2 * _box.linePitch) {
        _lastVisibleLine = closedLines();
    }
    Line line{_lineStart, _slots.size(), _slots.size()};
    if (wrapped) {
        // The slot placed last may have moved down with its word, and the spaces before the break are not seen:
        // the line reaches as far as its last glyph that stays.
        while (line.wordsEnd > line.first && _slots[line.wordsEnd - 1].whiteSpace) {
            --line.wordsEnd;
        }
        if (line.wordsEnd > line.first) {
            const TextSlot& last = _slots[line.wordsEnd - 1];
            _right = std::max(_right, last.x + _box.scale * last.glyphWidth());
        }
    } else {
        _right = std::max(_right, _lastRight);
    }
    _lastRight = 0;
    _lines.push_back(line);
    _lineStart = _slots.size();
    _top += _box.linePitch;
    _pen = 0;
    _previousCode.reset();
}

void Layout::measure() {
    _result.lineCount = closedLines();
    _result.maxVisibleLine = _lastVisibleLine.value_or(closedLines() - 1);
    _result.textWidth = _right;
    _result.textHeight = _top + _box.lineHeight;
    if (_box.autoSize) {
        _result.width = _result.textWidth = std::max(_right, _result.width);
        _result.height = _result.textHeight;
    }
}

void Layout::align() {
    const double blockHeight = _box.lineHeight + _box.linePitch * _result.maxVisibleLine;
    const double offsetY = (_result.height - blockHeight) * _box.shareBeforeY;
    for (const Line& line : _lines) {
        if (line.first == line.end) {
            continue;
        }
        const TextSlot& last = _slots[(line.wordsEnd > line.first ? line.wordsEnd : line.end) - 1];
        const double lineWidth = last.x + _box.scale * last.advance() - _box.scale * last.xoffset();
        const double offsetX = (_result.width - lineWidth) * _box.shareBeforeX;
        for (std::size_t index = line.first; index < line.end; ++index) {
            _slots[index].x += offsetX;
            _slots[index].y += offsetY;
        }
    }
}

} // namespace

TextLines layOutText(std::u16string_view units, const GlyphSource& font, const TextBox& box) {
    TextLines result;
    layOutText(units, font, box, result);
    return result;
}

void layOutText(std::u16string_view units, const GlyphSource& font, const TextBox& box, TextLines& into) {
    // A layout calls nothing that lays out again, so one list of lines serves every layout on a thread.
    thread_local std::vector<Line> lines;
    Layout(units, font, box, into, lines).run();
    lines.clear();
}

double snapToPixel(double value, PixelSnap snap) {
    switch (snap) {
    case PixelSnap::Floor:
        return std::floor(value);
    case PixelSnap::Round:
        return roundHalfUp(value);
    case PixelSnap::Ceil:
        return std::ceil(value);
    case PixelSnap::Off:
        break;
    }
    return value;
}

} // namespace duzeva::display
