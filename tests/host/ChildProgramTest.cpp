#include "support/host/ChildProgram.h"

#include "host/testing/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>

namespace duzeva::host {
namespace {

namespace fs = std::filesystem;

// The tests that run themselves again in a child name it by where it is, and give it paths in arguments and
// variables: a space, a quote or a sign of a shell in any of them must reach the child as it stands.
TEST(ChildProgram, GetsItsPathArgumentsAndVariablesAsTheyStandAndGivesItsStatus) {
    const TemporaryFolder folder;
    const fs::path program = fs::path(folder.path()) / "a folder's name; with $signs" / "the child program";
    fs::create_directories(program.parent_path());
    std::ofstream(program)
        << "#!/bin/sh\n"
           "echo 'written, and dropped'\n"
           "[ \"$#\" = 2 ] && [ \"$1\" = \"one 'argument' > /dev/null\" ] && [ \"$2\" = '$HOME' ] &&\n"
           "  [ \"$CHILD_VALUE\" = 'a b;c' ] && [ \"$CHILD_OTHER\" = given ] && exit 7\n"
           "exit 1\n";
    fs::permissions(program, fs::perms::owner_all);
    setenv("CHILD_OTHER", "ours", 1);

    const int status =
        statusOfProgram(program, {"one 'argument' > /dev/null", "$HOME"}, {"CHILD_VALUE=a b;c", "CHILD_OTHER=given"});
    unsetenv("CHILD_OTHER");

    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 7);
    EXPECT_EQ(statusOfProgram(fs::path(folder.path()) / "nothing here", {}, {}), -1);
}

} // namespace
} // namespace duzeva::host
