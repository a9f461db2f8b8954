#pragma once

#include "runtime/Object.h"

namespace duzeva::core {

/// What a file list says about one file.
struct SourceRecord {
    /// The file's path on the content server; none when the list does not name the file.
    std::optional<std::string> sourceUrl;
    /// 0 means that the content is not verified.
    std::int32_t crc32 = 0;
    /// Why the list's entry for the file cannot be used, naming the file; it is then not loaded.
    std::optional<std::string> error;
};

/// A list of the files on a content server, by resource id.
class ISource : public virtual Object {
public:
    virtual SourceRecord getData(const std::string& resourceId) const = 0;
    virtual bool exist(const std::string& resourceId) const = 0;
    virtual void destroy() = 0;
};

} // namespace duzeva::core
