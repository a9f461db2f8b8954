/*
 * Reads content files and parses them as XML, JSON or JSON lines, turning each parser's exception
 * into a ContentError that names the file and line. The parse methods work from `text`, not the
 * disk, so a Source built in memory with a changed text works as well.
 */
#include "pack/Source.h"

#include "host/DiskFile.h"
#include "runtime/Json.h"
#include "runtime/Text.h"

#include <fmt/core.h>

#include <algorithm>

namespace duzeva::pack {

namespace fs = std::filesystem;

Source Source::read(const fs::path& path) {
    if (!fs::is_regular_file(path)) {
        Source{path}.fail("there is no such file");
    }
    return {path, std::string(host::viewAsText(host::readDiskFile(path.string())))};
}

std::vector<Source> Source::readFolder(const fs::path& folder, std::string_view extension) {
    std::vector<Source> sources;
    // With an error code the iterator doesn't throw for a missing folder but starts at its end.
    std::error_code missing;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, missing)) {
        if (entry.is_regular_file() && entry.path().extension() == extension) {
            sources.push_back(read(entry.path()));
        }
    }
    // The order in which a folder lists its files is unspecified, so sorting keeps the result the
    // same on each machine.
    std::ranges::sort(sources, {}, &Source::path);
    return sources;
}

Xml Source::xml() const {
    try {
        if (const Xml root = Xml::parse(text).firstElement()) {
            return root;
        }
    } catch (const XmlError& error) {
        fail(error.what());
    }
    fail("there is no root element");
}

Value Source::json() const {
    try {
        return parseJson(text);
    } catch (const JsonException& error) {
        fail(error.what());
    }
}

std::vector<JsonLine> Source::jsonLines() const {
    std::vector<JsonLine> lines;
    std::size_t offset = 0;
    for (std::string& line : text::split(text, "\n")) {
        // The 1 is for the newline that split takes away. Skipped lines count too: in "#a\n\n5"
        // the lines start at 0, 3 and 4.
        const std::size_t start = std::exchange(offset, offset + line.size() + 1);
        if (line.empty() || line.starts_with('#')) {
            continue;
        }
        try {
            // Braces evaluate from left to right, so the line is parsed before it is moved away.
            lines.push_back({parseJson(line), std::move(line), start});
        } catch (const JsonException& error) {
            fail(error.what(), start);
        }
    }
    return lines;
}

void Source::fail(std::string_view message, std::size_t offset) const {
    const auto line = std::ranges::count(std::string_view(text).substr(0, offset), '\n') + 1;
    throw ContentError(fmt::format("{}:{}: {}", path.string(), line, message));
}

} // namespace duzeva::pack
