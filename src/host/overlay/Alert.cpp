/*
 * Queues modal boxes and lays the one on show out afresh at every draw. Drawing records where the
 * buttons came out in `_buttonBounds`, and the pointer methods test against that list, so a click
 * can hit only what was last drawn. A click goes from `pointerDown` through `pointerUp` to
 * `press`, which takes the box away and then runs the button's action. Whatever puts another box
 * on show must also drop `_buttonBounds` and `_heldButton`, as both belong to the buttons of the
 * box before.
 */
#include "host/overlay/Alert.h"

#include "host/overlay/Painter.h"
#include "host/overlay/Palette.h"
#include "runtime/Text.h"

#include <algorithm>
#include <cmath>

namespace duzeva::host {

namespace {

// The sizes in a window of 1280x720, which `OverlayScale` grows with the window.
constexpr float MAX_WIDTH = 560;
constexpr float SCREEN_MARGIN = 16;
constexpr float PADDING = 24;
constexpr float TITLE_PADDING = 16;
constexpr float TITLE_LINE_HEIGHT = 32;
constexpr float LINE_HEIGHT = 28;
constexpr float BUTTON_HEIGHT = 56;
// Two buttons and their gap fill the text's width exactly: 248 + 16 + 248 = 512 = 560 - 2 * 24.
constexpr float MAX_BUTTON_WIDTH = 248;
constexpr float BUTTON_GAP = 16;
constexpr float BUTTON_PADDING = 8;
constexpr float ACCENT_HEIGHT = 4;
constexpr float SHADOW_DROP = 4;
constexpr float PANEL_RADIUS = 16;
constexpr float BUTTON_RADIUS = 8;
// In the window's own pixels, as it bounds a font size that has been scaled already.
constexpr int SMALLEST_LABEL_SIZE = 12;
constexpr FontStyle TITLE_STYLE{24, true};
constexpr FontStyle MESSAGE_STYLE{20, false};
constexpr FontStyle BUTTON_STYLE{20, true};

/// Wrapped text that takes no more than the room there is.
class Paragraph {
public:
    Paragraph(Painter& painter, const std::string& content, FontStyle style, float lineHeight, Vector2 room)
        : _lines(painter.wrap(text::codePoints(content), room.x, style)), _style(style), _lineHeight(lineHeight) {
        // Rounds down to whole lines but keeps at least one, even where the room is negative. A
        // room of 492 with lines of 28 takes 17.
        const auto maxLines = static_cast<std::size_t>(std::max(1.0f, room.y / lineHeight));
        if (_lines.size() > maxLines) {
            _lines.resize(maxLines);
            _lines.back() += U'…';
        }
    }

    float height() const { return static_cast<float>(_lines.size()) * _lineHeight; }

