/*
 * Implements a tagged value that keeps scalars and text in its own fields and reaches lists, maps
 * and objects through a shared reference, and writes such values as JSON. The accessors check the
 * kind before they cast, and the list and map functions go through asList and asMap, so a change
 * made through one copy shows in the others. Text form and JSON lean on each other: toText hands
 * lists and maps to toJson, whose tree builder takes toText for texts and objects.
 */
#include "runtime/Value.h"

#include "runtime/Exception.h"
#include "runtime/List.h"
#include "runtime/Number.h"
#include "runtime/ValueMap.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <ostream>

namespace duzeva {

namespace {

// Indexed by the number of the kind, so the order must match the enum `Kind`.
constexpr std::array KIND_NAMES{"null",   "a boolean", "an integer", "a number",
                                "a text", "a list",    "a map",      "an object"};

Value::Kind kindOf(const Object* object) {
    if (!object) {
        return Value::Kind::Null;
    }
    // Compares the exact class: an object of a class derived from ValueMap, or a list of another
    // item type, counts as a plain object. The null test has to come first, since typeid looks
    // into the object.
    if (typeid(*object) == typeid(ValueMap)) {
        return Value::Kind::Map;
    }
    return typeid(*object) == typeid(List<Value>) ? Value::Kind::List : Value::Kind::Object;
}

using Json = nlohmann::ordered_json;

constexpr double MAX_EXACT_INTEGER = 9007199254740992.0;

void checkWritingDepth(std::size_t depth) {
    // The outermost list or map has depth 0, so 256 levels pass and the next one throws. This also
    // ends the walk through a list that contains itself.
    if (depth >= MAX_JSON_DEPTH) {
        throw JsonException(fmt::format("JSON is nested more than {} levels deep", MAX_JSON_DEPTH));
    }
}

Json toDocument(const Value& value, std::size_t depth) {
    switch (value.kind()) {
    case Value::Kind::Null:
        return nullptr;
    case Value::Kind::Bool:
        return value.asBool();
    case Value::Kind::Integer:
        return value.asInt64();
    case Value::Kind::Double: {
        const double number = value.asDouble();
        // Up to this bound a double holds every whole number exactly, so 3.0 can be written as 3.
        // NaN fails the first test because it doesn't equal itself, and the infinities fail the
        // second.
        const bool isWhole = std::trunc(number) == number && std::abs(number) <= MAX_EXACT_INTEGER;
        return isWhole ? Json(value.asInt64()) : Json(number);
    }
    case Value::Kind::List: {
        checkWritingDepth(depth);
        Json::array_t items;
        for (const Value& item : value.items()) {
            items.push_back(toDocument(item, depth + 1));
        }
        return items;
    }
    case Value::Kind::Map: {
        checkWritingDepth(depth);
        // The keys are known to be distinct, so they are appended without the library's linear search.
        Json::object_t entries;
        entries.reserve(value.size());
        for (const auto& [key, item] : value.entries()) {
            entries.emplace_back(key, toDocument(item, depth + 1));
        }
        return entries;
    }
    case Value::Kind::Text:
    case Value::Kind::Object:
        break;
    }
    return value.toText();
}

} // namespace

Value::Value() = default;
Value::Value(std::nullptr_t) {}
// A null pointer must be caught here, because constructing a std::string from one is undefined.
Value::Value(const char* text) : Value(text ? Value(std::string(text)) : Value()) {}
Value::Value(std::string text) : _kind(Kind::Text), _text(std::move(text)) {}
Value::Value(std::string_view text) : _kind(Kind::Text), _text(text) {}
Value::Value(const Object* object) : _kind(kindOf(object)), _object(const_cast<Object*>(object)) {}
Value::Value(const Value&) = default;
Value& Value::operator=(const Value&) = default;
Value::~Value() = default;

Value::Value(Value&& other) noexcept {
    *this = std::move(other);
}

Value& Value::operator=(Value&& other) noexcept {
    if (this != &other) {
        _kind = std::exchange(other._kind, Kind::Null);
        _integer = other._integer;
        _double = other._double;
        _text = std::move(other._text);
        _object = std::move(other._object);
    }
    return *this;
}

Value Value::list(std::initializer_list<Value> items) {
    return list(std::vector<Value>(items));
}

Value Value::list(std::vector<Value> items) {
    // The conversion from Ref to Value runs kindOf, which recognises the new list.
    return make<List<Value>>(std::move(items));
}

Value Value::map(std::initializer_list<Entry> entries) {
    const auto map = make<ValueMap>();
    for (const auto& [key, value] : entries) {
        map->set(key, value);
    }
    return map;
}

bool Value::asBool() const {
    if (!isBool()) {
        throwIsNot("a boolean");
    }
    return _integer != 0;
}

int Value::asInt() const {
    using Limits = std::numeric_limits<int>;
    // Clamped while still 64 bits wide, as narrowing first would lose the high bits: with a 32-bit
    // int, 3000000000 gives 2147483647.
    return static_cast<int>(std::clamp<std::int64_t>(asInt64(), Limits::min(), Limits::max()));
}

std::int64_t Value::asInt64() const {
    // An integer is returned directly, since a detour through double would round large ones. Any
    // kind that is no number throws in asDouble.
    return isInteger() ? _integer : toInt64(asDouble());
}

double Value::asDouble() const {
    if (!isNumber()) {
        throwIsNot("a number");
    }
    return isInteger() ? static_cast<double>(_integer) : _double;
}

const std::string& Value::asText() const {
    if (!isText()) {
        throwIsNot("a text");
    }
    return _text;
}

Ref<List<Value>> Value::asList() const {
    if (!isList()) {
        throwIsNot("a list");
    }
    // The cast holds because kindOf gives this kind only to an exact List<Value>.
    return static_cast<List<Value>*>(object());
}

Ref<ValueMap> Value::asMap() const {
    if (!isMap()) {
        throwIsNot("a map");
    }
    return static_cast<ValueMap*>(object());
}

Object* Value::asObject() const {
    // Tests the reference rather than the kind, so lists and maps pass as well.
    if (!_object && !isNull()) {
        throwIsNot("an object");
    }
    return object();
}

std::string Value::toText() const {
    switch (_kind) {
    case Kind::Null:
        return "null";
    case Kind::Bool:
        return asBool() ? "true" : "false";
    case Kind::Integer:
        return std::to_string(_integer);
    case Kind::Double:
        return numberToText(_double);
    case Kind::Text:
        return _text;
    case Kind::List:
    case Kind::Map:
        return toJson(*this);
    case Kind::Object:
        break;
    }
    // Only Object gets here, and kindOf never gives that kind to a null pointer.
    return _object->toString();
}

std::size_t Value::size() const {
    if (isList()) {
        return items().size();
    }
    return isMap() ? entries().size() : 0;
}

const std::vector<Value>& Value::items() const {
    static const std::vector<Value> none;
    // The reference points into the shared list, so some owner of that list must outlive its use.
    // The empty vector is static for the same reason.
    return isNull() ? none : asList()->items();
}

const Value& Value::at(std::size_t index) const {
    return asList()->at(index);
}

void Value::push(Value item) const {
    // Const covers only this handle: the item goes into the shared list, and all copies of the
    // value see it.
    asList()->add(std::move(item));
}

const std::vector<Value::Entry>& Value::entries() const {
    static const std::vector<Entry> none;
    return isNull() ? none : asMap()->entries();
}

const Value& Value::operator[](std::string_view key) const {
    static const Value null;
    const Value* found = isMap() ? asMap()->find(key) : nullptr;
    // An absent key and a value that is no map both give the static null, which is itself no map,
    // so value["a"]["b"] ends in null at whichever step fails.
    return found ? *found : null;
}

bool Value::has(std::string_view key) const {
    return isMap() && asMap()->contains(key);
}

void Value::set(std::string_view key, Value value) const {
    asMap()->set(std::string(key), std::move(value));
}

bool Value::remove(std::string_view key) const {
    return asMap()->remove(key);
}

bool Value::operator==(const Value& other) const {
    // Two integers skip this branch and are compared exactly, since large neighbours can round to
    // the same double.
    if (isNumber() && other.isNumber() && (isDouble() || other.isDouble())) {
        return asDouble() == other.asDouble();
    }
    // The kind has to match as well: true and 1 both store 1 in `_integer` but are not equal.
    return _kind == other._kind && _integer == other._integer && _text == other._text && object() == other.object();
}

bool Value::deepEquals(const Value& other) const {
    if (isList() && other.isList()) {
        return std::ranges::equal(items(), other.items(), &Value::deepEquals);
    }
    if (isMap() && other.isMap()) {
        // With equal sizes and distinct keys, checking one direction is enough. `has` is needed
        // because a lookup gives null for an absent key, which would make {"a": null} equal {"b":
        // null}.
        return size() == other.size() && std::ranges::all_of(entries(), [&](const Entry& entry) {
                   return other.has(entry.first) && entry.second.deepEquals(other[entry.first]);
               });
    }
    return *this == other;
}

Value Value::deepCopy() const {
    if (isList()) {
        Value copy = list();
        for (const Value& item : items()) {
            copy.push(item.deepCopy());
        }
        return copy;
    }
    if (isMap()) {
        Value copy = map();
        for (const auto& [key, value] : entries()) {
            copy.set(key, value.deepCopy());
        }
        return copy;
    }
    // Scalars and texts are copied, but a plain object is still shared with the original.
    return *this;
}

void Value::throwIsNot(std::string_view wanted) const {
    throw CastException(fmt::format("Expected {}, found {}", wanted, KIND_NAMES.at(static_cast<std::size_t>(_kind))));
}

std::ostream& operator<<(std::ostream& stream, const Value& value) {
    return stream << value.toText();
}

std::string toJson(const Value& value, std::optional<int> indent) {
    // An indent of -1 selects the compact form. Non-ASCII characters are written as they are, and
    // the replace handler puts U+FFFD for ill-formed UTF-8, where the default would throw.
    return toDocument(value, 0).dump(indent.value_or(-1), ' ', false, Json::error_handler_t::replace);
}

} // namespace duzeva
