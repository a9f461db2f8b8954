/*
 * Draws a line of marked-up text: `parse` splits it into runs of one style and colour, and `draw`
 * measures all the runs to size the black box, then draws them over it from left to right. The
 * markup is parsed again at each draw of a visible panel.
 */
#include "host/overlay/TextPanel.h"

#include "host/overlay/Painter.h"
#include "host/overlay/Palette.h"
#include "runtime/Text.h"

#include <charconv>

namespace duzeva::host {

namespace {

constexpr int FONT_SIZE = 20;
constexpr float PADDING = 4;
constexpr float HEIGHT = 32;

struct Run {
    std::u32string text;
    FontStyle style{FONT_SIZE};
    Color color = palette::WHITE;
};

/// From "rrggbb" or "rrggbbaa".
Color parseColor(std::string_view digits) {
    // Stays 0, which gives black, where no hex digit can be read. "ff000080" gives the colour
    // 0xff0000 with an alpha of 128/255.
    std::uint32_t value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    return digits.size() == 8 ? Color::fromRgb(value >> 8, static_cast<float>(value & 0xFF) / 255)
                              : Color::fromRgb(value);
}

/// False when the text is no tag that the panel knows.
bool applyTag(std::string_view tag, Run& run) {
    constexpr std::string_view COLOR_TAG = "<color=#";
    if (tag == "<b>" || tag == "</b>") {
        run.style.bold = tag == "<b>";
    } else if (tag == "</color>") {
        // Colours do not nest: a closing tag goes back to white, not to the colour before.
        run.color = palette::WHITE;
    } else if (tag.starts_with(COLOR_TAG)) {
        run.color = parseColor(tag.substr(COLOR_TAG.size(), tag.size() - COLOR_TAG.size() - 1));
    } else {
        return false;
    }
    return true;
}

std::vector<Run> parse(std::string_view markup) {
    // Starts with one empty run, so that `back` has a run to return.
    std::vector<Run> runs(1);
    for (std::size_t offset = 0; offset < markup.size();) {
        const std::size_t tagEnd = markup[offset] == '<' ? markup.find('>', offset) : std::string_view::npos;
        // The style and colour so far carry over, so bold text stays bold through a change of
        // colour. A `<` that opens no known tag is added as plain text.
        Run next{.style = runs.back().style, .color = runs.back().color};
        if (tagEnd != std::string_view::npos && applyTag(markup.substr(offset, tagEnd + 1 - offset), next)) {
            runs.push_back(next);
            offset = tagEnd + 1;
        } else {
            runs.back().text += text::nextCodePoint(markup, offset);
        }
    }
    return runs;
}

} // namespace

void TextPanel::draw(Painter& painter) const {
    if (!_visible) {
        return;
    }
    const std::vector<Run> runs = parse(_text);
    float width = 0;
    for (const Run& run : runs) {
        width += painter.textWidth(run.text, run.style);
    }
    painter.fill({0, 0, width + 2 * PADDING, HEIGHT}, palette::BLACK);

    float left = PADDING;
    for (const Run& run : runs) {
        painter.drawText(run.text, left, HEIGHT / 2, run.style, run.color);
        left += painter.textWidth(run.text, run.style);
    }
}

} // namespace duzeva::host
