#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace duzeva::pack {

/// Texts by their key.
using Texts = std::map<std::string, std::string>;

/// Reads a folder of "KEY,Text" files, in which empty lines and lines that start with "#" don't count.
Texts readTexts(const std::filesystem::path& folder);

/// The form in which the client reads them.
std::string toCsv(const Texts& texts);

} // namespace duzeva::pack
