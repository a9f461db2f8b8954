/*
 * Offers synchronous and asynchronous file operations, the latter done by a single worker thread.
 * `Worker::add` queues a job, `work` performs it and puts its outcome in a second queue, and
 * `deliver` reports that outcome on the thread that polls. The mutex guards the two queues but not
 * the callbacks, so adding, cancelling and polling belong on one thread. Reading, writing,
 * deleting and listing first wait for the queued jobs on their path, or for the whole queue, which
 * keeps them in order with earlier asynchronous calls.
 */
#include "host/Files.h"

#include "host/DiskFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <thread>

#include <unistd.h>

namespace duzeva::host {

namespace fs = std::filesystem;

namespace {

std::string absoluteFolder(const fs::path& path) {
    const fs::path normal = fs::absolute(path).lexically_normal();
    // After a trailing slash the filename is empty, and taking the parent drops the slash: "/a/b/"
    // becomes "/a/b".
    return (normal.has_filename() ? normal : normal.parent_path()).string();
}

std::string contentBesideExecutable() {
    return absoluteFolder(fs::read_symlink("/proc/self/exe").parent_path() / "content");
}

fs::path xdgFolder(const char* variable, const char* insideHome) {
    const char* chosen = std::getenv(variable);
    // A relative value counts as unset, and the folder inside HOME is used instead.
    if (chosen && fs::path(chosen).is_absolute()) {
        return chosen;
    }
    const char* home = std::getenv("HOME");
    if (!home || *home == '\0') {
        throw HostError(fmt::format("There is no folder for the game's files: neither {} nor HOME is set.", variable));
    }
    return fs::path(home) / insideHome;
}

void check(const std::error_code& error, std::string_view action, const std::string& path) {
    if (error) {
        throw HostError(fmt::format("Cannot {} \"{}\": {}", action, path, error.message()));
    }
}

} // namespace

Directories Directories::standard(const std::string& application) {
    return {absoluteFolder(xdgFolder("XDG_DATA_HOME", ".local/share") / application),
            absoluteFolder(xdgFolder("XDG_CACHE_HOME", ".cache") / application), contentBesideExecutable()};
}

Directories Directories::inside(const std::string& folder) {
    return {absoluteFolder(fs::path(folder) / "data"), absoluteFolder(fs::path(folder) / "cache"),
            contentBesideExecutable()};
}

/// Does the asynchronous jobs in order on one thread. Only paths and bytes cross to it; callbacks stay behind.
class Files::Worker {
public:
    struct Callbacks {
        std::function<void(Bytes)> onDone;
        ErrorHandler onError;
    };

    /// With content, a write; without, a read, which `prepare` may follow.
    JobId add(const std::string& path, std::optional<Bytes> content, Callbacks callbacks, Prepare prepare = {}) {
        const JobId id = ++_lastId;
        // Stored without the lock, as the worker thread never touches this map.
        _callbacks[id] = std::move(callbacks);
        const std::lock_guard lock(_mutex);
        _jobs.push_back({id, path, std::move(content), std::move(prepare)});
        _changed.notify_all();
        return id;
    }

    // The job stays queued; `report` later finds no entry for its id and drops the outcome.
    void cancel(JobId job) { _callbacks.erase(job); }

    void deliver() {
        std::unique_lock lock(_mutex);
        // The count taken at the start bounds one poll, even if callbacks keep adding jobs that
        // finish meanwhile. The test for an empty queue covers a callback that polls as well: if
        // the first of three outcomes does so and takes the other two, `left` is still 2 but
        // nothing remains.
        for (std::size_t left = _outcomes.size(); left > 0 && !_outcomes.empty(); --left) {
            Outcome outcome = std::move(_outcomes.front());
            _outcomes.pop_front();
            // Released during the callback, which may call into this class and lock the mutex
            // itself.
            lock.unlock();
            report(std::move(outcome));
            lock.lock();
        }
    }

    void waitForAll() {
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [this] { return _jobs.empty(); });
    }

    void waitFor(const std::string& path) {
        // Compares the paths as text, element by element, without asking the disk: "a//b" equals
        // "a/b", but a link and its target differ.
        const auto concernsPath = [&](const Job& job) { return job.path == fs::path(path); };
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [&] { return std::ranges::none_of(_jobs, concernsPath); });
    }

