#pragma once

#include "core/resources/storage/IStorage.h"

namespace duzeva::core {

/// Serves files straight from a web address: no list, no local copy, no check and no fallback.
class ReadableStorage final : public IStorage {
public:
    void setRemoteUrl(const std::optional<std::string>& url, const std::optional<std::string>& fallbackUrl) override;
    /// Throws.
    void setSource(ISource* source) override;
    Ref<FileLoader> getFile(const std::string& resourceId, const std::string& resourceDataType,
                            bool useFallbackUrl = false) override;
    bool isValid() const override { return true; }
    void clearStorage() override {}
    void destroy() override {}

private:
    std::string _remoteUrl;
};

} // namespace duzeva::core
