/*
 * Converts between numbers and text on top of `to_chars` and `from_chars`, and narrows doubles to
 * integers with saturation. Reading runs in two stages: a scanner takes a number off the front and
 * returns it with the remaining text, then the public function either demands that only white
 * space remains or ignores the rest. Writing starts from the shortest scientific form and, for
 * plain text, moves the decimal point by hand.
 */
#include "runtime/Number.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace duzeva {
namespace {

constexpr double SMALLEST_PLAIN_NUMBER = 1e-6;
constexpr double SMALLEST_LARGE_NUMBER = 1e21;

/// What was read from the start of a text, and the text behind it.
template <class T>
struct Scanned {
    T value;
    std::string_view rest;
};

template <class Integer>
Integer saturate(double value) {
    using Limits = std::numeric_limits<Integer>;
    // NaN must go first: it fails both comparisons below and would reach the cast, which is
    // undefined for it.
    if (std::isnan(value)) {
        return 0;
    }
    // The largest 64-bit integer rounds up to 2^63 as a double, so ">=" is needed to catch 2^63
    // itself, which the cast could not hold.
    if (value >= static_cast<double>(Limits::max())) {
        return Limits::max();
    }
    if (value <= static_cast<double>(Limits::min())) {
        return Limits::min();
    }
    return static_cast<Integer>(value);
}

std::string scientificText(double value) {
    // Without a precision, `to_chars` writes the fewest digits that read back as the same double,
    // at most 24 characters here.
    std::array<char, 32> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific);
    return {buffer.data(), end.ptr};
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view skipSpace(std::string_view text) {
    // A text of nothing but white space finds no position, and the `min` turns that into an empty
    // result.
    return text.substr(std::min(text.find_first_not_of(" \t\n\v\f\r"), text.size()));
}

/// Takes a sign off the front and tells whether it was a minus.
bool takeSign(std::string_view& text) {
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) {
        text.remove_prefix(1);
    }
    return negative;
}

/// Tells which way a number lies outside the range of a double.
bool isBelowOne(std::string_view number) {
    const std::string_view mantissa = number.substr(0, number.find_first_of("eE"));
    const auto point = static_cast<double>(std::min(mantissa.find('.'), mantissa.size()));
    const auto firstDigit = static_cast<double>(mantissa.find_first_of("123456789"));
    const double exponent = mantissa == number ? 0 : parseDouble(number.substr(mantissa.size() + 1)).value_or(0);
    // The sum places the first nonzero digit relative to the point: "1e-400" gives 1 - 0 - 400 =
    // -399, so it is tiny, and "1e400" gives 401, so it is huge. Working in doubles lets an
    // exponent too long for any integer count as infinity and keep its direction.
    return point - firstDigit + exponent < 0;
}

std::optional<Scanned<double>> scanDouble(std::string_view text) {
    text = skipSpace(text);
    const bool negative = takeSign(text);
    // from_chars would also take "inf", "nan" and a second sign.
    if (text.empty() || !(isDigit(text.front()) || text.front() == '.')) {
        return std::nullopt;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::invalid_argument) {
        return std::nullopt;
    }
    const auto length = static_cast<std::size_t>(end - text.data());
    // `from_chars` leaves `value` untouched here but still sets `end` behind the whole number.
    if (error == std::errc::result_out_of_range) {
        value = isBelowOne(text.substr(0, length)) ? 0 : std::numeric_limits<double>::infinity();
    }
    // The sign comes last, so it also reaches the replaced values: "-1e999" gives minus infinity.
    return Scanned<double>{negative ? -value : value, text.substr(length)};
}

std::optional<Scanned<std::int64_t>> scanInt(std::string_view text, bool allowHexadecimal) {
    text = skipSpace(text);
    const bool negative = takeSign(text);
    int base = 10;
    if (allowHexadecimal && (text.starts_with("0x") || text.starts_with("0X"))) {
        text.remove_prefix(2);
        base = 16;
    }
    // Reading into an unsigned type makes `from_chars` refuse a second minus, and leaves room for
    // the magnitude of the smallest integer, which is one more than that of the largest.
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    const auto limit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (negative ? 1 : 0);
    if (error != std::errc() || magnitude > limit) {
        return std::nullopt;
    }
    // The subtraction wraps in unsigned arithmetic, so 9223372036854775808 after a minus becomes
    // the smallest integer without signed overflow.
    const auto value = static_cast<std::int64_t>(negative ? 0 - magnitude : magnitude);
    return Scanned<std::int64_t>{value, text.substr(static_cast<std::size_t>(end - text.data()))};
}

