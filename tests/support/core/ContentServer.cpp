/*
 * Gives tests a file system on a real temporary folder and HTTP requests answered from a map.
 * Constructing the server installs both globally, and destroying it removes them. File operations
 * do their work at once when called, except for deleteFileAsync, and callbacks are put off to the
 * next frame. Requests are likewise answered on the next frame, from what the server's fields hold
 * by then.
 */
#include "support/core/ContentServer.h"

#include "core/data/BytesReader.h"
#include "core/platform/FileSystem.h"
#include "core/platform/HttpRequest.h"
#include "core/signals/Signal.h"
#include "core/time/TimeUtils.h"

#include <filesystem>
#include <fstream>

namespace duzeva::core {
namespace {

namespace fs = std::filesystem;

// Nothing comes back for a missing path or a directory, whereas an empty file gives an empty
// string, so callers can tell the two apart.
std::optional<std::string> readFile(const fs::path& path) {
    if (!fs::is_regular_file(path)) {
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Replaces the file's content. The stream does not create folders, so the parent must exist or the
// result is false.
bool writeFile(const fs::path& path, const std::string& content) {
    std::ofstream file(path, std::ios::binary);
    return static_cast<bool>(file << content);
}

// A path and the operations on it; making one does not touch the disk, so it may name something
// that does not exist yet.
class DiskPath final : public IFile {
public:
    explicit DiskPath(fs::path path) : _path(std::move(path)) {}

    std::string nativePath() const override { return _path; }
    void setPreventBackup(bool) override {}
    double spaceAvailable() const override { return -1; }
    std::string name() const override { return _path.filename(); }
    bool exists() const override { return fs::exists(_path); }
    bool isDirectory() const override { return fs::is_directory(_path); }
    std::string getRelativePath(const IFile* file) const override { return fs::relative(file->nativePath(), _path); }
    // Joining follows the rules of std::filesystem: an absolute path replaces this one instead of
    // being placed beneath it.
    Ref<IFile> resolvePath(const std::string& path) const override { return make<DiskPath>(_path / path); }
    void createDirectory() override { fs::create_directories(_path); }
    void deleteFile() override { fs::remove(_path); }
    // With content set the whole tree goes. Without it the folder must be empty, or the removal
    // throws.
    void deleteDirectory(bool content) override { content ? fs::remove_all(_path) : fs::remove(_path); }
    void addOnComplete(const Callback<>& listener) override { _onComplete.add(listener); }
    void removeOnComplete(const Callback<>& listener) override { _onComplete.remove(listener); }

    // Lists one level, in whatever order the file system gives; callers that need an order must
    // sort. A missing folder throws.
    std::vector<Ref<IFile>> getDirectoryListing() const override {
        std::vector<Ref<IFile>> entries;
        for (const auto& entry : fs::directory_iterator(_path)) {
            entries.emplace_back(make<DiskPath>(entry.path()));
        }
        return entries;
    }

    void deleteFileAsync() override {
        // The file is still there until the next frame, and a listener added after this call but
        // before that frame is told as well.
        TimeUtils::onNextFrame(bound(this, [this] {
            deleteFile();
            _onComplete.dispatch();
        }));
    }

private:
    fs::path _path;
    Signal0 _onComplete;
};

/// Reads or writes a file: at once without callbacks, and on the next frame with them.
class DiskStream final : public IFileInputStream, public IFileOutputStream {
public:
    enum class Mode { Read, Write };

    DiskStream(IFile* file, Mode mode, const Callback<>& onDone = {}, const IFileSystem::ErrorCallback& onError = {})
        : _path(file->nativePath()), _mode(mode), _onDone(onDone), _onError(onError) {
        // Opening a stream does not create missing folders, so flush would fail without this.
        if (mode == Mode::Write) {
            fs::create_directories(_path.parent_path());
        }
    }

    bool bigEndian() const override { return _reader.endian == Endian::Big; }
    void setBigEndian(bool big) override { _reader.endian = big ? Endian::Big : Endian::Little; }
    // Writes everything gathered since the stream was made, so a second flush rewrites the file
    // whole and does not append.
    void flush() override { report(writeFile(_path, _content)); }
    // Drops a report that has not been delivered yet. Text written since the last flush is not
    // saved by closing.
    void close() override { unbindAll(); }
    std::size_t bytesAvailable() const override { return _reader.bytesAvailable(); }
    std::string readUTFBytes(std::size_t length) override { return _reader.readUTFBytes(length); }
    std::string readUTF() override { return _reader.readUTF(); }
    void writeUTFBytes(const std::string& text) override { _content += text; }

    // Reads the whole file in one go. A missing file leaves the reader empty and is reported as an
    // error.
    void begin() override {
        if (_mode == Mode::Read) {
            const auto content = readFile(_path);
            _content = content.value_or("");
            // The reader is a view into _content, which must stay unchanged while it is in use. It
            // is made anew here, so the byte order chosen earlier is passed on.
            _reader = BytesReader(host::viewAsBytes(_content), _reader.endian);
            report(content.has_value());
        }
    }

    host::Bytes readBytes(std::size_t length) override {
        const host::ByteView bytes = _reader.readView(length);
        return {bytes.begin(), bytes.end()};
    }

    void writeBytes(host::ByteView bytes, std::size_t offset, std::size_t length) override {
        _content += host::viewAsText(bytes.subspan(offset, length));
    }

    // Puts a two-byte length before the text, in the stream's byte order: 300 bytes give 1 and 44
    // when big-endian, 44 and 1 otherwise. The text may have at most 65535 bytes, or the length no
    // longer fits.
    void writeUTF(const std::string& text) override {
        const auto high = static_cast<char>(text.size() >> 8);
        const auto low = static_cast<char>(text.size());
        _content += (bigEndian() ? std::string{high, low} : std::string{low, high}) + text;
    }

private:
    // Without a completion callback nothing is reported, not even a failure; this is what makes
    // the plain open calls silent.
    void report(bool success) {
        if (_onDone) {
            TimeUtils::onNextFrame(bound(this, [this, success] { success ? _onDone() : _onError("Access denied"); }));
        }
    }

    fs::path _path;
    Mode _mode;
    Callback<> _onDone;
    IFileSystem::ErrorCallback _onError;
    std::string _content;
    BytesReader _reader{host::ByteView(), Endian::Big};
};

class Disk final : public IFileSystem {
public:
    // Only the storage folder is created up front; the other folders appear when something creates
    // them.
    explicit Disk(fs::path root) : _root(std::move(root)) { applicationStorageDirectory()->createDirectory(); }

    Ref<IFile> applicationStorageDirectory() const override { return make<DiskPath>(_root / "storage"); }
    Ref<IFile> documentsDirectory() const override { return make<DiskPath>(_root / "documents"); }
    Ref<IFile> cacheDirectory() const override { return make<DiskPath>(_root / "cache"); }
    Ref<IFile> applicationDirectory() const override { return make<DiskPath>(_root / "application"); }
    Ref<IFile> getFileAbsolutePath(const std::string& path) const override { return make<DiskPath>(path); }
    void prepareApplicationDirectory(const std::vector<std::string>&, bool) override {}

    // The same stream as the asynchronous one, with empty callbacks. The content is not there
    // until the caller calls begin.
    Ref<IFileInputStream> openFileForRead(IFile* file) override { return openFileForReadAsync(file, {}, {}); }
    Ref<IFileOutputStream> openFileForWrite(IFile* file) override { return openFileForWriteAsync(file, {}, {}); }

    Ref<IFileInputStream> openFileForReadAsync(IFile* file, const Callback<>& onReady,
                                               const ErrorCallback& onError) override {
        return make<DiskStream>(file, DiskStream::Mode::Read, onReady, onError);
    }

    Ref<IFileOutputStream> openFileForWriteAsync(IFile* file, const Callback<>& onFlush,
                                                 const ErrorCallback& onError) override {
        return make<DiskStream>(file, DiskStream::Mode::Write, onFlush, onError);
    }

private:
    fs::path _root;
};

class Download final : public IHttpRequest {
public:
    explicit Download(ContentServer& server) : _server(server) {}

    int status() const override { return _status; }

    void open(const std::string&, const std::string& url, const std::string& responseType,
              const Callback<Value>& onComplete, const Callback<std::string>& onError, std::optional<double>) override {
        _server.requests.push_back(url);
        // Counted until close is called, not until the answer comes, so a test can see a request
        // that was never closed.
        ++_server.openRequests;
        _isOpen = true;
        // Looked up at once, unlike away and bodies, so a URL has to be made silent before it is
        // requested.
        if (_server.silent.contains(url)) {
            return;
        }
        TimeUtils::onNextFrame(bound(this, [this, url, responseType, onComplete, onError] {
            if (_server.away) {
                onError("Connection refused");
                return;
            }
            const auto body = _server.bodies.find(url);
            // Set before the callbacks run, so they can already read the status. When the server
            // is away it keeps its earlier value, 0 for a new request.
            _status = body == _server.bodies.end() ? 404 : 200;
            if (_status == 404) {
                onError("Not Found");
            } else if (responseType == HttpResponseType::TEXT) {
                onComplete(body->second);
            } else {
                onComplete(make<ByteArray>(host::Bytes(body->second.begin(), body->second.end())));
            }
        }));
    }

    void close() override {
        // The exchange clears the flag as it reads it, so closing twice, or closing a request
        // never opened, leaves the count alone.
        _server.openRequests -= std::exchange(_isOpen, false) ? 1 : 0;
        // An answer still on its way is dropped, so no callback runs after closing.
        unbindAll();
    }

private:
    ContentServer& _server;
    int _status = 0;
    bool _isOpen = false;
};

} // namespace

ContentServer::ContentServer() {
    FileSystem::init(make<Disk>(folder.path()));
    // Each request refers back to this server, so the server must outlive the requests it makes.
    HttpRequest::init([this] { return make<Download>(*this); });
}

// Both are taken out before the members go: the request factory points at this object, and the
// file system at its folder.
ContentServer::~ContentServer() {
    HttpRequest::reset();
    FileSystem::init(nullptr);
}

Ref<IFile> ContentServer::storage() const {
    return FileSystem::instance()->applicationStorageDirectory();
}

// The path is relative to the storage folder, and missing parent folders are created first, since
// writeFile does not do so.
void ContentServer::write(const std::string& path, const std::string& content) const {
    const fs::path file = storage()->resolvePath(path)->nativePath();
    fs::create_directories(file.parent_path());
    writeFile(file, content);
}

std::optional<std::string> ContentServer::read(const std::string& path) const {
    return readFile(storage()->resolvePath(path)->nativePath());
}

} // namespace duzeva::core
