/*
 * Turns the text of a script into a list of commands with their arguments. `readScript` loads the
 * whole file and hands it to `parseScript`, which goes line by line, looks up the first word in a
 * table of commands and has `words` split what follows by that command's rule. Only the command's
 * name and the number of its words are checked here, not what the words mean. The first bad line
 * throws, so a caller never gets part of a script.
 */
#include "Script.h"

#include "PlayError.h"
#include "runtime/Text.h"

#include <fstream>
#include <sstream>

namespace duzeva::play {

namespace {

// A command accepts from `words` to `words + optional` arguments: `expect-count`, with 2 and 3,
// takes two to five. With `restOfLine`, the remainder of the line counts as the last of `words`.
struct Grammar {
    std::string_view command;
    int words;
    /// Whether the last word takes the rest of the line.
    bool restOfLine = false;
    /// Some commands take an optional last word.
    int optional = 0;
};

constexpr Grammar GRAMMAR[] = {
    {"tap", 1},
    {"tap-at", 2},
    {"tap-train", 1, false, 1},
    {"tap-visitor", 1},
    {"tap-chest", 0},
    {"collect-trains", 0, false, 1},
    {"drag", 4},
    {"drag-within", 5},
    {"drag-to", 2, false, 2},
    {"hold", 3},
    {"wheel", 1},
    {"type", 1, true},
    {"back", 0},
    {"resize", 2},
    {"wait", 1},
    {"sleep", 1},
    {"pace", 1},
    {"until", 1},
    {"expect", 2, true},
    {"expect-count", 2, false, 3},
    {"gain-from", 1},
    {"gain-to", 1},
    {"expect-opened", 1, true},
    {"expect-enabled", 1},
    {"expect-disabled", 1},
    {"expect-hidden", 1},
    {"dump", 0},
    {"overlay-tap", 1, true},
    {"state", 0},
    {"screenshot", 1},
    {"fault", 1, false, 2},
    {"restart", 0},
    {"new-process", 0},
    {"allow-error", 1, true},
    {"walk", 1},
    {"tasks", 0},
    {"expect-tasks", 2},
    {"offer", 1},
    {"whats-new", 0},
    {"day-part", 1},
    {"census", 0},
    {"hold-buildable", 3},
    {"drag-buildable", 4},
    {"expect-buildable", 3},
};

std::vector<std::string> words(std::string_view line, const Grammar& grammar) {
    std::vector<std::string> found;
    std::size_t at = 0;
    const auto skipSpaces = [&] {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) {
            ++at;
        }
    };
    skipSpaces();
    while (at < line.size()) {
        // For "expect shop/title Buy  now" the first pass stores "shop/title"; one word is then
        // found and `words` is 2, so "Buy  now" is kept whole, inner spaces included. If nothing
        // follows the path, the loop has already ended and the caller's count comes out one short.
        if (grammar.restOfLine && static_cast<int>(found.size()) == grammar.words - 1) {
            found.emplace_back(text::trim(line.substr(at)));
            break;
        }
        const std::size_t end = line.find_first_of(" \t", at);
        found.emplace_back(line.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
        at = end == std::string_view::npos ? line.size() : end;
        skipSpaces();
    }
    return found;
}

} // namespace

std::vector<ScriptLine> parseScript(const std::string& source) {
    std::vector<ScriptLine> lines;
    std::istringstream input(source);
    std::string raw;
    // The step runs on `continue` too, so blank lines and comments are counted and errors give the
    // line's place in the file.
    for (int number = 1; std::getline(input, raw); ++number) {
        const std::string line(text::trim(raw));
        if (line.empty() || line.starts_with('#')) {
            continue;
        }
        const std::size_t space = line.find_first_of(" \t");
        const std::string command = line.substr(0, space);
        const auto grammar = std::ranges::find(GRAMMAR, command, &Grammar::command);
        if (grammar == std::end(GRAMMAR)) {
            throw PlayError(fmt::format("line {}: unknown command \"{}\"", number, command));
        }
        // A command alone on its line has no space after it, and `substr` would throw
        // `std::out_of_range` for `npos`.
        std::vector<std::string> arguments =
            space == std::string::npos ? std::vector<std::string>{} : words(line.substr(space), *grammar);
        const int count = static_cast<int>(arguments.size());
        if (count < grammar->words || count > grammar->words + grammar->optional) {
            throw PlayError(fmt::format("line {}: \"{}\" takes {} word{}", number, command, grammar->words,
                                        grammar->words == 1 ? "" : "s"));
        }
        lines.push_back({.number = number, .text = line, .command = command, .arguments = std::move(arguments)});
    }
    return lines;
}

std::vector<ScriptLine> readScript(const std::filesystem::path& file) {
    std::ifstream input(file);
    if (!input) {
        throw PlayError("cannot read the script " + file.string());
    }
    std::ostringstream source;
    source << input.rdbuf();
    return parseScript(source.str());
}

} // namespace duzeva::play
