#pragma once

#include "core/util/RandomUtil.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

/// What `std::vector` lacks, with indexes that are checked. Sizing and clearing are the vector's own.
namespace duzeva::core::ArrayUtils {

/// The position of the first element equal to `item`, or -1.
template <class Array, class Item>
int indexOf(const Array& array, const Item& item) {
    const auto found = std::find(array.begin(), array.end(), item);
    return found == array.end() ? -1 : static_cast<int>(found - array.begin());
}

template <class Array, class Item>
bool contains(const Array& array, const Item& item) {
    return indexOf(array, item) >= 0;
}

/// Inserts before the element at `index`; an index outside the array means its nearer end.
template <class T, class Item>
void insert(std::vector<T>& array, int index, Item&& item) {
    array.insert(array.begin() + std::clamp(index, 0, static_cast<int>(array.size())), std::forward<Item>(item));
}

/// Does nothing for an index outside the array.
template <class T>
void removeIndex(std::vector<T>& array, int index) {
    if (index >= 0 && index < std::ssize(array)) {
        array.erase(array.begin() + index);
    }
}

/// Removes the first element equal to `item`, and tells whether there was one.
template <class T, class Item>
bool removeItem(std::vector<T>& array, const Item& item) {
    const int index = indexOf(array, item);
    removeIndex(array, index);
    return index >= 0;
}

/// Appends every element of `source`, which may be `target` itself.
template <class T, class Array>
void addAll(std::vector<T>& target, const Array& source) {
    const auto count = source.size();
    for (decltype(source.size()) i = 0; i < count; ++i) {
        target.push_back(source[i]);
    }
}

/// 0 for an empty array.
template <class Array>
int getRandomIndex(const Array& array) {
    return RandomUtil::getRandomInt(0, static_cast<int>(array.size()));
}

} // namespace duzeva::core::ArrayUtils
