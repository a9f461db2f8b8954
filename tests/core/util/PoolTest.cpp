/*
 * Checks that the pool reuses returned objects newest first and resets them, and that a bounded
 * buffer drops its oldest entry.
 */
#include "core/util/Pool.h"

#include "core/util/Buffer.h"

#include <gmock/gmock.h>

namespace duzeva::core {
namespace {

struct Row final : IPoolable {
    void reset() override { rank = 0; }

    int rank = 0;
};

TEST(Pool, HandsOutTheLastReturnedObjectReset) {
    const auto pool = make<Pool>();
    // A class must be registered before the pool gives out objects of it.
    EXPECT_EQ(pool->getObjectByClass<Row>(), nullptr);
    pool->registerClass(classOf<Row>(), 1);
    const auto first = pool->getObjectByClass<Row>();
    const auto second = pool->getObjectByClass<Row>();
    second->rank = 7;
    pool->returnObject(first);
    pool->returnObject(second);
    // Registering again must keep the objects already returned.
    pool->registerClass(classOf<Row>(), 5);
    // The last one returned comes back first, with its rank of 7 cleared.
    EXPECT_EQ(pool->getObjectByClass<Row>(), second);
    EXPECT_EQ(second->rank, 0);
    EXPECT_EQ(pool->getObjectByClass<Row>(), first);
}

TEST(Buffer, ForgetsTheOldestValue) {
    Buffer<int> recent(2);
    for (const int value : {1, 2, 3}) {
        recent.push(value);
    }
    EXPECT_FALSE(recent.contains(1));
    EXPECT_TRUE(recent.contains(2));
}

} // namespace

} // namespace duzeva::core
