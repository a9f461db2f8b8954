#pragma once

#include "runtime/Object.h"

#include <algorithm>
#include <vector>

namespace duzeva {

namespace detail {
[[noreturn]] void throwOutOfRange(std::size_t index, std::size_t size);
}

/// A list with an identity, for where two owners must see each other's edits. Hold it by `Ref`; everywhere else, use
/// `std::vector`. Every index is checked, and a bad one throws `RangeException`.
template <class T>
class List final : public Object {
public:
    List() = default;
    explicit List(std::vector<T> items) : _items(std::move(items)) {}

    std::size_t size() const { return _items.size(); }
    /// The size, for code that counts with `int` and uses -1 for "none".
    int length() const { return static_cast<int>(_items.size()); }
    bool empty() const { return _items.empty(); }

    /// The items themselves, for algorithms. Walk a copy where a listener may change the list.
    std::vector<T>& items() { return _items; }
    const std::vector<T>& items() const { return _items; }
    auto begin() { return _items.begin(); }
    auto end() { return _items.end(); }
    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }

    T& at(std::size_t index) { return _items[checked(index, size())]; }
    const T& at(std::size_t index) const { return _items[checked(index, size())]; }

    /// The position of the first equal item, or -1.
    int indexOf(const T& item) const {
        const auto found = std::find(begin(), end(), item);
        return found == end() ? -1 : static_cast<int>(found - begin());
    }
    bool contains(const T& item) const { return indexOf(item) >= 0; }

    void add(T item) { _items.push_back(std::move(item)); }
    void insert(std::size_t index, T item) { _items.insert(begin() + checked(index, size() + 1), std::move(item)); }
    void clear() { _items.clear(); }

    T removeAt(std::size_t index) {
        T removed = std::move(at(index));
        _items.erase(begin() + index);
        return removed;
    }

    /// Removes the first equal item, and tells whether there was one.
    bool remove(const T& item) {
        const int index = indexOf(item);
        if (index >= 0) {
            removeAt(index);
        }
        return index >= 0;
    }

    /// A new list of the same items.
    Ref<List> copy() const { return make<List>(_items); }

private:
    std::size_t checked(std::size_t index, std::size_t limit) const {
        if (index >= limit) {
            detail::throwOutOfRange(index, size());
        }
        return index;
    }

    std::vector<T> _items;
};

} // namespace duzeva
