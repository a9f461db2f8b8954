/*
 * Reads whole files and replaces them through a temporary file in the same folder, turning
 * failures into `HostError`. A replacement is written and synced under its temporary name before
 * the rename, so the target's name refers to the old content or to the complete new one. The same
 * name pattern later lets the clean-up find temporary files that were never renamed.
 */
#include "host/DiskFile.h"

#include "host/Services.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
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
    // Reads `errno`, so it has to run before another call can overwrite the failed call's value.
    return HostError(fmt::format("Cannot {} \"{}\": {}", action, path, std::generic_category().message(errno)));
}

/// What `replaceDiskFile` puts after the target's name; mkostemp turns the six X into letters and digits.
constexpr std::string_view TEMPORARY_MARK = ".part-";
constexpr std::string_view TEMPORARY_TEMPLATE = "XXXXXX";

bool isTemporaryName(std::string_view name) {
    // Mark and template have six characters each, so the mark must begin 12 from the end:
    // "a.txt.part-Ab12Cd" has 17 characters, which gives 5. A name of 12 characters or fewer gives
    // 0 and is refused, as no target's name would precede the mark.
    const std::size_t mark = name.size() - std::min(name.size(), TEMPORARY_MARK.size() + TEMPORARY_TEMPLATE.size());
    if (mark == 0 || name.substr(mark, TEMPORARY_MARK.size()) != TEMPORARY_MARK) {
        return false;
    }
    const std::string_view unique = name.substr(mark + TEMPORARY_MARK.size());
    return std::ranges::all_of(
        unique, [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

bool writeDurably(std::FILE* file, ByteView content) {
    const bool written = content.empty() || std::fwrite(content.data(), 1, content.size(), file) == content.size();
    // `fflush` hands the stream's buffer to the kernel and `fdatasync` then forces it to the disk;
    // in the other order, buffered bytes would miss the sync.
    return written && std::fflush(file) == 0 && fdatasync(fileno(file)) == 0;
}

} // namespace

Bytes readDiskFile(const std::string& path) {
    const File file(std::fopen(path.c_str(), "rbe"));
    struct stat status{};
    if (!file || fstat(fileno(file.get()), &status) != 0) {
        throw lastError("read", path);
    }
    // Opening a folder for reading succeeds on Linux, so it has to be turned away here.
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
    std::string temporary = path;
    temporary.append(TEMPORARY_MARK).append(TEMPORARY_TEMPLATE);
    const int descriptor = mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0) {
        throw lastError("write", path);
    }
    const File file(fdopen(descriptor, "wb"));
    if (!file || !writeDurably(file.get(), content) || std::rename(temporary.c_str(), path.c_str()) != 0) {
        // Built before `unlink`, which may change `errno`.
        const HostError error = lastError("write", path);
        unlink(temporary.c_str());
        throw error;
    }
}

void removeUnfinishedWrites(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::recursive_directory_iterator entry(folder, fs::directory_options::skip_permission_denied, error);
    for (; !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
        // Kept apart from `error`, so that an entry that can't be examined or deleted doesn't end
        // the walk.
        std::error_code ignored;
        if (entry->is_regular_file(ignored) && !entry->is_symlink(ignored) &&
            isTemporaryName(entry->path().filename().string())) {
            fs::remove(entry->path(), ignored);
        }
    }
}

} // namespace duzeva::host
