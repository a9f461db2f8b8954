/*
 * Makes a folder with a unique name in the system's temporary directory, and deletes it with its
 * contents in the destructor.
 */
#include "host/testing/TemporaryFolder.h"

#include "host/Services.h"

#include <cstdlib>
#include <filesystem>

namespace duzeva::host {

TemporaryFolder::TemporaryFolder() : _path((std::filesystem::temp_directory_path() / "duzeva-XXXXXX").string()) {
    // Replaces the six X's in `_path` itself, which holds the real name from then on.
    if (!mkdtemp(_path.data())) {
        throw HostError("Cannot create the temporary folder " + _path);
    }
}

TemporaryFolder::~TemporaryFolder() {
    // Taking the error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

} // namespace duzeva::host
