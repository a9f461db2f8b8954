#pragma once

#include "runtime/Ref.h"

#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace duzeva {

template <class T>
class List;
class ValueMap;

/// The dynamic value: what JSON, view descriptions and properties reached by name are made of.
///
/// Copies of a value share its list or map, and a map keeps its insertion order. The `as...` accessors throw
/// `CastException` for a value of another kind; looking into a map never throws, so lookups can be chained.
class Value {
public:
    enum class Kind : std::uint8_t { Null, Bool, Integer, Double, Text, List, Map, Object };
    using Entry = std::pair<std::string, Value>;

    Value();
    Value(std::nullptr_t);
    Value(const char* text);
    Value(std::string text);
    Value(std::string_view text);
    /// A `List<Value>` gives a list, a `ValueMap` a map, and a null pointer null.
    Value(const Object* object);

    template <std::same_as<bool> B>
    Value(B flag) : _kind(Kind::Bool), _integer(flag) {}

    template <std::integral I>
        requires(!std::same_as<I, bool>)
    Value(I number) : _kind(Kind::Integer), _integer(static_cast<std::int64_t>(number)) {}

    template <std::floating_point F>
    Value(F number) : _kind(Kind::Double), _double(number) {}

    template <class T>
    Value(const Ref<T>& ref) : Value(ref.object()) {}

    template <class T>
    Value(const Weak<T>& weak) : Value(weak.object()) {}

    template <class T>
    Value(const std::optional<T>& optional) : Value(optional ? Value(*optional) : Value()) {}

    Value(const Value&);
    Value(Value&&) noexcept;
    Value& operator=(const Value&);
    Value& operator=(Value&&) noexcept;
    ~Value();

    /// A new list: `Value::list({1, "two"})`. For a vector of other things, see `toValue`.
    static Value list(std::initializer_list<Value> items = {});
    static Value list(std::vector<Value> items);
    /// A new map: `Value::map({{"id", 7}, {"name", "Mallard"}})`.
    static Value map(std::initializer_list<Entry> entries = {});

    Kind kind() const { return _kind; }
    bool isNull() const { return _kind == Kind::Null; }
    bool isBool() const { return _kind == Kind::Bool; }
    bool isInteger() const { return _kind == Kind::Integer; }
    bool isDouble() const { return _kind == Kind::Double; }
    bool isNumber() const { return isInteger() || isDouble(); }
    bool isText() const { return _kind == Kind::Text; }
    bool isList() const { return _kind == Kind::List; }
    bool isMap() const { return _kind == Kind::Map; }
    bool isObject() const { return _kind == Kind::Object; }

    bool asBool() const;
    /// Any number; a double is truncated, and one that doesn't fit saturates.
    int asInt() const;
    std::int64_t asInt64() const;
    double asDouble() const;
    const std::string& asText() const;
    Ref<List<Value>> asList() const;
    Ref<ValueMap> asMap() const;
    /// The object, list or map; a null pointer for null.
    Object* asObject() const;
    /// The object, list or map; a null pointer for every other kind. `as<T>(value)` goes through this.
    Object* object() const { return _object.get(); }

    /// The text form of any value: "null", "true", a number's shortest text, JSON for a list or map.
    std::string toText() const;

    /// The number of a list's items or a map's entries; 0 for every other kind.
    std::size_t size() const;

    /// A list's items. Null reads as an empty list, and every other kind throws.
    const std::vector<Value>& items() const;
    /// A list's item. Throws `RangeException` past the end.
    const Value& at(std::size_t index) const;
    void push(Value item) const;

    /// A map's entries in insertion order. Null reads as an empty map, and every other kind throws.
    const std::vector<Entry>& entries() const;
    /// A map's value, or null when the key is absent or this is no map. `has` tells absent from null.
    const Value& operator[](std::string_view key) const;
    bool has(std::string_view key) const;
    void set(std::string_view key, Value value) const;
    bool remove(std::string_view key) const;

    /// Numbers and texts compare by content (1 equals 1.0); lists, maps and objects by identity.
    bool operator==(const Value& other) const;
    /// Like `==`, but lists and maps compare by content, whatever the order of their keys.
    bool deepEquals(const Value& other) const;
    /// A copy that shares no list or map with this value.
    Value deepCopy() const;

private:
    [[noreturn]] void throwIsNot(std::string_view wanted) const;

    Kind _kind = Kind::Null;
    std::int64_t _integer = 0;
    double _double = 0;
    std::string _text;
    Ref<Object> _object;
};

std::ostream& operator<<(std::ostream& stream, const Value& value);

/// How deep JSON may nest, read or written: far beyond any real document, and shallow enough for code that walks a
/// value recursively.
inline constexpr std::size_t MAX_JSON_DEPTH = 256;

/// Writes JSON: compact, or one entry a line when `indent` is given. Whole doubles are written without a fraction,
/// NaN and the infinities as null, and objects as their `toString`. Throws `JsonException` for a value nested deeper
/// than `MAX_JSON_DEPTH`.
std::string toJson(const Value& value, std::optional<int> indent = {});

} // namespace duzeva
