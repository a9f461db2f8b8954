/*
 * Reduces a source location to file, line, class and method, by cutting the function's signature
 * down to a dotted name and splitting that at its last dot, and writes the result as one line of
 * text.
 */
#include "core/log/PosInfos.h"

#include "runtime/Text.h"

#include <fmt/core.h>

namespace duzeva::core {
namespace {

/// Leaves out where the checkout lay on the machine that built the program.
std::string_view projectPath(std::string_view path) {
    // The last match counts, so a checkout below another "src" folder is still cut off:
    // "/src/game/src/core/A.cpp" gives "src/core/A.cpp".
    const std::size_t sources = path.rfind("/src/");
    return sources == std::string_view::npos ? path : path.substr(sources + 1);
}

/// Turns "Ref<Train> duzeva::Depot::find(int) const" into "duzeva.Depot.find".
std::string dottedName(std::string signature) {
    // These must go first: the opening parenthesis of the first spelling would end the scan below
    // before the name is read.
    for (const char* unnamedNamespace : {"(anonymous namespace)::", "{anonymous}::"}) {
        signature = text::replaceAll(signature, unnamedNamespace, "");
    }
    std::string name;
    int templateDepth = 0;
    for (const char c : signature) {
        if (c == '<' || c == '>') {
            templateDepth += c == '<' ? 1 : -1;
        } else if (templateDepth > 0) {
            continue;
        } else if (c == '(') {
            // Stopping at the first parameter list is also what names a lambda after its enclosing
            // method.
            break;
        } else if (c == ' ' || c == '*' || c == '&') {
            // What was gathered so far belonged to the return type, like "Ref" in the example
            // above.
            name.clear();
        } else {
            name += c;
        }
    }
    return text::replaceAll(name, "::", ".");
}

} // namespace

PosInfos PosInfos::of(const std::source_location& location) {
    const std::string name = dottedName(location.function_name());
    const std::size_t lastDot = name.rfind('.');
    const bool isQualified = lastDot != std::string::npos;
    return {.fileName = std::string(projectPath(location.file_name())),
            .lineNumber = static_cast<int>(location.line()),
            .className = isQualified ? name.substr(0, lastDot) : "",
            .methodName = isQualified ? name.substr(lastDot + 1) : name};
}

std::optional<std::string> PosInfosUtil::nice(const std::optional<PosInfos>& pos) {
    if (!pos) {
        return std::nullopt;
    }
    return fmt::format("{}.{}({}:{}))", pos->className, pos->methodName, pos->fileName, pos->lineNumber);
}

std::optional<std::string> PosInfosUtil::console(const std::optional<PosInfos>& pos) {
    return nice(pos);
}

} // namespace duzeva::core
