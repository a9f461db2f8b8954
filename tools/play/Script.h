#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace duzeva::play {

/// One line of a script: a command and its words. The last word of `type`, `expect` and `allow-error` is the rest of
/// the line, spaces and all.
struct ScriptLine {
    int number = 0;
    std::string text;
    std::string command;
    std::vector<std::string> arguments;
};

/// Reads a script, one command a line, with "#" for comments. Throws `PlayError` naming the line of an unknown
/// command or a wrong number of words.
std::vector<ScriptLine> parseScript(const std::string& source);
std::vector<ScriptLine> readScript(const std::filesystem::path& file);

} // namespace duzeva::play
