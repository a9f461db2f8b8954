#pragma once

#include "runtime/Exception.h"
#include "runtime/Value.h"
#include "runtime/Xml.h"

#include <filesystem>

namespace duzeva::pack {

/// A fault in content/. The message starts with "file:line: ", as a compiler's does.
class ContentError : public Exception {
public:
    using Exception::Exception;
};

/// One line of a file that holds a JSON value a line.
struct JsonLine {
    Value value;
    std::string text;
    /// Where the line starts in its file.
    std::size_t offset;
};

/// One file of content/, which can say where in it something is wrong.
struct Source {
    std::filesystem::path path;
    std::string text;

    static Source read(const std::filesystem::path& path);
    /// The files with that extension directly in a folder, by name. None when the folder is missing.
    static std::vector<Source> readFolder(const std::filesystem::path& folder, std::string_view extension);

    /// The file's name without its extension.
    std::string name() const { return path.stem().string(); }

    /// The root element.
    Xml xml() const;
    Value json() const;
    /// The lines of a file of JSON lines, in which empty lines and lines that start with "#" don't count.
    std::vector<JsonLine> jsonLines() const;

    /// Throws a `ContentError` for the line that holds the byte at `offset`.
    [[noreturn]] void fail(std::string_view message, std::size_t offset = 0) const;
};

} // namespace duzeva::pack