private:
    struct Job {
        JobId id;
        fs::path path;
        std::optional<Bytes> content;
        Prepare prepare;
    };

    struct Outcome {
        JobId id;
        Bytes content;
        std::optional<std::string> error;
    };

    static Outcome perform(const Job& job) {
        try {
            if (!job.content) {
                Bytes content = readDiskFile(job.path);
                if (job.prepare) {
                    job.prepare(content);
                }
                return {job.id, std::move(content)};
            }
            replaceDiskFile(job.path, *job.content);
            return {job.id};
        } catch (const std::exception& error) {
            // An exception that left the thread's function would end the program, so its message
            // travels to the polling thread as an outcome. This also covers what `prepare` throws.
            return {.id = job.id, .error = error.what()};
        }
    }

    /// A job stays in the queue until it is done. A request to stop takes effect once the queue is empty.
    void work(const std::stop_token& stop) {
        std::unique_lock lock(_mutex);
        // The wait returns the condition's value even after a stop request, so remaining jobs keep
        // the loop going and an empty queue ends it.
        while (_changed.wait(lock, stop, [this] { return !_jobs.empty(); })) {
            // The reference holds while the lock is released: adding to the back of a deque moves
            // no element, and only this thread removes jobs.
            const Job& job = _jobs.front();
            lock.unlock();
            Outcome outcome = perform(job);
            lock.lock();
            // Removal and the new outcome share one locked section, so whoever sees the job gone
            // from the queue can rely on its outcome being there for the next `deliver`.
            _jobs.pop_front();
            _outcomes.push_back(std::move(outcome));
            _changed.notify_all();
        }
    }

    void report(Outcome outcome) {
        // Taken out of the map before the call, so a callback runs at most once and may add or
        // cancel jobs, even its own.
        const auto entry = _callbacks.extract(outcome.id);
        if (entry.empty()) {
            return;
        }
        const Callbacks& callbacks = entry.mapped();
        if (outcome.error && callbacks.onError) {
            callbacks.onError(*outcome.error);
        } else if (!outcome.error && callbacks.onDone) {
            callbacks.onDone(std::move(outcome.content));
        }
    }

    JobId _lastId = 0;
    std::map<JobId, Callbacks> _callbacks;
    std::mutex _mutex;
    std::condition_variable_any _changed;
    std::deque<Job> _jobs;
    std::deque<Outcome> _outcomes;
    // Declared last, so the thread starts after the queues and the mutex exist and is destroyed
    // before them; its destructor requests the stop and joins.
    std::jthread _thread{[this](const std::stop_token& stop) { work(stop); }};
};

Files::Files(Directories directories) : _directories(std::move(directories)), _worker(std::make_unique<Worker>()) {
    createDirectory(_directories.data);
    createDirectory(_directories.cache);
    // A process that was killed while it wrote left the temporary file of that write behind.
    removeUnfinishedWrites(_directories.data);
    removeUnfinishedWrites(_directories.cache);
}

// Defaulted here because destroying the `unique_ptr` needs the complete `Worker`.
Files::~Files() = default;

bool Files::exists(const std::string& path) {
    _worker->waitFor(path);
    std::error_code ignored;
    return fs::exists(path, ignored);
}

bool Files::isDirectory(const std::string& path) {
    std::error_code ignored;
    return fs::is_directory(path, ignored);
}

void Files::createDirectory(const std::string& path) {
    std::error_code error;
    fs::create_directories(path, error);
    check(error, "create the folder", path);
}

void Files::deleteDirectory(const std::string& path, bool withContents) {
    // Waits for the whole queue, as a job on any path could be working inside this folder.
    _worker->waitForAll();
    std::error_code error;
    if (!isDirectory(path)) {
        error = std::make_error_code(exists(path) ? std::errc::not_a_directory : std::errc::no_such_file_or_directory);
    } else if (withContents) {
        fs::remove_all(path, error);
    } else {
        fs::remove(path, error);
    }
    check(error, "delete the folder", path);
}

void Files::deleteFile(const std::string& path) {
    _worker->waitFor(path);
    if (unlink(path.c_str()) != 0 && errno != ENOENT) {
        check({errno, std::generic_category()}, "delete", path);
    }
}

std::vector<std::string> Files::list(const std::string& path) {
    _worker->waitForAll();
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator entry(path, error); !error && entry != fs::directory_iterator();
         entry.increment(error)) {
        names.push_back(entry->path().filename().string());
    }
    // A failure to open or advance also ends the loop, so this check keeps a partial list from
    // being returned.
    check(error, "list", path);
    std::ranges::sort(names);
    return names;
}

Bytes Files::read(const std::string& path) {
    _worker->waitFor(path);
    return readDiskFile(path);
}

void Files::write(const std::string& path, ByteView content) {
    // Otherwise an earlier queued write could finish later and put its older content over this
    // one.
    _worker->waitFor(path);
    replaceDiskFile(path, content);
}

Files::JobId Files::readAsync(const std::string& path, std::function<void(Bytes)> onRead, ErrorHandler onError,
                              Prepare prepare) {
    return _worker->add(path, std::nullopt, {std::move(onRead), std::move(onError)}, std::move(prepare));
}

Files::JobId Files::writeAsync(const std::string& path, Bytes content, std::function<void()> onWritten,
                               ErrorHandler onError) {
    // Fits a write to the callback type that reads use; the outcome's content is empty here and
    // ignored.
    auto onDone = [onWritten = std::move(onWritten)](const Bytes&) {
        if (onWritten) {
            onWritten();
        }
    };
    return _worker->add(path, std::move(content), {std::move(onDone), std::move(onError)});
}

void Files::cancel(JobId job) {
    _worker->cancel(job);
}

void Files::poll() {
    _worker->deliver();
}

void Files::waitUntilIdle() {
    _worker->waitForAll();
}

} // namespace duzeva::host
