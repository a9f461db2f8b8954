#pragma once

#include <string>
#include <vector>

namespace duzeva::host {

/// Runs `program` with `arguments` and waits for it, with this process's environment and `variables` (each
/// "NAME=value", in place of one of the same name), its output and errors dropped. No shell reads any of them, so a
/// space or a sign in a path or a value stays as it is. Gives its status as `waitpid` does, or -1 where it could not
/// be started.
int statusOfProgram(const std::string& program, const std::vector<std::string>& arguments,
                    const std::vector<std::string>& variables);

/// Runs the test under way again, alone, in a child of this same program, with `variables` set as above, and gives
/// its status.
int statusOfThisTestInAChild(const std::vector<std::string>& variables);

} // namespace duzeva::host
