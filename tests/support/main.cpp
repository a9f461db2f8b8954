#include "runtime/Object.h"

#include <gmock/gmock.h>

namespace {

/// Tests have no frames, so the end of each test stands in for the end of one.
class GarbageCollector final : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override { duzeva::collectGarbage(); }
};

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new GarbageCollector);
    return RUN_ALL_TESTS();
}
