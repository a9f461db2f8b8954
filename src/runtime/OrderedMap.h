#pragma once

#include <cstddef>
#include <map>
#include <utility>
#include <vector>

namespace duzeva {

/// A map that is walked in insertion order. Adding or removing a key invalidates pointers to its values.
template <class Key, class T>
class OrderedMap {
public:
    using Entry = std::pair<Key, T>;

    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    const std::vector<Entry>& entries() const { return _entries; }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }
    auto begin() { return _entries.begin(); }
    auto end() { return _entries.end(); }

    bool contains(const auto& key) const { return _positions.contains(key); }

    /// The value under `key`, or a null pointer.
    const T* find(const auto& key) const {
        const auto found = _positions.find(key);
        return found == _positions.end() ? nullptr : &_entries[found->second].second;
    }
    T* find(const auto& key) { return const_cast<T*>(std::as_const(*this).find(key)); }

    /// A copy of the value under `key`, or `T()`: null for a `Ref`.
    T get(const auto& key) const {
        const T* found = find(key);
        return found ? *found : T();
    }

    /// The value under `key`, which is added at the end if it is new.
    T& operator[](const Key& key) {
        const auto [position, isNew] = _positions.try_emplace(key, _entries.size());
        if (isNew) {
            _entries.emplace_back(key, T());
        }
        return _entries[position->second].second;
    }

    /// A key that is already there keeps its place.
    void set(const Key& key, T value) { (*this)[key] = std::move(value); }

    bool remove(const auto& key) {
        const auto found = _positions.find(key);
        if (found == _positions.end()) {
            return false;
        }
        const std::size_t removed = found->second;
        _positions.erase(found);
        _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(removed));
        for (auto& [other, position] : _positions) {
            position -= position > removed ? 1 : 0;
        }
        return true;
    }

    void clear() {
        _entries.clear();
        _positions.clear();
    }

    std::vector<Key> keys() const { return column(&Entry::first); }
    std::vector<T> values() const { return column(&Entry::second); }

private:
    template <class Field>
    std::vector<Field> column(Field Entry::* field) const {
        std::vector<Field> result;
        result.reserve(_entries.size());
        for (const Entry& entry : _entries) {
            result.push_back(entry.*field);
        }
        return result;
    }

    std::vector<Entry> _entries;
    std::map<Key, std::size_t, std::less<>> _positions;
};

} // namespace duzeva
