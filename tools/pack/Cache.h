#pragma once

#include "pack/Output.h"

#include <functional>

namespace duzeva::pack {

/// Remembers the results of slow steps from one run to the next, by the bytes that went into them.
class Cache {
public:
    /// `toolVersion` goes into every key: another build of the tool may make other bytes of the same sources.
    Cache(std::filesystem::path folder, std::string toolVersion);

    /// What `produce` gave for these inputs before, or else what it gives now.
    std::string get(const std::string& name, const std::vector<std::string>& inputs,
                    const std::function<std::string()>& produce);

    /// The same for a step that makes several files.
    Files getFiles(const std::string& name, const std::vector<std::string>& inputs,
                   const std::function<Files()>& produce);

    /// The names of the steps that had to run.
    const std::vector<std::string>& rebuilt() const { return _rebuilt; }

    /// Keeps what this run used, and forgets the rest.
    void save() const { writeFolder(_folder, _used); }

private:
    std::filesystem::path _folder;
    std::string _toolVersion;
    Files _used;
    std::vector<std::string> _rebuilt;
};

} // namespace duzeva::pack
