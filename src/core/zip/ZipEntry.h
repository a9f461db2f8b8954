#pragma once

#include "core/util/ByteArray.h"

#include <variant>

namespace duzeva::core {

/// An archive that is broken, or uses something that the reader does not support.
class ZipException : public Exception {
public:
    using Exception::Exception;
};

struct FUnknown {
    int tag = 0;
    host::Bytes bytes;
};

struct FInfoZipUnicodePath {
    std::string name;
    std::int32_t crc = 0;
};

/// Stands for the header flag that marks the name as UTF-8.
struct FUtf8 {};

using ExtraField = std::variant<FUnknown, FInfoZipUnicodePath, FUtf8>;

/// One member of an archive. `Zip::getBytes` gives its content.
struct ZipEntry final : public virtual Object {
    /// The whole archive, and where the member's data starts in it.
    Ref<ByteArray> bytes;
    std::size_t position = 0;
    /// Null until the data has been read.
    Ref<ByteArray> data;
    /// Carried along, never verified.
    std::int32_t crc32 = 0;
    std::string fileName;
    /// Milliseconds since 1970-01-01 00:00 UTC.
    double fileTime = 0;
    /// These two describe `data` once it is there.
    bool compressed = false;
    std::size_t dataSize = 0;
    std::vector<ExtraField> extraFields;
    /// The uncompressed size.
    std::size_t fileSize = 0;
};

} // namespace duzeva::core
