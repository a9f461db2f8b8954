#pragma once

#include "core/platform/IFile.h"
#include "host/testing/TemporaryFolder.h"

#include <map>
#include <set>

namespace duzeva::core {

/// Installs a file system in a temporary folder, and downloads that the test serves. Whatever is asynchronous ends on
/// the next frame, so it needs `Frames` beside it.
class ContentServer {
public:
    ContentServer();
    ~ContentServer();

    /// The application's storage directory, and the files in it.
    Ref<IFile> storage() const;
    void write(const std::string& path, const std::string& content) const;
    std::optional<std::string> read(const std::string& path) const;

    /// The bodies by URL. Any other URL gets a 404, and one of `silent` no answer at all.
    std::map<std::string, std::string> bodies;
    std::set<std::string> silent;
    /// While set, every request fails with no answer, as when the server is down or being restarted.
    bool away = false;
    /// The URL of every request so far.
    std::vector<std::string> requests;
    int openRequests = 0;
    host::TemporaryFolder folder;
};

} // namespace duzeva::core
