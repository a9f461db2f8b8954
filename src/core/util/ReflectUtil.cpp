/*
 * Turns untyped values into typed results. A typed reader hands its own type test to `read`, which
 * looks the field up with `findField`, logs what is due and yields none for a missing or refused
 * field. The reader then converts what it got or falls back to its default. Text that should be a
 * number goes through `stringToFloat`, even when an int is wanted, and the helpers before it bring
 * signs and separators into plain form.
 */
#include "core/util/ReflectUtil.h"

#include "core/log/Logger.h"
#include "runtime/Text.h"

namespace duzeva::core::ReflectUtil {
namespace {

using Position = ILogger::Position;

constexpr std::string_view CURRENCY_SIGN = "¤";

ILogger& logger() {
    // Created on the first call, so no logger is requested while static objects are still being
    // set up.
    static const Ref<ILogger> instance = Logger::getLogger("com.quillmark.client.utils.ReflectUtil");
    return *instance;
}

// None means absent; a field that holds null comes back as a null value, and the readers depend on
// that difference.
std::optional<Value> findField(const Value& value, std::string_view name) {
    if (value.isList()) {
        // A name that is no number becomes -1 and fails the range test below, so a list has no
        // such field.
        const std::int64_t index = parseInt(name).value_or(-1);
        if (index >= 0 && index < std::ssize(value.items())) {
            return value.at(static_cast<std::size_t>(index));
        }
    } else if (value.isObject()) {
        const Property* property = value.object()->getClass().findProperty(name);
        // A property without a getter counts as absent.
        if (property && property->get) {
            return property->get(value.object());
        }
    } else if (value.has(name)) {
        return value[name];
    }
    return std::nullopt;
}

/// The field when it is present and `accepts` it; otherwise none, after any warning that is due.
std::optional<Value> read(const Value& value, std::string_view name, Mandatory mandatory, std::string_view typeName,
                          bool (*accepts)(const Value&), Position reader = Position::current()) {
    std::optional<Value> field = findField(value, name);
    if (!field) {
        if (mandatory.isSet) {
            logger().warn("Mandatory field \"{0}\" is not defined!", {name}, {}, reader);
        }
    } else if (!accepts(*field)) {
        logger().warn("Field \"{1}\" does not contains valid {0} value!", {typeName, name}, {}, reader);
        // Dropping the refused value makes the caller use its default, just as for a missing
        // field.
        field.reset();
    }
    return field;
}

bool isNumberOrText(const Value& value) {
    return value.isNumber() || value.isText();
}

/// Rewrites the ways of marking a sign as one leading sign.
std::string withLeadingSign(const std::string& number) {
    // Both tests can hold only for two characters or more, so the length below never wraps. "(5)"
    // becomes "-5".
    if (number.starts_with('(') && number.ends_with(')')) {
        return "-" + text::trim(number.substr(1, number.size() - 2));
    }
    // "5-" becomes "-5". Empty text ends with neither sign, so `back()` is not reached for it.
    if (number.ends_with('-') || number.ends_with('+')) {
        return number.back() + text::trim(number.substr(0, number.size() - 1));
    }
    return number;
}

/// Group separators may stand only in the whole part, behind its first digit.
std::string withoutGroupSeparators(const std::string& number) {
    const std::size_t firstDigit = number.find_first_of("0123456789");
    const std::size_t wholeEnd = number.find_first_of(".eE");
    std::string result;
    // In "1,234.5" the first digit is at 0 and the whole part ends at 5, so the comma at 1 goes.
    // Without a point or exponent `wholeEnd` is npos and each comma behind the first digit goes;
    // without a digit all commas stay.
    for (std::size_t i = 0; i < number.size(); ++i) {
        if (number[i] != ',' || i < firstDigit || i > wholeEnd) {
            result += number[i];
        }
    }
    return result;
}

} // namespace

Value getDynamicField(const Value& value, std::string_view name, Mandatory mandatory, const Value& defaultValue) {
    // The test accepts everything, so only an absent field gives the default, and the empty type
    // name never reaches the log.
    return read(value, name, mandatory, "", [](const Value&) { return true; }).value_or(defaultValue);
}

bool getBoolField(const Value& value, std::string_view name, Mandatory mandatory, bool defaultValue) {
    const auto accepts = [](const Value& field) { return isBool(field) || isInt(field) || isString(field); };
    const auto field = read(value, name, mandatory, "bool", accepts);
    if (!field) {
        return defaultValue;
    }
    // One text form serves all three accepted types. The number 2 or the text "yes" passes the
    // type test and reads as false without a warning.
    const std::string text = field->toText();
    return text == "1" || text == "true";
}

int getIntField(const Value& value, std::string_view name, Mandatory mandatory, int defaultValue) {
    const auto field = read(value, name, mandatory, "int", isNumberOrText);
    if (!field) {
        return defaultValue;
    }
    // The number 3.7 gives 3, but the text "3.7" gives -1, because `stringToInt` refuses a
    // fraction.
    return field->isText() ? stringToInt(field->asText()) : field->asInt();
}

double getFloatField(const Value& value, std::string_view name, Mandatory mandatory, double defaultValue) {
    const auto field = read(value, name, mandatory, "float", isNumberOrText);
    if (!field) {
        return defaultValue;
    }
    return field->isText() ? stringToFloat(field->asText()) : field->asDouble();
}

std::optional<std::string> getStringField(const Value& value, std::string_view name, Mandatory mandatory,
                                          const std::optional<std::string>& defaultValue) {
    const auto accepts = [](const Value& field) { return field.isNull() || isNumberOrText(field); };
    const auto field = read(value, name, mandatory, "string", accepts);
    return field ? fromValue<std::optional<std::string>>(*field) : defaultValue;
}

std::string getTextField(const Value& value, std::string_view name, Mandatory mandatory,
                         const std::string& defaultValue) {
    // The default serves a missing or refused field only; a field that holds null gives the empty
    // text even when a default was passed.
    return getStringField(value, name, mandatory, defaultValue).value_or("");
}

Value getObjectField(const Value& value, std::string_view name, Mandatory mandatory, const Value& defaultValue) {
    // `isObject` refuses null, so null is let in separately and is returned as it is, without a
    // warning or the default.
    const auto accepts = [](const Value& field) { return field.isNull() || isObject(field); };
    return read(value, name, mandatory, "object", accepts).value_or(defaultValue);
}

Value getArrayField(const Value& value, std::string_view name, Mandatory mandatory, const Value& defaultValue) {
    const auto accepts = [](const Value& field) { return field.isNull() || isArray(field); };
    return read(value, name, mandatory, "array", accepts).value_or(defaultValue);
}

bool hasField(const Value& value, std::string_view name) {
    return findField(value, name).has_value();
}

Value getField(const Value& value, std::string_view name) {
    return findField(value, name).value_or(Value());
}

std::vector<std::string> getFields(const Value& value) {
    std::vector<std::string> names;
    if (value.isList()) {
        for (std::size_t index = 0; index < value.size(); ++index) {
            names.push_back(std::to_string(index));
        }
    } else if (value.isMap()) {
        for (const auto& [name, field] : value.entries()) {
            names.push_back(name);
        }
    } else if (value.isObject()) {
        for (const Property* property : value.object()->getClass().properties()) {
            names.push_back(property->name);
        }
    } else if (value.isNumber() || value.isBool()) {
        // Null and text have no names either, but pass without this warning.
        logger().warn("Given value is not an object!");
    }
    return names;
}

bool isInt(const Value& value) {
    // A fraction differs from its whole part, and NaN equals nothing, so both fail here.
    return value.isNumber() && value.asDouble() == toInt(value.asDouble());
}

bool isFloat(const Value& value) {
    return value.isNumber();
}

bool isString(const Value& value) {
    return value.isText();
}

bool isBool(const Value& value) {
    return value.isBool();
}

bool isArray(const Value& value) {
    return value.isList();
}

bool isObject(const Value& value) {
    return !value.isNull() && !value.isNumber() && !value.isBool();
}

double stringToFloat(std::string_view text) {
    if (const auto plain = parseDouble(text)) {
        return *plain;
    }
    // Reached only when the text is not a plain number. "(¤1,234.50)" becomes "( 1,234.50)", then
    // "-1,234.50", then "-1234.50". The sign must move first, since the parentheses are no part of
    // what `parseDouble` gets.
    const std::string number = text::trim(text::replaceFirst(text, CURRENCY_SIGN, " "));
    return parseDouble(withoutGroupSeparators(withLeadingSign(number))).value_or(DEFAULT_STRING_TO_FLOAT_VALUE);
}

int stringToInt(std::string_view text) {
    // A double holds every 32-bit integer exactly, so the detour loses nothing. "7.0" gives 7,
    // while "7.5" and NaN give -1, which callers cannot tell from the text "-1".
    const double number = stringToFloat(text);
    return isInt(number) ? toInt(number) : DEFAULT_STRING_TO_INT_VALUE;
}

std::string intToString(int number) {
    return std::to_string(number);
}

std::string floatToString(double number) {
    return numberToText(number);
}

} // namespace duzeva::core::ReflectUtil
