#pragma once

#include "runtime/Number.h"
#include "runtime/Value.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Typed readers of untyped data: server answers and JSON content.
///
/// A reader never throws. It converts where that makes sense (a number sent as text, a flag sent as 0 or 1). A missing
/// mandatory field, or a value of the wrong type in any field, logs a warning and gives the default. A list reads as a
/// map whose names are its indexes, and an object as the map of its described properties.
namespace duzeva::core::ReflectUtil {

inline constexpr int DEFAULT_STRING_TO_INT_VALUE = -1;
inline constexpr double DEFAULT_STRING_TO_FLOAT_VALUE = NOT_A_NUMBER;

/// `true` or `false` and nothing else, so that a default value in the flag's place does not compile.
struct Mandatory {
    template <std::same_as<bool> B>
    Mandatory(B flag) : isSet(flag) {}

    bool isSet;
};

Value getDynamicField(const Value& value, std::string_view name, Mandatory mandatory = true,
                      const Value& defaultValue = {});

/// Of integers only 1 is true, and of texts only "1" and "true".
bool getBoolField(const Value& value, std::string_view name, Mandatory mandatory = true, bool defaultValue = false);

/// Cuts a fraction toward zero. A text goes through `stringToInt`, so a bad one gives -1 and not the default.
int getIntField(const Value& value, std::string_view name, Mandatory mandatory = true, int defaultValue = 0);

/// A text goes through `stringToFloat`, so a bad one gives NaN and not the default.
double getFloatField(const Value& value, std::string_view name, Mandatory mandatory = true, double defaultValue = 0);

/// Also takes a number. A field that holds null gives none, and not the default.
std::optional<std::string> getStringField(const Value& value, std::string_view name, Mandatory mandatory = true,
                                          const std::optional<std::string>& defaultValue = {});

/// `getStringField` for callers to whom null and the empty text are the same.
std::string getTextField(const Value& value, std::string_view name, Mandatory mandatory = true,
                         const std::string& defaultValue = {});

/// Takes whatever passes `isObject`, and null.
Value getObjectField(const Value& value, std::string_view name, Mandatory mandatory = true,
                     const Value& defaultValue = {});

/// Takes a list, and null. The `items()` of either can be walked.
Value getArrayField(const Value& value, std::string_view name, Mandatory mandatory = true,
                    const Value& defaultValue = {});

/// A field that holds null is present.
bool hasField(const Value& value, std::string_view name);
/// Null when absent.
Value getField(const Value& value, std::string_view name);
/// The names in order. A number or a bool has none and logs a warning.
std::vector<std::string> getFields(const Value& value);

/// A whole number within 32 bits, however it was written.
bool isInt(const Value& value);
/// Any number.
bool isFloat(const Value& value);
bool isString(const Value& value);
bool isBool(const Value& value);
bool isArray(const Value& value);
/// A map, a list, an object or a text.
bool isObject(const Value& value);

/// Takes white space, a sign before or after, parentheses for a minus, "," between groups, "." and an exponent.
double stringToFloat(std::string_view text);
/// The same, for a number that is whole and within 32 bits.
int stringToInt(std::string_view text);

std::string intToString(int number);
std::string floatToString(double number);

} // namespace duzeva::core::ReflectUtil
