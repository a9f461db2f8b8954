/*
 * Checks that messages below the chosen priority are dropped, while an error is both logged and
 * thrown even at a level that silences warnings.
 */
#include "host/testing/RecordingConsole.h"
#include "zentile2d/debug/GDebug.h"

#include <gmock/gmock.h>

namespace duzeva::zentile {
namespace {

using testing::ElementsAre;
using testing::MatchesRegex;

TEST(EngineLog, FiltersByPriorityButAnErrorIsAlwaysLoggedAndRaised) {
    host::Installed<host::RecordingConsole> console;
    GDebug::showPriority = GDebug::PRIORITY_WARNING;
    GDebug::info("dropped");
    GDebug::warning({"Two", "parts"});
    GDebug::showPriority = 6;
    GDebug::warning("dropped");
    EXPECT_THAT([] { GDebug::error("Stop", std::nullopt); }, testing::ThrowsMessage<GError>("ERROR: [Stop]"));
    // The priority is static, so a value left at 6 would silence warnings in later tests of the
    // same process.
    GDebug::showPriority = 1;

    EXPECT_THAT(console.lines, ElementsAre(MatchesRegex(R"(WARNING: DebugTest.cpp:[0-9]+ : TestBody : \[Two,parts\])"),
                                           "ERROR: [Stop]"));
    EXPECT_THAT(GDebug::z2d_log, testing::EndsWith("[Two,parts]ERROR: [Stop]"));
}

} // namespace
} // namespace duzeva::zentile
