/*
 * Wraps a backend label in a group and reports the size of the text as the group's measured size.
 * HTML is reduced to plain text by `withoutMarkup` before it reaches the label. Changes of text or
 * format end in `onLabelResized`, which measures again. A size fixed from outside travels the
 * other way, to the label, through `setNativeWidth` and `setNativeHeight`.
 */
#include "ui/control/RichLabel.h"

#include "runtime/Text.h"
#include "ui/base/UIFramework.h"
#include "ui/base/UIGroup.h"
#include "ui/control/TextProperties.h"

#include <locale>

namespace duzeva::ui {

namespace {

// The total for each dimension, not for each side: a text of 100 by 20 measures 104 by 24.
constexpr double TEXT_MARGIN = 4;
constexpr double DEFAULT_MAX_MEASURED_WIDTH = 2000;

/// The ampersand comes last, so that nothing is decoded twice.
constexpr std::pair<std::string_view, std::string_view> ENTITIES[] = {
    {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&nbsp;", " "}, {"&amp;", "&"}};

/// The tag that `html` begins with. Empty if there is none, as in "< 3".
std::string_view leadingTag(std::string_view html) {
    if (html.size() < 2 || html[0] != '<' || (html[1] != '/' && !std::isalpha(html[1], std::locale::classic()))) {
        return {};
    }
    // A tag that is not closed counts as text, so its characters are shown.
    const std::size_t end = html.find('>');
    return end == std::string_view::npos ? std::string_view() : html.substr(0, end + 1);
}

bool endsLine(std::string_view tag) {
    // The search starts at 2 to pass over the slash of a closing tag, so a closing p gives "/p"
    // and a self-closed br gives "br". The tag must not be empty.
    const std::string name = text::toLower(tag.substr(1, tag.find_first_of(" />", 2) - 1));
    return name == "br" || name == "/p" || name == "/li";
}

std::string withoutMarkup(std::string_view html) {
    std::string plain;
    while (!html.empty()) {
        const std::string_view tag = leadingTag(html);
        if (tag.empty()) {
            plain += html.front();
        } else if (endsLine(tag)) {
            plain += '\n';
        }
        html.remove_prefix(tag.empty() ? 1 : tag.size());
    }
    // Entities are decoded after the tags are gone, so that an escaped less-than sign is shown and
    // cannot begin a tag.
    for (const auto& [entity, character] : ENTITIES) {
        plain = text::replaceAll(plain, entity, character);
    }
    return plain;
}

} // namespace

RichLabel::RichLabel(UIFactory* factory) : GroupUIControl(factory), _label(_framework->createLabel()) {
    _label->setMaxMeasuredWidth(DEFAULT_MAX_MEASURED_WIDTH);
    _container->addChild(_label);
    _label->onResized().add(bound(this, &RichLabel::onLabelResized));
}

void RichLabel::describe(ClassBuilder<RichLabel>& c) {
    c.base<GroupUIControl>()
        .property("htmlText", &RichLabel::htmlText, &RichLabel::setHtmlText)
        .readOnly("flLabel", &RichLabel::flLabel);
    describeText(c);
}

void RichLabel::setHtmlText(const std::string& html) {
    // Compares with the last HTML, not with what the label shows. Setting the same HTML again
    // after `setText` leaves the plain text in place.
    if (std::exchange(_htmlText, html) != html) {
        _label->setText(withoutMarkup(html));
        onLabelResized();
    }
}

void RichLabel::setText(const std::string& text) {
    if (std::exchange(_text, text) != text) {
        _label->setText(text);
        onLabelResized();
    }
}

void RichLabel::setTextFormat(UITextFormat* format) {
    if (format != textFormat()) {
        _label->setTextFormat(format);
        onLabelResized();
    }
}

void RichLabel::setTextColor(int color) {
    // Kept here because `setNativeColor` also colours the label, and `textColor` is to return what
    // was set through this method.
    _textColor = color;
    _label->setTextColor(color);
}

void RichLabel::onLabelResized() {
    setMeasuredHeight(textHeight() + TEXT_MARGIN);
    setMeasuredWidth(textWidth() + TEXT_MARGIN);
}

void RichLabel::setWidth(double width) {
    // Set before the base call, so that any `setNativeWidth` it leads to already passes the width
    // on. Nothing in this class clears the flag again.
    _fixedWidth = true;
    GroupUIControl::setWidth(width);
}

void RichLabel::setHeight(double height) {
    _fixedHeight = true;
    GroupUIControl::setHeight(height);
}

void RichLabel::setLayoutWidth(double width) {
    _fixedWidth = true;
    GroupUIControl::setLayoutWidth(width);
}

void RichLabel::setLayoutHeight(double height) {
    _fixedHeight = true;
    GroupUIControl::setLayoutHeight(height);
}

// A size that came from the text is not handed back to the label, which would wrap later texts at it.

void RichLabel::setNativeWidth(double width) {
    GroupUIControl::setNativeWidth(width);
    if (_fixedWidth) {
        _label->setWidth(width);
    }
}

// Each dimension has its own flag, so a label of fixed width can still take its height from the
// text.
void RichLabel::setNativeHeight(double height) {
    GroupUIControl::setNativeHeight(height);
    if (_fixedHeight) {
        _label->setHeight(height);
    }
}

} // namespace duzeva::ui
