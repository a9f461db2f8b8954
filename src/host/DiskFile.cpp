#include "host/DiskFile.h"

#include "host/Services.h"

#include <fmt/format.h>

#include <cstdio>
#include <memory>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace duzeva::host {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

using File = std::unique_ptr<std::FILE, FileCloser>;

HostError lastError(std::string_view action, const std::string& path) {
    return HostError(fmt::format("Cannot {} \"{}\": {}", action, path, std::generic_category().message(errno)));
}

bool writeDurably(std::FILE* file, ByteView content) {
    const bool written = content.empty() || std::fwrite(content.data(), 1, content.size(), file) == content.size();
    return written && std::fflush(file) == 0 && fdatasync(fileno(file)) == 0;
}

} // namespace

Bytes readDiskFile(const std::string& path) {
    const File file(std::fopen(path.c_str(), "rbe"));
    struct stat status{};
    if (!file || fstat(fileno(file.get()), &status) != 0) {
        throw lastError("read", path);
    }
    if (!S_ISREG(status.st_mode)) {
        throw HostError(fmt::format("Cannot read \"{}\": It is not a file", path));
    }
    Bytes content(status.st_size);
    const std::size_t count = content.empty() ? 0 : std::fread(content.data(), 1, content.size(), file.get());
    if (std::ferror(file.get())) {
        throw lastError("read", path);
    }
    if (count < content.size()) {
        throw HostError(fmt::format("Cannot read \"{}\": It ends after {} of {} bytes", path, count, content.size()));
    }
    return content;
}

void replaceDiskFile(const std::string& path, ByteView content) {
    // The temporary file, and so the result, is readable by its owner alone: the stored login is written here too.
    std::string temporary = path + ".part-XXXXXX";
    const int descriptor = mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0) {
        throw lastError("write", path);
    }
    const File file(fdopen(descriptor, "wb"));
    if (!file || !writeDurably(file.get(), content) || std::rename(temporary.c_str(), path.c_str()) != 0) {
        const HostError error = lastError("write", path);
        unlink(temporary.c_str());
        throw error;
    }
}

} // namespace duzeva::host
