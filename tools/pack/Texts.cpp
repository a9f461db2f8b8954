/*
 * Gathers the lines of all `.csv` files of a folder into one map and writes such a map back as
 * lines of key and text.
 */
#include "pack/Texts.h"

#include "pack/Source.h"
#include "runtime/Text.h"

#include <fmt/core.h>

namespace duzeva::pack {

Texts readTexts(const std::filesystem::path& folder) {
    Texts texts;
    for (const Source& source : Source::readFolder(folder, ".csv")) {
        std::size_t nextOffset = 0;
        for (const std::string& line : text::split(source.text, "\n")) {
            // Counted before any line is skipped, so that errors point at the right place; the 1
            // is the line feed.
            const std::size_t offset = std::exchange(nextOffset, nextOffset + line.size() + 1);
            if (line.empty() || line.starts_with('#')) {
                continue;
            }
            const std::size_t comma = line.find(',');
            // Only the first comma separates: "A,b,c" gives the text "b,c".
            if (comma == std::string::npos || line.ends_with('\r')) {
                source.fail("a line is a key, a comma and a text, and ends in a line feed alone", offset);
            }
            // `emplace` keeps the earlier text, and the map spans the files, so a key repeated in
            // another file is caught too.
            if (!texts.emplace(line.substr(0, comma), line.substr(comma + 1)).second) {
                source.fail(fmt::format("there is already a text \"{}\"", line.substr(0, comma)), offset);
            }
        }
    }
    return texts;
}

std::string toCsv(const Texts& texts) {
    std::string csv;
    for (const auto& [key, text] : texts) {
        csv += fmt::format("{},{}\n", key, text);
    }
    return csv;
}

} // namespace duzeva::pack
