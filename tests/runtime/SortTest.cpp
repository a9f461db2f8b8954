/*
 * Tests stableSort for what it promises beyond order: equal items keep their sequence, a
 * comparator that contradicts itself loses no item, and one that throws leaves the list as it was.
 * The comparator may return a bool or a signed difference. A SortStorage can be passed in and
 * reused from one sort to the next.
 */
#include "runtime/Sort.h"

#include <memory>
#include <random>
#include <stdexcept>
#include <string>

#include <gmock/gmock.h>

namespace duzeva {
namespace {

using testing::ElementsAre;

TEST(StableSort, KeepsEqualItemsInOrderWithEitherKindOfComparator) {
    std::vector<std::string> byLess = {"ccc", "b", "dd", "a", "aa"};
    std::vector<std::string> byDifference = byLess;
    stableSort(byLess, [](const auto& a, const auto& b) { return a.size() < b.size(); });
    stableSort(byDifference, [](const auto& a, const auto& b) { return std::ssize(a) - std::ssize(b); });
    // "b" stays before "a" and "dd" before "aa", because the comparison sees just the lengths.
    EXPECT_THAT(byLess, ElementsAre("b", "a", "dd", "aa", "ccc"));
    EXPECT_EQ(byDifference, byLess);
}

TEST(StableSort, LosesNothingToAComparatorThatContradictsItself) {
    std::vector<int> original(101);
    std::iota(original.begin(), original.end(), 0);
    std::vector<int> items = original;
    std::minstd_rand random;
    // The answers are random among -1, 0 and 1, so no particular order can be expected. The second
    // sort brings back 0 to 100, which works out only if the first neither lost nor doubled an
    // item.
    stableSort(items, [&](int, int) { return static_cast<int>(random() % 3) - 1; });
    stableSort(items, [](int a, int b) { return a <=> b; });
    EXPECT_EQ(items, original);
}

TEST(StableSort, LeavesTheItemsAloneWhenTheComparatorThrows) {
    std::vector<std::string> items = {"c", "b", "a"};
    const auto failAtA = [](const std::string& a, const std::string& b) {
        return a == "a" || b == "a" ? throw std::runtime_error("no") : a < b;
    };
    EXPECT_THROW(stableSort(items, failAtA), std::runtime_error);
    EXPECT_THAT(items, ElementsAre("c", "b", "a"));
}

TEST(StableSort, KeptStorageSortsLongerAndShorterListsAlikeAndHoldsNoItemAfterwards) {
    struct Case {
        std::vector<int> values;
        /// Where each item of the sorted list was before.
        std::vector<std::size_t> from;
    };
    SortStorage<std::shared_ptr<int>> storage;
    // One storage serves lists of 5, 2, 0 and 7 items in turn, so it has to grow as well as
    // shrink.
    for (const auto& [values, from] : std::vector<Case>{{{5, 1, 4, 1, 3}, {1, 3, 4, 2, 0}},
                                                        {{2, 0}, {1, 0}},
                                                        {{}, {}},
                                                        {{9, 8, 7, 7, 5, 4, 3}, {6, 5, 4, 2, 3, 1, 0}}}) {
        std::vector<std::shared_ptr<int>> items;
        for (const int value : values) {
            items.push_back(std::make_shared<int>(value));
        }
        std::vector<std::shared_ptr<int>> expected;
        for (const std::size_t position : from) {
            expected.push_back(items[position]);
        }
        stableSort(items, [](const auto& a, const auto& b) { return *a < *b; }, storage);
        // Shared pointers compare by address, so equal values are told apart: in the first case
        // the 1 from position 1 must precede the 1 from position 3.
        EXPECT_EQ(items, expected);
        // An item left in the storage would keep its object alive after the sort.
        EXPECT_TRUE(storage.sorted.empty());
    }
}

} // namespace
} // namespace duzeva
