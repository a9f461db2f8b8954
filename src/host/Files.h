#pragma once

#include "host/Bytes.h"
#include "host/Services.h"

#include <functional>
#include <memory>
#include <string>

namespace duzeva::host {

/// Where the game's files are: absolute paths without a trailing slash.
struct Directories {
    /// What must last: the login, the settings.
    std::string data;
    /// What can be fetched again.
    std::string cache;
    /// The read-only content that ships with the game.
    std::string content;

    /// The user's XDG data and cache folders for the application, and "content" beside the executable.
    static Directories standard(const std::string& application);

    /// "data" and "cache" inside one folder, and "content" beside the executable.
    static Directories inside(const std::string& folder);
};

/// Reads and writes whole files. What can fail throws `HostError` with the path and the reason.
///
/// A write replaces its file in one step, so a crash leaves the old content or the new. Operations on one path take
/// effect in the order of the calls, whether they are synchronous or not.
class Files {
public:
    using Service = Files;
    using JobId = std::uint64_t;
    using ErrorHandler = std::function<void(const std::string& message)>;

    /// Creates the data and cache folders, and deletes what writes that the end of an earlier process cut short left in
    /// them. Only one process may use the folders at a time.
    explicit Files(Directories directories);

    /// Finishes the writes that are under way, without their callbacks.
    virtual ~Files();

    const Directories& directories() const { return _directories; }

    /// A file or a folder. Neither of these two fails.
    bool exists(const std::string& path);
    bool isDirectory(const std::string& path);

    /// With its missing parents.
    void createDirectory(const std::string& path);
    void deleteDirectory(const std::string& path, bool withContents);

    /// Deleting a file that isn't there is no error.
    void deleteFile(const std::string& path);

    /// The names in a folder, sorted.
    std::vector<std::string> list(const std::string& path);

    Bytes read(const std::string& path);

    /// The file's folder must exist.
    void write(const std::string& path, ByteView content);

    /// What a read does with the bytes on the files' thread, before its callback, so that the thread that polls need
    /// not: checking them, say, or making them into something that it hands over. It touches no object of the
    /// program, and throws `HostError` for bytes that it cannot take, whose message goes to the error's callback.
    using Prepare = std::function<void(Bytes& content)>;

    /// One of the two callbacks follows from a later `poll`, never from inside the call. Either may be empty.
    JobId readAsync(const std::string& path, std::function<void(Bytes)> onRead, ErrorHandler onError,
                    Prepare prepare = {});
    JobId writeAsync(const std::string& path, Bytes content, std::function<void()> onWritten, ErrorHandler onError);

    /// Drops a job's callbacks. A write still takes place.
    void cancel(JobId job);

    /// Calls the callbacks of the finished jobs. The frame loop does this.
    void poll();

    /// Blocks until the next `poll` has the outcome of every job so far.
    void waitUntilIdle();

private:
    class Worker;

    Directories _directories;
    std::unique_ptr<Worker> _worker;
};

inline Files& files() {
    return requireService<Files>("file system");
}

} // namespace duzeva::host
