#pragma once

#include "runtime/Value.h"

#include <filesystem>
#include <map>

namespace duzeva::pack {

/// File contents by relative path or by resource id.
using Files = std::map<std::string, std::string>;

/// The lists in which the client finds the files of its server.
enum class FileList {
    Init,    ///< Before the login.
    Core,    ///< Before the game starts.
    Content, ///< Everything else.
};

/// Collects all that a run builds, and writes it only once nothing can fail any more.
class Output {
public:
    /// A file that the client asks its server for by `id`.
    void serve(FileList list, const std::string& id, std::string bytes);
    /// A file that lies beside the client.
    void package(const std::string& path, std::string bytes);
    /// A player whom the stand-in starts a new account as.
    void addPlayer(const std::string& kind, const Value& state);
    /// A file that only the stand-in server reads, such as the table of levels.
    void addServerFile(const std::string& path, std::string bytes);

    /// The folder that the stand-in serves, with the three file lists.
    Files servedFiles() const;
    /// The files of one list, by their ids.
    const Files& served(FileList list) const { return _served.at(list); }
    const Files& packagedFiles() const { return _packaged; }

private:
    std::map<FileList, Files> _served;
    Files _packaged;
    /// What only the stand-in reads.
    Files _serverFiles;
};

/// Makes a folder hold exactly these files, and leaves alone those that are already right.
void writeFolder(const std::filesystem::path& folder, const Files& files);

} // namespace duzeva::pack
