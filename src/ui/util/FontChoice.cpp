/*
 * Prepares label text for display: replaces a captioned link with its address, decides where lines
 * may break, and reads an outline width from a font's name.
 */
#include "ui/util/FontChoice.h"

#include "runtime/Number.h"
#include "runtime/Text.h"
#include "runtime/Value.h"

namespace duzeva::ui {

std::string LabelText::withBareAddress(const std::string& text) {
    std::size_t marker = text.find("@http://");
    if (marker == std::string::npos) {
        marker = text.find("@https://");
    }
    if (marker == std::string::npos) {
        return text;
    }
    const std::string head = text.substr(0, marker);
    std::string rest = text.substr(marker + 1);
    if (const std::size_t closing = rest.find('@'); closing != std::string::npos) {
        rest.erase(closing, 1);
    }
    // Cuts the caption off at the last "@" before the link, so a head of "See @here" leaves "See
    // ". Without such a sign rfind gives npos, and the whole head stays.
    return head.substr(0, head.rfind('@')) + rest;
}

void LabelText::assignWithBareAddress(std::string& shown, const std::string& text) {
    // Both link markers begin with "@http", so one search spares ordinary text the temporary
    // strings.
    if (text.find("@http") == std::string::npos) {
        shown.assign(text);
    } else {
        shown = withBareAddress(text);
    }
}

bool LabelText::wrapsAtWhitespace(const std::string& text, bool wordWrap) {
    return wordWrap && WHITESPACE_WORDWRAP_ENABLED && text.find_first_of(" .") != std::string::npos;
}

int LabelText::outlineFromName(const std::string& name) {
    if (const std::vector<std::string> pieces = text::split(name, "-"); pieces.size() > 1) {
        return Value(parseLeadingInt(pieces[1]).value_or(0)).asInt();
    }
    return 0;
}

} // namespace duzeva::ui
