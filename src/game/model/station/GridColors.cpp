#include "game/model/station/GridColors.h"

#include "runtime/Text.h"

#include <cctype>
#include <cstdlib>

namespace duzeva::game {

namespace {

constexpr std::array<int, GridColors::STATES * 2> DEFAULT_COLORS = {
    0xCCCCCC, 0x000000, -1, -1, 0x6B832F, 0x404F1C, 0xCCCCCC, 0x000000, 0x7BFA2D, 0x4A961B, 0xFF5555, 0x993333,
};

constexpr const char* STATE_NAMES[GridColors::STATES] = {"empty",   "full",       "valid",
                                                         "invalid", "item_valid", "item_invalid"};

/// A decimal or 0x number with an optional sign after leading blanks, and anything but blanks after its digits. 0
/// for anything else: such a colour is drawn black.
int parseColor(const std::string& piece) {
    std::size_t at = 0;
    while (at < piece.size() && std::isspace(static_cast<unsigned char>(piece[at]))) {
        ++at;
    }
    const char* start = piece.c_str() + at;
    char* end = nullptr;
    // Base 10 unless the digits start with 0x: a leading zero is not octal here.
    const char* digits = start + ((*start == '+' || *start == '-') ? 1 : 0);
    const bool hex = digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
    const long value = std::strtol(start, &end, hex ? 16 : 10);
    if (end == start) {
        return 0;
    }
    if (*end != '\0' && std::isspace(static_cast<unsigned char>(*end))) {
        return 0;
    }
    return static_cast<int>(value);
}

} // namespace

std::array<int, GridColors::STATES * 2> GridColors::colors = DEFAULT_COLORS;

void GridColors::init(const std::string& data) {
    if (data.empty()) {
        return;
    }
    const auto pieces = text::split(data, ",");
    if (pieces.size() % 3 != 0) {
        return;
    }
    for (std::size_t i = 0; i < pieces.size(); i += 3) {
        for (int state = 0; state < STATES; ++state) {
            if (pieces[i] == STATE_NAMES[state]) {
                colors[static_cast<std::size_t>(state * 2)] = parseColor(pieces[i + 1]);
                colors[static_cast<std::size_t>(state * 2 + 1)] = parseColor(pieces[i + 2]);
            }
        }
    }
}

bool GridColors::isInvalid(int index) {
    return colors.at(static_cast<std::size_t>(index)) == -1;
}

unsigned GridColors::getARGBColor(int index) {
    return static_cast<unsigned>(colors.at(static_cast<std::size_t>(index))) | 0xFF000000U;
}

void GridColors::reset() {
    colors = DEFAULT_COLORS;
}

} // namespace duzeva::game
