#pragma once

#include "core/util/ByteArray.h"
#include "runtime/Xml.h"

namespace duzeva::core {

/// The forms in which a plain file can be asked for. A storage that caches files delivers bytes for all of them.
struct ResourceDataType {
    static constexpr const char* BYTES = "bytes";
    static constexpr const char* IMAGE = "image";
    static constexpr const char* JSON = "json";
    static constexpr const char* TEXT = "text";
    static constexpr const char* XML = "xml";
};

/// Reads a loaded resource, which is a `Value`: a `ByteArray`, a text or whatever a loader has built.
namespace Resource {

/// For messages: the name of the value's class, or of its kind.
std::string getTypeName(const Value& resource);
/// Null stays null, and anything but bytes throws `CastException`.
Ref<ByteArray> getAsBytes(const Value& resource);
/// A text, or bytes read as UTF-8 without their byte order mark. None for anything else.
std::optional<std::string> getAsText(const Value& resource);
/// Bytes and texts are parsed as JSON, and throw when they are none. A list, map or object is returned as it is.
Value getAsObject(const Value& resource);
/// Bytes and texts are parsed, and throw when they are not XML. A document boxed by `toValue` is returned as it is.
Xml getAsXml(const Value& resource);

} // namespace Resource

} // namespace duzeva::core
