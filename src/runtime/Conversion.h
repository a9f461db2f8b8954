#pragma once

#include "runtime/Value.h"

#include <any>
#include <span>
#include <type_traits>

namespace duzeva {

namespace detail {

template <class T, template <class...> class Template>
inline constexpr bool isInstanceOf = false;
template <template <class...> class Template, class... Args>
inline constexpr bool isInstanceOf<Template<Args...>, Template> = true;

template <class T>
concept Holder = isInstanceOf<T, Ref> || isInstanceOf<T, Weak>;

template <class T>
concept ObjectPointer = std::is_pointer_v<T> && std::is_convertible_v<T, const Object*>;

/// The class that a `Ref`, a `Weak` or a pointer leads to.
template <class T>
using Pointee = std::remove_cvref_t<decltype(*std::declval<T>())>;

template <class T>
concept NamedEnum = std::is_enum_v<T> && requires(T value) { enumNames(value); };

Value box(std::any content);
const std::any& unbox(const Value& value, const std::type_info& wanted);
std::size_t indexOfName(std::span<const std::string_view> names, const std::string& name);
std::string shortNameOf(const std::type_info& type);

} // namespace detail

/// Any C++ value as a `Value`. A vector becomes a new list. An enum becomes its number, or its name when a function
/// `std::span<const std::string_view> enumNames(E)` stands beside it. What has no kind of its own (a plain struct, a
/// callback, a `const Class*`) is boxed in an object, from which `fromValue` takes it out again.
template <class T>
Value toValue(const T& from) {
    if constexpr (detail::NamedEnum<T>) {
        return enumNames(from)[static_cast<std::size_t>(from)];
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<std::int64_t>(from);
    } else if constexpr (detail::isInstanceOf<T, std::optional>) {
        return from ? toValue(*from) : Value();
    } else if constexpr (detail::isInstanceOf<T, std::vector>) {
        Value list = Value::list();
        for (const auto& item : from) {
            list.push(toValue<typename T::value_type>(item));
        }
        return list;
    } else if constexpr (std::is_convertible_v<const T&, Value>) {
        return from;
    } else {
        return detail::box(from);
    }
}

/// The reverse of `toValue`. Null gives `T()`, any value can be read as a text, and every other mismatch throws
/// `CastException`.
template <class T>
T fromValue(const Value& value) {
    if constexpr (std::is_same_v<T, Value>) {
        return value;
    } else if (value.isNull()) {
        return T();
    } else if constexpr (std::is_same_v<T, bool>) {
        return value.asBool();
    } else if constexpr (std::is_same_v<T, int>) {
        return value.asInt();
    } else if constexpr (detail::NamedEnum<T>) {
        return static_cast<T>(value.isText() ? detail::indexOfName(enumNames(T()), value.asText()) : value.asInt64());
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        return static_cast<T>(value.asInt64());
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>(value.asDouble());
    } else if constexpr (std::is_same_v<T, std::string>) {
        return value.toText();
    } else if constexpr (std::is_same_v<T, std::string_view>) {
        return value.asText();
    } else if constexpr (detail::isInstanceOf<T, std::optional>) {
        return fromValue<typename T::value_type>(value);
    } else if constexpr (detail::isInstanceOf<T, std::vector>) {
        T items;
        for (const Value& item : value.items()) {
            items.push_back(fromValue<typename T::value_type>(item));
        }
        return items;
    } else if constexpr (detail::Holder<T> || detail::ObjectPointer<T>) {
        return cast<detail::Pointee<T>>(value).get();
    } else {
        return std::any_cast<T>(detail::unbox(value, typeid(T)));
    }
}

/// How view descriptions and prototypes spell the type `T`: "Bool", "Int", "Float", "String", "Dynamic",
/// "Array<Dynamic>", or the short name of a class, struct or named enum.
template <class T>
std::string typeNameOf() {
    if constexpr (std::is_same_v<T, Value>) {
        return "Dynamic";
    } else if constexpr (std::is_same_v<T, bool>) {
        return "Bool";
    } else if constexpr (std::is_integral_v<T> || (std::is_enum_v<T> && !detail::NamedEnum<T>)) {
        return "Int";
    } else if constexpr (std::is_floating_point_v<T>) {
        return "Float";
    } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
        return "String";
    } else if constexpr (detail::isInstanceOf<T, std::optional>) {
        return typeNameOf<typename T::value_type>();
    } else if constexpr (detail::isInstanceOf<T, std::vector> || detail::isInstanceOf<T, List>) {
        return "Array<Dynamic>";
    } else if constexpr (detail::Holder<T> || std::is_pointer_v<T>) {
        return typeNameOf<detail::Pointee<T>>();
    } else {
        return detail::shortNameOf(typeid(T));
    }
}

} // namespace duzeva
