#include "host/Clock.h"
#include "host/testing/ManualClock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace duzeva::host {
namespace {

/// Puts the process into a time zone for the test, and back afterwards.
class InTimeZone {
public:
    explicit InTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) {
            _old = old;
        }
        setenv("TZ", zone, 1);
        tzset();
    }

    ~InTimeZone() {
        if (_old) {
            setenv("TZ", _old->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::optional<std::string> _old;
};

TEST(Clock, TheMachinesOffsetFollowsItsTimeZoneAndItsSummerTime) {
    // A zone one hour east of Greenwich in winter and two in summer, given by its rule, so that no zone files are
    // needed.
    const InTimeZone zone("XST-1XDT,M3.5.0,M10.5.0/3");
    constexpr double JANUARY_MS = 1767603600000.0; // 2026-01-05 09:00 UTC
    constexpr double JULY_MS = 1783242000000.0;    // 2026-07-05 09:00 UTC
    EXPECT_EQ(clock().utcOffsetMs(JANUARY_MS), 3'600'000);
    EXPECT_EQ(clock().utcOffsetMs(JULY_MS), 7'200'000);
}

TEST(Clock, AManualClockIsInUtcUntilATestMovesIt) {
    ManualClock manual;
    EXPECT_EQ(manual.utcOffsetMs(manual.timestampMs()), 0);
    manual.setUtcOffsetMs(-18'000'000);
    EXPECT_EQ(manual.utcOffsetMs(0), -18'000'000);
}

} // namespace
} // namespace duzeva::host
