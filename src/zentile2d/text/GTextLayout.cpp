#include "zentile2d/text/GTextLayout.h"

#include "runtime/Text.h"
#include "zentile2d/debug/GDebug.h"
#include "zentile2d/utils/AlignShare.h"

#include <algorithm>

namespace duzeva::zentile {

GTextLayout::GTextLayout(GTextureTextRenderer& renderer)
    : _renderer(renderer), _slots(renderer.z2d_chars), _scale(renderer.scale()), _pitch(renderer.linePitch()) {}

void GTextLayout::run() {
    _slots.clear();
    if (_renderer.z2d_autoSize) {
        _renderer.z2d_width = 0;
    }
    while (_textIndex < _renderer.z2d_units.size()) {
        const char16_t code = _renderer.z2d_units[_textIndex];
        if (code == u'\n' || code == u'\r') {
            if (_renderer.z2d_autoSize) {
                _renderer.z2d_width = std::max(_renderer.z2d_width, _pen);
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

bool GTextLayout::addCharacter(char16_t code) {
    const bool isBoxed = !_renderer.z2d_autoSize;
    if (!_lastVisibleLine && isBoxed && _renderer.z2d_height < _top + _pitch) {
        _lastVisibleLine = closedLines() - 1;
    }
    const GTextureFont& font = *_renderer.z2d_textureFont;
    const GTextureCharRenderable slot{.z2d_charCode = code, .fontChar = font.getChar(code)};
    if (!slot.fontChar) {
        if (GTextureTextRenderer::warnMissingCharTextures) {
            GDebug::warning("Texture for character " + text::fromCodePoint(code) + " with code " +
                            std::to_string(slot.z2d_charCode) + " not found!");
        }
        ++_textIndex;
        return true;
    }
    if (_previousCode) {
        _pen += _scale * font.getKerning(*_previousCode, code);
    }

    if (isBoxed && _pen + _scale * slot.glyphWidth() > _renderer.z2d_width) {
        if (!_renderer.z2d_wordWrap) {
            return false;
        }
        if (_renderer.z2d_wordWrapWhitespace) {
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

bool GTextLayout::wrapAtWhitespace() {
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

void GTextLayout::place(GTextureCharRenderable slot) {
    slot.x = _pen;
    slot.y = _top;
    slot.line = closedLines();
    slot.whiteSpace = slot.z2d_charCode == ' ';
    slot.textIndex = _textIndex++;
    _slots.push_back(slot);
    if (slot.whiteSpace || slot.z2d_charCode == '.') {
        _wordStart = _slots.size();
    }
    _lastRight = slot.x + _scale * slot.glyphWidth();
    _pen += _scale * (slot.advance() + _renderer.z2d_tracking);
    _previousCode = static_cast<char16_t>(slot.z2d_charCode);
}

void GTextLayout::addBreak(char16_t code) {
    _slots.push_back(
        {.z2d_charCode = code, .y = _top, .line = closedLines() - 1, .whiteSpace = true, .textIndex = _textIndex++});
    _lineStart = _slots.size();
}

void GTextLayout::startNextLine(bool wrapped) {
    if (!_lastVisibleLine && !_renderer.z2d_autoSize && _renderer.z2d_height < _top + 2 * _pitch) {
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
            const GTextureCharRenderable& last = _slots[line.wordsEnd - 1];
            _right = std::max(_right, last.x + _scale * last.glyphWidth());
        }
    } else {
        _right = std::max(_right, _lastRight);
    }
    _lastRight = 0;
    _lines.push_back(line);
    _lineStart = _slots.size();
    _top += _pitch;
    _pen = 0;
    _previousCode.reset();
}

void GTextLayout::measure() {
    _renderer.z2d_lineCount = closedLines();
    _renderer.z2d_maxVisibleLine = _lastVisibleLine.value_or(closedLines() - 1);
    _renderer.z2d_textWidth = _right;
    _renderer.z2d_textHeight = _top + _renderer.lineHeight();
    if (_renderer.z2d_autoSize) {
        _renderer.z2d_width = _renderer.z2d_textWidth = std::max(_right, _renderer.z2d_width);
        _renderer.z2d_height = _renderer.z2d_textHeight;
    }
}

void GTextLayout::align() {
    const double blockHeight = _renderer.lineHeight() + _pitch * _renderer.z2d_maxVisibleLine;
    const double offsetY = (_renderer.z2d_height - blockHeight) * shareBefore(_renderer.z2d_vAlign);
    for (const Line& line : _lines) {
        if (line.first == line.end) {
            continue;
        }
        const GTextureCharRenderable& last = _slots[(line.wordsEnd > line.first ? line.wordsEnd : line.end) - 1];
        const double lineWidth = last.x + _scale * last.advance() - _scale * last.xoffset();
        const double offsetX = (_renderer.z2d_width - lineWidth) * shareBefore(_renderer.z2d_hAlign);
        for (std::size_t index = line.first; index < line.end; ++index) {
            _slots[index].x += offsetX;
            _slots[index].y += offsetY;
        }
    }
}

} // namespace duzeva::zentile
