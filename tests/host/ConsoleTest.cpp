/*
 * Writes one entry of each severity to a StreamConsole over a string stream and compares the
 * complete text, once as the console starts out and once with details on.
 */
#include "host/Console.h"

#include <gtest/gtest.h>

#include <sstream>

namespace duzeva::host {
namespace {

void writeOneOfEach(Console& console) {
    console.write(Severity::Info, "a plain trace");
    // Two newlines inside the entry let the tests tell a first line from the whole.
    console.write(Severity::Log, "ERROR : 10:27:38:498 [Connection] onResponseError error:[\nframe 1\nframe 2]");
    console.write(Severity::Warning, "Playing without sound");
    console.write(Severity::Error, "The error handler failed");
}

TEST(Console, ShowsEachLogEntryAsOneLineAndNoTracesUntilAskedForDetails) {
    std::ostringstream out;
    StreamConsole console(out);
    writeOneOfEach(console);
    // The Info trace is absent and the Log entry stops at its first newline; just Warning and
    // Error gain a prefix.
    EXPECT_EQ(out.str(), "ERROR : 10:27:38:498 [Connection] onResponseError error:[\n"
                         "warning: Playing without sound\n"
                         "error: The error handler failed\n");
}

TEST(Console, ShowsTracesAndWholeEntriesWhenAskedForDetails) {
    std::ostringstream out;
    StreamConsole console(out);
    console.setDetailed(true);
    writeOneOfEach(console);
    EXPECT_EQ(out.str(), "a plain trace\n"
                         "ERROR : 10:27:38:498 [Connection] onResponseError error:[\nframe 1\nframe 2]\n"
                         "warning: Playing without sound\n"
                         "error: The error handler failed\n");
}

} // namespace
} // namespace duzeva::host
