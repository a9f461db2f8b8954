#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <numeric>
#include <type_traits>
#include <utility>
#include <vector>

namespace duzeva {
namespace detail {

/// The positions 0 to `count` - 1 in sorted order. A merge sort: whatever the comparison answers, each position comes
/// out exactly once.
template <class IsOutOfOrder>
std::vector<std::size_t> sortedPositions(std::size_t count, IsOutOfOrder isOutOfOrder) {
    std::vector<std::size_t> order(count);
    std::vector<std::size_t> merged(count);
    std::iota(order.begin(), order.end(), std::size_t{0});
    for (std::size_t width = 1; width < count; width *= 2) {
        for (std::size_t start = 0; start < count; start += 2 * width) {
            const std::size_t middle = std::min(start + width, count);
            const std::size_t end = std::min(middle + width, count);
            std::size_t left = start;
            std::size_t right = middle;
            for (std::size_t out = start; out < end; ++out) {
                const bool takeRight = left == middle || (right < end && isOutOfOrder(order[left], order[right]));
                merged[out] = order[takeRight ? right++ : left++];
            }
        }
        order.swap(merged);
    }
    return order;
}

} // namespace detail

/// Sorts a random-access container and keeps equal items in their order.
///
/// `compare(a, b)` returns either a bool (a goes before b) or a number or ordering (below zero: a first; above zero:
/// b first). Unlike the standard sorts, this one is safe with a comparator that contradicts itself: the order is then
/// unspecified, but no item is lost. When the comparator throws, the items stay as they were.
template <class Container, class Compare>
void stableSort(Container& items, Compare compare) {
    const auto first = std::begin(items);
    const auto at = [first](std::size_t position) -> decltype(auto) {
        return first[static_cast<std::ptrdiff_t>(position)];
    };
    const auto order = detail::sortedPositions(std::size(items), [&](std::size_t earlier, std::size_t later) {
        if constexpr (std::is_same_v<decltype(compare(*first, *first)), bool>) {
            return compare(at(later), at(earlier));
        } else {
            return compare(at(earlier), at(later)) > 0;
        }
    });

    std::vector<std::iter_value_t<decltype(first)>> sorted;
    sorted.reserve(order.size());
    for (const std::size_t position : order) {
        sorted.push_back(std::move(at(position)));
    }
    std::move(sorted.begin(), sorted.end(), first);
}

} // namespace duzeva
