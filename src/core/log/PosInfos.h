#pragma once

#include <optional>
#include <source_location>
#include <string>

namespace duzeva::core {

/// The place in the code that a log entry comes from.
struct PosInfos {
    std::string fileName;
    int lineNumber = 0;
    /// Dotted, with its namespaces.
    std::string className;
    std::string methodName;

    /// A lambda counts as the method that it stands in.
    static PosInfos of(const std::source_location& location);
};

/// A position as the log targets write it: "a.B.run(B:12))", with two closing parentheses.
namespace PosInfosUtil {

std::optional<std::string> nice(const std::optional<PosInfos>& pos);
std::optional<std::string> console(const std::optional<PosInfos>& pos);

} // namespace PosInfosUtil

} // namespace duzeva::core
