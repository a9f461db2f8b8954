#pragma once

#include "runtime/Value.h"
#include "runtime/Xml.h"

#include <map>

// The UI framework's small helpers for colours, texts, numbers and XML.
namespace duzeva::ui {

struct ColorUtils {
    /// Reads "#RRGGBB", "#AARRGGBB", a "0x" form or a decimal number; 0 for a text without a number.
    static int parseColorHex(std::string_view hex);
    /// The alpha (0 to 1) of "#AARRGGBB" or "0xAARRGGBB"; 1 for a text of any other length.
    static double parseAlpha(std::string_view hex);
    /// 0xRRGGBB from channels between 0 and 1.
    static int fromRGB(double r, double g, double b);
    /// One colour tinted by the other, channel by channel. The result has no alpha byte.
    static int multiply(int first, int second);
};

struct LocalizationUtil {
    /// Puts each value, in turn, in place of the first "%s" that is left in the text.
    static std::string replaceSpecials(std::string localizationString, const std::vector<Value>& values);
};

struct StringUtils {
    static std::string replaceOnce(std::string_view text, std::string_view pattern, std::string_view repl);
    static bool isEmpty(const std::optional<std::string>& str) { return !str || str->empty(); }
    /// Ignores letter case.
    static bool endsWith(std::string_view input, std::string_view suffix);
};

struct NumberUtils {
    /// `b` when either is NaN.
    static double maxFast(double a, double b) { return a > b ? a : b; }
    static int maxFastInt(int a, int b) { return a > b ? a : b; }
    /// A comparison for ascending order, under which numbers less than 1 apart are equal.
    static int sortNumbers(double first, double second);
};

struct XmlUtils {
    static Xml getFirstElement(const Xml& xml) { return xml.firstElement(); }
    static std::vector<Xml> getAllElements(const Xml& xml) { return xml.elements(); }
    static std::map<std::string, std::string> getAttributes(const Xml& xml);
    /// The trimmed text of an element, or of its first child element called `elementName`. Nothing when that element
    /// is missing or empty; throws `XmlError` when its content begins with another element.
    static std::optional<std::string> getText(const Xml& xmlData, std::optional<std::string_view> elementName = {});
};

} // namespace duzeva::ui
