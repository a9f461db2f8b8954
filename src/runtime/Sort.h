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

/// Puts the positions 0 to `count` - 1 into `order` in sorted order, with `merged` as room to work in; both keep
/// their storage. A merge sort: whatever the comparison answers, each position comes out exactly once.
template <class IsOutOfOrder>
void sortPositions(std::size_t count, IsOutOfOrder isOutOfOrder, std::vector<std::size_t>& order,
                   std::vector<std::size_t>& merged) {
    order.resize(count);
    merged.resize(count);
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
}

} // namespace detail

/// The room that `stableSort` works in. Code that sorts often keeps one, so that its sorts allocate only when a list
/// has outgrown every list sorted before it. Between sorts it holds nothing but storage.
template <class T>
struct SortStorage {
    std::vector<std::size_t> order;
    std::vector<std::size_t> merged;
    std::vector<T> sorted;
};

/// Sorts a random-access container and keeps equal items in their order, working in `storage`.
///
/// `compare(a, b)` returns either a bool (a goes before b) or a number or ordering (below zero: a first; above zero:
/// b first). Unlike the standard sorts, this one is safe with a comparator that contradicts itself: the order is then
/// unspecified, but no item is lost. When the comparator throws, the items stay as they were.
template <class Container, class Compare, class T>
void stableSort(Container& items, Compare compare, SortStorage<T>& storage) {
    const auto first = std::begin(items);
    const auto at = [first](std::size_t position) -> decltype(auto) {
        return first[static_cast<std::ptrdiff_t>(position)];
    };
    detail::sortPositions(
        std::size(items),
        [&](std::size_t earlier, std::size_t later) {
            if constexpr (std::is_same_v<decltype(compare(*first, *first)), bool>) {
                return compare(at(later), at(earlier));
            } else {
                return compare(at(earlier), at(later)) > 0;
            }
        },
        storage.order, storage.merged);

    storage.sorted.clear();
    // Room for all first, so that no item has left its place when the storage cannot grow.
    storage.sorted.reserve(storage.order.size());
    for (const std::size_t position : storage.order) {
        storage.sorted.push_back(std::move(at(position)));
    }
    std::move(storage.sorted.begin(), storage.sorted.end(), first);
    storage.sorted.clear();
}

/// As above, in room of its own.
template <class Container, class Compare>
void stableSort(Container& items, Compare compare) {
    SortStorage<std::iter_value_t<decltype(std::begin(items))>> storage;
    stableSort(items, compare, storage);
}

} // namespace duzeva