    void draw(Painter& painter, float left, float top, const Color& color) const {
        for (const std::u32string& line : _lines) {
            painter.drawText(line, left, top + _lineHeight / 2, _style, color);
            top += _lineHeight;
        }
    }

private:
    std::vector<std::u32string> _lines;
    FontStyle _style;
    float _lineHeight;
};

// Paints the same rounded shape twice, clipped first to the title bar and then to the rest, so
// that two colours share one outline. The accent strip then covers the top of the lower part.
void drawPanel(Painter& painter, const OverlayScale& size, const Rect& panel, float barHeight) {
    const int radius = size.radius(PANEL_RADIUS);
    painter.fillRounded({panel.x, panel.y + size(SHADOW_DROP), panel.width, panel.height}, radius,
                        palette::faded(palette::BLACK, 0.3f));
    painter.setClip(Rect{panel.x, panel.y, panel.width, barHeight});
    painter.fillRounded(panel, radius, palette::NAVY);
    painter.setClip(Rect{panel.x, panel.y + barHeight, panel.width, panel.height - barHeight});
    painter.fillRounded(panel, radius, palette::CREAM);
    painter.setClip(std::nullopt);
    painter.fill({panel.x, panel.y + barHeight, panel.width, size(ACCENT_HEIGHT)}, palette::BRASS);
}

// Shrinks the label a pixel at a time until it fits. One still too wide at the smallest size
// starts at the left edge instead of being centred, so that the clip cuts off only its end.
void drawLabel(Painter& painter, const OverlayScale& size, const std::u32string& label, const Rect& area) {
    FontStyle style = size(BUTTON_STYLE);
    while (style.size > SMALLEST_LABEL_SIZE && painter.textWidth(label, style) > area.width) {
        --style.size;
    }
    const float left = area.x + std::max(0.0f, (area.width - painter.textWidth(label, style)) / 2);
    painter.setClip(area);
    painter.drawText(label, left, area.y + area.height / 2, style, palette::WHITE);
    painter.setClip(std::nullopt);
}

} // namespace

AlertId Alert::show(std::string title, std::string message, std::optional<AlertButton> first,
                    std::optional<AlertButton> second) {
    // Ids count up from 1 and are not given twice, so a late `dismiss` or `setMessage` for a box
    // that has gone finds nothing.
    Box box{.id = ++_lastId, .title = std::move(title), .message = std::move(message), .buttons = {}};
    if (first) {
        box.buttons.push_back(std::move(*first));
    }
    if (second) {
        box.buttons.push_back(std::move(*second));
    }
    const AlertId id = box.id;
    if (_shown && !_shown->buttons.empty()) {
        _waiting.push_back(std::move(box));
        return id;
    }
    _shown = std::move(box);
    // These are of the box just replaced. Without them, no click can land on the new box before it
    // has been drawn.
    _buttonBounds.clear();
    _heldButton.reset();
    return id;
}

// The shown box must be reset first, since `showNext` does nothing while one is up.
void Alert::hide() {
    _shown.reset();
    _buttonBounds.clear();
    _heldButton.reset();
    showNext();
}

void Alert::dismiss(AlertId id) {
    if (_shown && _shown->id == id) {
        hide();
        return;
    }
    std::erase_if(_waiting, [id](const Box& box) { return box.id == id; });
}

void Alert::clear() {
    // Emptied before `hide`, which would otherwise put the next box on show.
    _waiting.clear();
    hide();
}

void Alert::setMessage(AlertId id, std::string message) {
    if (_shown && _shown->id == id) {
        // Nothing else needs updating, as `draw` wraps the message and places the buttons anew
        // each time.
        _shown->message = std::move(message);
        return;
    }
    for (Box& box : _waiting) {
        if (box.id == id) {
            box.message = std::move(message);
        }
    }
}

const std::string& Alert::title() const {
    // Gives the returned reference something lasting to refer to when no box shows.
    static const std::string NONE;
    return _shown ? _shown->title : NONE;
}

const std::string& Alert::message() const {
    static const std::string NONE;
    return _shown ? _shown->message : NONE;
}

const std::vector<AlertButton>& Alert::buttons() const {
    static const std::vector<AlertButton> NONE;
    return _shown ? _shown->buttons : NONE;
}

void Alert::showNext() {
    if (_shown || _waiting.empty()) {
        return;
    }
    _shown = std::move(_waiting.front());
    _waiting.pop_front();
}

void Alert::press(std::size_t index) {
    // A copy, because `hide` destroys the box that holds the action. Hiding first also lets the
    // action call `show` without its box queueing behind the one just answered. `at` throws when
    // the index is out of range, or when no box shows.
    const std::function<void()> action = buttons().at(index).action;
    hide();
    if (action) {
        action();
    }
}

void Alert::pointerDown(Vector2 point) {
    _heldButton = buttonAt(point);
}

void Alert::pointerUp(Vector2 point) {
    const std::optional<std::size_t> held = std::exchange(_heldButton, std::nullopt);
    // A click counts only if it ends on the button where it began. The test of `held` is needed
    // because two empty optionals compare equal, so a release away from the buttons would pass.
    if (held && held == buttonAt(point)) {
        press(*held);
    }
}

std::optional<std::size_t> Alert::buttonAt(Vector2 point) const {
    for (std::size_t index = 0; index < _buttonBounds.size(); ++index) {
        if (_buttonBounds[index].contains(point)) {
            return index;
        }
    }
    return std::nullopt;
}

// Measures before it paints: the title's height and the fixed parts decide how much room the
// message gets, and the message's height then decides the panel's.
void Alert::draw(Painter& painter, Vector2 screenSize) {
    if (!_shown) {
        return;
    }
    const OverlayScale size(screenSize);
    const float width = std::min(size(MAX_WIDTH), screenSize.x - 2 * size(SCREEN_MARGIN));
    const float padding = size(PADDING);
    const float textWidth = width - 2 * padding;
    const float titleLineHeight = size(TITLE_LINE_HEIGHT);
    const float buttonHeight = size(BUTTON_HEIGHT);
    const Box& box = *_shown;
    const Paragraph title(painter, box.title, size(TITLE_STYLE), titleLineHeight, {textWidth, 2 * titleLineHeight});
    const float barHeight = title.height() + 2 * size(TITLE_PADDING);
    // Everything but the message. At a scale of 1, a title of one line and a button make 64 + 4 +
    // 48 + 80 = 196, which leaves the message 720 - 32 - 196 = 492 in a window 720 high.
    const float frameHeight =
        barHeight + size(ACCENT_HEIGHT) + 2 * padding + (box.buttons.empty() ? 0 : padding + buttonHeight);
    const Paragraph message(painter, box.message, size(MESSAGE_STYLE), size(LINE_HEIGHT),
                            {textWidth, screenSize.y - 2 * size(SCREEN_MARGIN) - frameHeight});
    const float height = frameHeight + message.height();
    const Rect panel{std::round((screenSize.x - width) / 2), std::round((screenSize.y - height) / 2), width, height};

    // Dims the whole screen behind the panel, so it must come first.
    painter.fill({0, 0, screenSize.x, screenSize.y}, palette::faded(palette::INK, 0.6f));
    drawPanel(painter, size, panel, barHeight);
    title.draw(painter, panel.x + padding, panel.y + size(TITLE_PADDING), palette::CREAM);
    message.draw(painter, panel.x + padding, panel.y + barHeight + size(ACCENT_HEIGHT) + padding, palette::INK);
    drawButtons(painter, size, {panel.x + padding, panel.y + height - padding - buttonHeight, textWidth, buttonHeight});
}

void Alert::drawButtons(Painter& painter, const OverlayScale& size, const Rect& row) {
    const float gap = size(BUTTON_GAP);
    // Half the row at most, even for a single button, so that two always fit side by side.
    const float width = std::min(size(MAX_BUTTON_WIDTH), std::floor((row.width - gap) / 2));
    const std::vector<AlertButton>& buttons = _shown->buttons;
    // The last button has no gap after it. With a width of 248 and a gap of 16, one button takes
    // 248 and starts 132 into a row of 512; two take all 512.
    const float totalWidth = static_cast<float>(buttons.size()) * (width + gap) - gap;
    Rect bounds{row.x + std::round((row.width - totalWidth) / 2), row.y, width, row.height};

    // Filled again in the order of the buttons, so that an index into one list fits the other.
    _buttonBounds.clear();
    for (std::size_t index = 0; index < buttons.size(); ++index) {
        const int radius = size.radius(BUTTON_RADIUS);
        painter.fillRounded(bounds, radius, index == 0 ? palette::GREEN : palette::NAVY);
        if (_heldButton == index) {
            painter.fillRounded(bounds, radius, palette::faded(palette::BLACK, 0.25f));
        }
        drawLabel(painter, size, text::codePoints(buttons[index].label), inset(bounds, size(BUTTON_PADDING), 0));
        _buttonBounds.push_back(bounds);
        bounds.x += width + gap;
    }
}

} // namespace duzeva::host
