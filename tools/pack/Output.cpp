#include "pack/Output.h"

#include "core/data/Compression.h"
#include "pack/Source.h"
#include "runtime/Json.h"
#include "runtime/Text.h"

#include <fmt/core.h>

#include <fstream>

namespace duzeva::pack {

namespace fs = std::filesystem;

namespace {

/// Marks a folder as ours, since `writeFolder` deletes what it doesn't know.
constexpr const char* MARKER = ".built-content";

// emplace leaves an existing entry as it is, so the first contents stay and the second call
// throws.
void addOnce(Files& files, const std::string& name, std::string bytes) {
    if (!files.emplace(name, std::move(bytes)).second) {
        throw ContentError(fmt::format("\"{}\" is built twice", name));
    }
}

/// The client reads a content file's CRC from after the first underscore of its path.
std::string serverPath(std::string_view folder, const std::string& id, std::uint32_t crc) {
    // Underscores within the id become hyphens, so that the one before the CRC comes first: id a_b
    // with CRC 0x1f in folder core gives core/a-b_0000001f.bin.
    return fmt::format("{}/{}_{:08x}.bin", folder, text::replaceAll(id, "_", "-"), crc);
}

std::string addJsonList(Files& served, std::string_view type, const Files& listed) {
    const Value entries = Value::list();
    for (const auto& [id, bytes] : listed) {
        const std::uint32_t crc = core::crc32Of(host::viewAsBytes(bytes));
        const std::string path = serverPath(type, id, crc);
        served["static/" + path] = bytes;
        // The list has the CRC as a signed decimal, so 0xffffffff becomes -1, while the path has
        // it in unsigned hex.
        entries.push(Value::map({
            {"name", id},
            {"url", path},
            {"crc32", std::to_string(static_cast<std::int32_t>(crc))},
            {"local_name", id},
        }));
    }
    return toJson(Value::map({{"files", entries}}), 1);
}

std::string addCsvList(Files& served, const Files& listed) {
    std::string csv;
    for (const auto& [id, bytes] : listed) {
        const std::string path = serverPath("content", id, core::crc32Of(host::viewAsBytes(bytes)));
        served["static/" + path] = bytes;
        csv += fmt::format("{},{}\n", id, path);
    }
    return csv;
}

void writeIfChanged(const fs::path& file, const std::string& bytes) {
    if (fs::exists(file) && Source::read(file).text == bytes) {
        return;
    }
    fs::create_directories(file.parent_path());
    // The flush makes a failed write show before the stream is tested.
    if (!(std::ofstream(file, std::ios::binary) << bytes << std::flush)) {
        throw Exception(fmt::format("Cannot write {}", file.string()));
    }
}

} // namespace

void Output::serve(FileList list, const std::string& id, std::string bytes) {
    addOnce(_served[list], id, std::move(bytes));
}

void Output::package(const std::string& path, std::string bytes) {
    addOnce(_packaged, path, std::move(bytes));
}

void Output::addPlayer(const std::string& kind, const Value& state) {
    addOnce(_serverFiles, fmt::format("players/{}.json", kind), toJson(state));
}

void Output::addServerFile(const std::string& path, std::string bytes) {
    addOnce(_serverFiles, path, std::move(bytes));
}

Files Output::servedFiles() const {
    std::map<FileList, Files> lists = _served;
    Files served = _serverFiles;
    // The content list is itself a core file, so it must be in place before the core list is
    // built. It goes into a copy, and _served stays as it was.
    lists[FileList::Core]["content_filelist"] = addCsvList(served, lists[FileList::Content]);
    served["filelists/init.json"] = addJsonList(served, "init", lists[FileList::Init]);
    served["filelists/core.json"] = addJsonList(served, "core", lists[FileList::Core]);
    return served;
}

void writeFolder(const fs::path& folder, const Files& files) {
    if (fs::exists(folder) && !fs::is_empty(folder) && !fs::exists(folder / MARKER)) {
        throw Exception(fmt::format("{} holds files that this tool did not write", folder.string()));
    }
    // Written first, so that a run that breaks off halfway leaves a folder that the next run still
    // accepts.
    writeIfChanged(folder / MARKER, "");
    for (const auto& [path, bytes] : files) {
        writeIfChanged(folder / path, bytes);
    }

    // Collected before anything is removed, so that the iterator does not walk a tree that changes
    // under it. Folders left empty stay.
    const std::vector<fs::directory_entry> present(fs::recursive_directory_iterator(folder), {});
    for (const fs::directory_entry& entry : present) {
        const std::string path = entry.path().lexically_relative(folder).string();
        if (entry.is_regular_file() && path != MARKER && !files.contains(path)) {
            fs::remove(entry.path());
        }
    }
}

} // namespace duzeva::pack
