/*
 * Tests WalkCopies, which hands out a copy of a list to loop over, so that the list itself may
 * change during the walk. Walks may nest, and each depth has a copy of its own. When a walk ends,
 * normally or by an exception, its copy must release its items, which the tests observe through
 * shared_ptr use counts.
 */
#include "runtime/WalkCopies.h"

#include <memory>
#include <stdexcept>

#include <gmock/gmock.h>

namespace duzeva {
namespace {

using testing::ElementsAre;

TEST(WalkCopies, ANestedWalkHasACopyOfItsOwnAndAStepMayChangeTheList) {
    std::vector<int> list = {1, 2, 3};
    WalkCopies<int> copies;
    std::vector<int> seen;
    for (const int outer : copies.take(list)) {
        seen.push_back(outer);
        if (outer == 1) {
            // The outer copy was taken before this, so the outer walk goes on with 2 and 3. The
            // inner copy is taken after it and includes the 4.
            list.push_back(4);
            for (const int inner : copies.take(list)) {
                seen.push_back(inner * 10);
            }
            list.erase(list.begin());
        }
    }
    EXPECT_THAT(seen, ElementsAre(1, 10, 20, 30, 40, 2, 3));
    EXPECT_THAT(copies.take(list), ElementsAre(2, 3, 4));
}

TEST(WalkCopies, ACopyLetsGoOfItsItemsWhenItsWalkEndsEvenByAnError) {
    const std::vector<std::shared_ptr<int>> list = {std::make_shared<int>(1)};
    WalkCopies<std::shared_ptr<int>> copies;
    for (const auto& item : copies.take(list)) {
        // The two owners are the list and the copy; item is just a reference.
        EXPECT_EQ(item.use_count(), 2);
    }
    EXPECT_EQ(list[0].use_count(), 1);
    EXPECT_THROW(
        {
            for (const auto& item : copies.take(list)) {
                throw std::runtime_error(std::to_string(*item));
            }
        },
        std::runtime_error);
    EXPECT_EQ(list[0].use_count(), 1);
}

TEST(WalkCopies, AFillThatFailsLetsGoOfWhatItPutInAndOfItsDepth) {
    const auto item = std::make_shared<int>(1);
    WalkCopies<std::shared_ptr<int>> copies;
    const auto put = [&](std::vector<std::shared_ptr<int>>& items) { items.push_back(item); };
    {
        const auto outer = copies.filled(put);
        const auto failing = [&](std::vector<std::shared_ptr<int>>& items) {
            put(items);
            throw std::runtime_error("failed");
        };
        EXPECT_THROW((void)copies.filled(failing), std::runtime_error);
        // The owners are item itself and the copy in outer. The failed fill had added a third,
        // which must be gone by now.
        EXPECT_EQ(item.use_count(), 2);
        // The next one nests at the depth of the one that failed, and finds its copy empty.
        const auto inner = copies.filled(put);
        EXPECT_EQ(inner.size(), 1);
        EXPECT_EQ(outer.size(), 1);
        EXPECT_EQ(item.use_count(), 3);
    }
    EXPECT_EQ(item.use_count(), 1);
}

} // namespace
} // namespace duzeva
