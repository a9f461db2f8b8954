#pragma once

#include "core/resources/storage/ISource.h"

#include <map>

namespace duzeva::core {

class ILogger;

/// The file list that the game server sends as JSON.
class FilelistSource final : public ISource {
public:
    /// Adds every entry of the list's "files", and warns through `logger` of those that cannot be verified. An entry
    /// whose name is absolute or climbs out with ".." is left out, with a warning. An entry whose "crc32" is not one
    /// number of 32 bits and nothing more ("0zz", "0.9") is kept as an error that names it, and is not loaded: only a
    /// sum given as 0 goes unchecked.
    void addFiles(const Value& files, ILogger* logger);
    /// Replaces an entry of the same id. `local` has no effect: a file is always stored under its id.
    void addResource(const std::string& resourceId, const std::optional<std::string>& sourceUrl,
                     const std::optional<std::string>& local, std::int32_t crc32);

    std::optional<std::string> getResource(const std::string& resourceId) const;
    std::int32_t getCrc32(const std::string& resourceId) const;

    SourceRecord getData(const std::string& resourceId) const override;
    bool exist(const std::string& resourceId) const override { return _records.contains(resourceId); }
    void destroy() override { _records.clear(); }

private:
    std::map<std::string, SourceRecord> _records;
};

} // namespace duzeva::core
