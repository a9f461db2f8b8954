/*
 * Serves a folder of built content: file lists, static files, pictures, and JSON that is read from
 * disk again at each call. The calendar is the exception, being read and checked against the
 * definitions once, in the constructor. When it has dated rows, the definitions are rewritten for
 * the current clock and kept in memory under a path that carries their CRC. The file list hands
 * out that path, and a later request for it is answered from memory before the disk is tried.
 * Those kept tables and the last seen occurrences change inside const methods, with no lock.
 */
#include "devserver/Content.h"

#include "core/data/Compression.h"
#include "devserver/Request.h"
#include "host/DiskFile.h"
#include "runtime/Json.h"
#include "runtime/Text.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>

namespace duzeva::devserver {

namespace fs = std::filesystem;

namespace {

/// "config" holds the server's own addresses, which are known only once it has a port.
constexpr std::string_view ORIGIN_PLACEHOLDER = "{SERVER}";
constexpr const char* INIT_LIST = "filelists/init.json";
constexpr const char* CORE_LIST = "filelists/core.json";
constexpr const char* LEVELS = "levels.json";
constexpr const char* CATALOGUE = "store/catalogue.json";
constexpr const char* CONTRACTORS = "contractors.json";
constexpr const char* SIDE_FEATURES = "rewards.json";
constexpr const char* CALENDAR = "calendar.json";
constexpr const char* DEFINITIONS = "definitions";
/// Dated tables that a client may still ask for, from the last seasons' changes.
constexpr std::size_t KEPT_DATED_FILES = 8;

std::string readText(const fs::path& file) {
    const host::Bytes bytes = host::readDiskFile(file.string());
    return {bytes.begin(), bytes.end()};
}

std::uint32_t crcOf(std::string_view bytes) {
    return core::crc32Of(host::Bytes(bytes.begin(), bytes.end()));
}

// The same 32 bits read as a signed number, so a CRC with its top bit set comes out negative:
// 0xFFFFFFFF gives "-1".
std::string signedCrcText(std::string_view bytes) {
    return std::to_string(static_cast<std::int32_t>(crcOf(bytes)));
}

std::int64_t systemTimeMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace

Content::Content(const fs::path& folder, std::string origin) : _origin(std::move(origin)) {
    if (!fs::exists(folder / INIT_LIST)) {
        throw Exception(fmt::format("{} holds no built content: {} is missing", folder.string(), INIT_LIST));
    }
    // The canonical form has its links and dots resolved, which `file` needs for comparing path
    // prefixes. `fs::canonical` throws for a path that does not exist, hence the check above it.
    _folder = fs::canonical(folder);
    // Set before the calendar is read, since the check against the definitions calls the clock,
    // and calling an empty `std::function` throws.
    _clock = systemTimeMs;
    if (fs::exists(_folder / CALENDAR)) {
        try {
            _calendar = Calendar::read(readJson(CALENDAR));
            checkCalendarAgainstDefinitions();
        } catch (const Exception& error) {
            throw Exception(fmt::format("{}: {}", (_folder / CALENDAR).string(), error.what()));
        }
    }
}

Value Content::fileList(const std::string& type) const {
    // The type becomes part of a file name below, so just these two get through.
    if (type != "init" && type != "core") {
        throw Refusal(ErrorCode::BadRequest, "There is no such file list.");
    }
    Value list = readJson(fmt::format("filelists/{}.json", type));
    list.set("url", contentUrl());
    list.set("fallback_url", fallbackUrl());
    if (const Value config = configEntry(list); !config.isNull()) {
        // `file` returns the config with the server's address already filled in, so the CRC
        // matches the bytes that the client will receive, not those on disk.
        config.set("crc32", signedCrcText(file(config["url"].asText()).value_or("")));
    }
    for (const Value& entry : list["files"].items()) {
        if (entry["name"] == DEFINITIONS && !_calendar.empty()) {
            // Path and bytes come from one call, so the name and the CRC describe the same table
            // even if a season ends meanwhile. The table is also stored by then, ready for the
            // client's request.
            const auto [path, bytes] = datedDefinitions(entry);
            entry.set("url", path);
            entry.set("crc32", signedCrcText(bytes));
        }
    }
    return list;
}

std::optional<std::string> Content::file(const std::string& path) const {
    // Dated tables exist in memory alone, so the disk lookup below would not find them.
    if (const auto dated = _datedFiles.find(path); dated != _datedFiles.end()) {
        return dated->second;
    }
    const fs::path root = _folder / "static";
    std::error_code failure;
    const fs::path found = fs::canonical(root / path, failure);
    // The path is compared after ".." and links are resolved, so "../levels.json" lands outside
    // the root and gives nothing. The added slash keeps a sibling folder such as "static2" from
    // matching "static".
    if (failure || !found.string().starts_with(root.string() + '/') || !fs::is_regular_file(found)) {
        return std::nullopt;
    }
    const std::string bytes = readText(found);
    const bool isConfig = configEntry(readJson(INIT_LIST))["url"] == Value(path);
    return isConfig ? text::replaceAll(bytes, ORIGIN_PLACEHOLDER, _origin) : bytes;
}

std::optional<std::string> Content::defaultAvatar() const {
    if (const fs::path plain = _folder / "avatars/default.png"; fs::is_regular_file(plain)) {
        return readText(plain);
    }
    const fs::path portraits = _folder / "static/content/contr";
    std::error_code failure;
    std::vector<fs::path> found;
    // With the error code passed, a missing folder gives an empty loop instead of an exception,
    // and the answer is then nothing.
    for (const auto& entry : fs::directory_iterator(portraits, failure)) {
        if (entry.path().filename().string().find("-avatar.png") != std::string::npos) {
            found.push_back(entry.path());
        }
    }
    if (found.empty()) {
        return std::nullopt;
    }
    // Directory order is unspecified, so taking the smallest path gives the same portrait each
    // time.
    return readText(*std::ranges::min_element(found));
}

std::optional<std::string> Content::friendAvatar(const std::string& friendId) const {
    // The id comes from the address: only a plain one may name a file.
    if (friendId.empty() || !std::ranges::all_of(friendId, [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    const fs::path picture = _folder / "avatars" / (friendId + ".png");
    if (!fs::is_regular_file(picture)) {
        return std::nullopt;
    }
    return readText(picture);
}

Value Content::friends() const {
    const Value friends = Value::map();
    std::error_code failure;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(_folder / "friends", failure)) {
        if (entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    // Sorted so that the friends are added in the same order whatever the directory order is. The
    // file name without its extension is the id: "17.json" gives "17".
    std::ranges::sort(files);
    for (const fs::path& file : files) {
        friends.set(file.stem().string(), parseJson(readText(file)));
    }
    return friends;
}

Value Content::rivals() const {
    return fs::exists(_folder / "leaderboard.json") ? readJson("leaderboard.json")["rivals"] : Value::list();
}

std::string Content::coreFile(const std::string& name) const {
    if (fs::exists(_folder / CORE_LIST)) {
        for (const Value& entry : readJson(CORE_LIST)["files"].items()) {
            if (entry["name"] == Value(name)) {
                // The definitions take the same way as in `fileList`, so both give the table as
                // dated at the clock.
                if (name == DEFINITIONS && !_calendar.empty()) {
                    return datedDefinitions(entry).second;
                }
                // An entry whose file is missing does not end the search; the exception follows
                // once no entry of that name has yielded a file.
                if (std::optional<std::string> bytes = file(entry["url"].asText())) {
                    return std::move(*bytes);
                }
            }
        }
    }
    throw Exception(fmt::format("{} holds no core file \"{}\"", _folder.string(), name));
}

bool Content::hasCoreFile(const std::string& name) const {
    if (!fs::exists(_folder / CORE_LIST)) {
        return false;
    }
    const std::vector<Value>& files = readJson(CORE_LIST)["files"].items();
    return std::ranges::any_of(files, [&](const Value& entry) { return entry["name"] == Value(name); });
}

Value Content::levels() const {
    return fs::exists(_folder / LEVELS) ? readJson(LEVELS) : Value::list();
}

Value Content::contractors() const {
    return fs::exists(_folder / CONTRACTORS) ? readJson(CONTRACTORS) : Value::map();
}

Value Content::catalogue() const {
    return fs::exists(_folder / CATALOGUE) ? readJson(CATALOGUE) : Value::map();
}

Value Content::sideFeatures() const {
    return fs::exists(_folder / SIDE_FEATURES) ? readJson(SIDE_FEATURES) : Value::map();
}

Value Content::player(const std::string& kind) const {
    return readJson(fmt::format("players/{}.json", kind));
}

bool Content::seasonsMoved() const {
    std::vector<Occurrence> now = _calendar.occurrencesAt(_clock());
    // Compared before the move below, which leaves `now` unspecified. Each call replaces the
    // remembered occurrences, so a change is reported once, to whichever caller asks first. A
    // calendar without rows compares two empty lists and answers false.
    const bool moved = _lastOccurrences && *_lastOccurrences != now;
    _lastOccurrences = std::move(now);
    return moved;
}

void Content::checkCalendarAgainstDefinitions() const {
    if (_calendar.empty() || !fs::exists(_folder / CORE_LIST)) {
        return;
    }
    // A row or a column that the table lacks is told at the start, as a season that the calendar lacks is, rather
    // than at every request for the definitions. The clock does not matter to what is dated.
    for (const Value& entry : readJson(CORE_LIST)["files"].items()) {
        if (entry["name"] == DEFINITIONS && entry["url"].isText()) {
            if (const std::optional<std::string> table = file(entry["url"].asText())) {
                // The dated text is dropped; the call is made for the exception it throws on a
                // missing row or column, to which the constructor adds the calendar's path.
                _calendar.date(*table, _clock());
            }
        }
    }
}

std::pair<std::string, std::string> Content::datedDefinitions(const Value& entry) const {
    const std::string undated = entry["url"].asText();
    const std::optional<std::string> table = file(undated);
    if (!table) {
        throw Exception(fmt::format("{} lacks the definitions {}", _folder.string(), undated));
    }
    std::string dated = _calendar.date(*table, _clock());
    // The client reads a file's CRC from its name, after the underscore.
    const std::size_t underscore = undated.rfind('_');
    // Replaces what follows the last underscore: "defs_00000001.bin" with a new CRC of 0x1a2b
    // becomes "defs_00001a2b.bin". Without an underscore, `rfind` gives npos and the whole name is
    // kept in front. Equal tables get equal paths, so asking again within a season adds no entry.
    const std::string path = fmt::format("{}_{:08x}.bin", undated.substr(0, underscore), crcOf(dated));
    // A ninth distinct path empties the whole map before it is stored, so at most eight tables are
    // held. A path already present clears nothing.
    if (!_datedFiles.contains(path) && _datedFiles.size() >= KEPT_DATED_FILES) {
        _datedFiles.clear();
    }
    // Stores a copy, because the next line moves the text out to the caller.
    _datedFiles[path] = dated;
    return {path, std::move(dated)};
}

Value Content::readJson(const std::string& path) const {
    return parseJson(readText(_folder / path));
}

Value Content::configEntry(const Value& initList) const {
    for (const Value& entry : initList["files"].items()) {
        if (entry["name"] == "config") {
            // `fileList` sets the CRC on this returned value and relies on the change showing in
            // the list it came from. When there is no config entry the result is null, which it
            // tests for.
            return entry;
        }
    }
    return {};
}

} // namespace duzeva::devserver
