#pragma once

#include "runtime/Object.h"

namespace duzeva::core {

class FileLoader;
class ISource;

/// Knows where the file of a resource id comes from.
class IStorage : public virtual Object {
public:
    /// The addresses that are put in front of the files' paths.
    virtual void setRemoteUrl(const std::optional<std::string>& url, const std::optional<std::string>& fallbackUrl) = 0;
    /// The storage takes over the list, and destroys it in the end.
    virtual void setSource(ISource* source) = 0;
    /// A new loader, which the caller runs and destroys; null when there is no address for the file.
    /// Only for a storage that is valid.
    virtual Ref<FileLoader> getFile(const std::string& resourceId, const std::string& resourceDataType,
                                    bool useFallbackUrl = false) = 0;
    virtual bool isValid() const = 0;
    /// Deletes the local files that the list does not name.
    virtual void clearStorage() = 0;
    virtual void destroy() = 0;
};

} // namespace duzeva::core
