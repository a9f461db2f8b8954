#include "runtime/Sort.h"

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
    EXPECT_THAT(byLess, ElementsAre("b", "a", "dd", "aa", "ccc"));
    EXPECT_EQ(byDifference, byLess);
}

TEST(StableSort, LosesNothingToAComparatorThatContradictsItself) {
    std::vector<int> original(101);
    std::iota(original.begin(), original.end(), 0);
    std::vector<int> items = original;
    std::minstd_rand random;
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

} // namespace
} // namespace duzeva
