#pragma once

#include <cstddef>
#include <deque>
#include <iterator>
#include <vector>

namespace duzeva {

/// The copies that walks over a list take when their steps may change the list. The copies keep their storage from
/// walk to walk, so a walk allocates only when the list has outgrown every walk before it. Walks may nest, as when a
/// step leads to another walk of the same list: each depth has a copy of its own.
template <class T>
class WalkCopies {
public:
    /// The copy for one walk. It empties itself when the walk ends, however it ends, and keeps its storage.
    class Copy {
    public:
        using value_type = T;
        using const_iterator = typename std::vector<T>::const_iterator;

        Copy(const Copy&) = delete;
        Copy& operator=(const Copy&) = delete;
        ~Copy() {
            _items.clear();
            --_owner._depth;
        }

        const_iterator begin() const { return _items.cbegin(); }
        const_iterator end() const { return _items.cend(); }
        std::size_t size() const { return _items.size(); }
        const T& operator[](std::size_t index) const { return _items[index]; }
        /// The copy itself, for a walk that puts it in another order first.
        std::vector<T>& items() { return _items; }

    private:
        friend class WalkCopies;
        Copy(WalkCopies& owner, std::vector<T>& items) : _owner(owner), _items(items) {}

        WalkCopies& _owner;
        std::vector<T>& _items;
    };

    /// Copies `items` for a walk that lasts as long as the result.
    template <class Range>
    [[nodiscard]] Copy take(const Range& items) {
        std::vector<T>& copy = nextCopy();
        copy.assign(std::begin(items), std::end(items));
        return Copy(*this, copy);
    }

    /// An empty copy, for a walk that fills it itself through `items`.
    [[nodiscard]] Copy empty() { return Copy(*this, nextCopy()); }

    /// A copy that `fill` puts the items into, given the empty vector; for a walk over what it picks of a list.
    template <class Fill>
    [[nodiscard]] Copy filled(const Fill& fill) {
        std::vector<T>& items = nextCopy();
        try {
            fill(items);
        } catch (...) {
            items.clear();
            --_depth;
            throw;
        }
        return Copy(*this, items);
    }

private:
    std::vector<T>& nextCopy() {
        if (_depth == _copies.size()) {
            _copies.emplace_back();
        }
        return _copies[_depth++];
    }

    // A deque, so that a deeper walk adding its copy moves none of those that shallower walks are using.
    std::deque<std::vector<T>> _copies;
    std::size_t _depth = 0;
};

} // namespace duzeva