template <class T>
std::optional<T> valueIfWhole(const std::optional<Scanned<T>>& scanned) {
    if (!scanned || !skipSpace(scanned->rest).empty()) {
        return std::nullopt;
    }
    return scanned->value;
}

} // namespace

double roundHalfUp(double value) {
    return std::floor(value + 0.5);
}

int toInt(double value) {
    return saturate<int>(value);
}

std::int64_t toInt64(double value) {
    return saturate<std::int64_t>(value);
}

// Rounding stays in double and only `toInt` narrows, so 3e9 gives the largest `int` and NaN gives
// 0.
int roundToInt(double value) {
    return toInt(roundHalfUp(value));
}

int floorToInt(double value) {
    return toInt(std::floor(value));
}

int ceilToInt(double value) {
    return toInt(std::ceil(value));
}

std::string numberToText(double value) {
    const double magnitude = std::abs(value);
    const bool isExtreme = magnitude < SMALLEST_PLAIN_NUMBER || magnitude >= SMALLEST_LARGE_NUMBER;
    // Zero and the infinities count as extreme by magnitude but have no use for an exponent. NaN
    // fails both comparisons and so comes here too.
    if (!isExtreme || value == 0 || std::isinf(value)) {
        return numberToPlainText(value);
    }
    std::string text = scientificText(value);
    // Skips the "e" and its sign. `to_chars` writes at least two exponent digits, so "1e-07" loses
    // one zero and becomes "1e-7", while "1e+21" stays.
    const std::size_t exponentDigits = text.find('e') + 2;
    if (text[exponentDigits] == '0') {
        text.erase(exponentDigits, 1);
    }
    return text;
}

std::string numberToPlainText(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    if (value == 0) {
        return "0";
    }
    // The fixed format would spell out every digit of a large number, not only those that tell it from its neighbours.
    const std::string scientific = scientificText(std::abs(value));
    const std::size_t exponentMark = scientific.find('e');
    // How many digits stand before the point: "1.2345e+03" has 4. Zero or less means that the
    // number is below one.
    const std::int64_t wholeDigits = *parseInt(std::string_view(scientific).substr(exponentMark + 1)) + 1;
    std::string digits = scientific.substr(0, exponentMark);
    std::erase(digits, '.');

    if (wholeDigits <= 0) {
        // 0.00025 is "2.5e-04", so `wholeDigits` is -3 and "25" gets "0.000" in front.
        digits.insert(0, "0." + std::string(static_cast<std::size_t>(-wholeDigits), '0'));
    } else if (wholeDigits < std::ssize(digits)) {
        // 1234.5 has the digits "12345" and 4 whole ones, so the point goes in at 4.
        digits.insert(static_cast<std::size_t>(wholeDigits), 1, '.');
    } else {
        // 1500 has only the digits "15", and zeros fill it up to 4.
        digits.resize(static_cast<std::size_t>(wholeDigits), '0');
    }
    return value < 0 ? '-' + digits : digits;
}

std::optional<double> parseDouble(std::string_view text) {
    return valueIfWhole(scanDouble(text));
}

std::optional<std::int64_t> parseInt(std::string_view text) {
    // Without hexadecimal, "0x10" scans as 0 with "x10" left over, and is refused.
    return valueIfWhole(scanInt(text, false));
}

std::optional<double> parseLeadingDouble(std::string_view text) {
    const auto scanned = scanDouble(text);
    return scanned ? std::optional(scanned->value) : std::nullopt;
}

std::optional<std::int64_t> parseLeadingInt(std::string_view text) {
    // "0x1F" gives 31 here, but a bare "0x" has no digits and gives nothing, not 0.
    const auto scanned = scanInt(text, true);
    return scanned ? std::optional(scanned->value) : std::nullopt;
}

} // namespace duzeva
