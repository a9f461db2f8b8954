/*
 * Converts a loaded `Value` to the form a caller wants. `getAsObject` and `getAsXml` both try
 * `getAsText` first, and look at the value itself only when that gives none.
 */
#include "core/resources/Resource.h"

#include "runtime/Json.h"
#include "runtime/Text.h"

namespace duzeva::core::Resource {

std::string getTypeName(const Value& resource) {
    switch (resource.kind()) {
    case Value::Kind::Null:
        return "Null";
    case Value::Kind::Bool:
        return "Bool";
    case Value::Kind::Integer:
        return "Int";
    case Value::Kind::Double:
        return "Float";
    case Value::Kind::Text:
        return "String";
    case Value::Kind::List:
        return "Array";
    case Value::Kind::Map:
        return "Object";
    case Value::Kind::Object:
        break;
    }
    return resource.object()->getClass().name();
}

Ref<ByteArray> getAsBytes(const Value& resource) {
    return cast<ByteArray>(resource);
}

std::optional<std::string> getAsText(const Value& resource) {
    if (resource.isText()) {
        return resource.asText();
    }
    if (const auto bytes = as<ByteArray>(resource)) {
        // The byte order mark goes before a parser sees the text: the bytes EF BB BF 7B 7D become
        // `{}`.
        return text::toValidUtf8(text::withoutByteOrderMark(host::viewAsText(bytes->bytes)));
    }
    return std::nullopt;
}

Value getAsObject(const Value& resource) {
    // An empty text still counts as a text here and goes to the parser.
    if (const auto json = getAsText(resource)) {
        return parseJson(*json);
    }
    return resource.object() ? resource : Value();
}

Xml getAsXml(const Value& resource) {
    if (const auto xml = getAsText(resource)) {
        return Xml::parse(*xml);
    }
    // Only the unboxing is guarded: a value of another type gives an empty `Xml`, while an error
    // from the parser above reaches the caller.
    try {
        return fromValue<Xml>(resource);
    } catch (const CastException&) {
        return {};
    }
}

} // namespace duzeva::core::Resource
