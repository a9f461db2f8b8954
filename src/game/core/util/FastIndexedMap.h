#pragma once

#include "core/util/ArrayUtils.h"

#include <string>

namespace duzeva::game {

/// A small map in insertion order that per-frame code walks by index, backwards if it removes entries on the way.
/// Lookups are linear. An absent key, or an index out of range, reads as `T()`.
template <class T>
class FastIndexedMap {
public:
    /// A key that is already there keeps its index.
    void set(const std::string& key, T value) {
        if (const int index = indexOf(key); index >= 0) {
            _values[index] = std::move(value);
            return;
        }
        _keys.push_back(key);
        _values.push_back(std::move(value));
    }

    bool exists(const std::string& key) const { return indexOf(key) >= 0; }
    T getValueByKey(const std::string& key) const { return getValueAtIndex(indexOf(key)); }
    void removeByKey(const std::string& key) { removeAtIndex(indexOf(key)); }

    int getCount() const { return static_cast<int>(_keys.size()); }
    T getValueAtIndex(int index) const { return isInRange(index) ? _values[index] : T(); }

    const std::string& getKeyAtIndex(int index) const {
        static const std::string none;
        return isInRange(index) ? _keys[index] : none;
    }

    void removeAtIndex(int index) {
        core::ArrayUtils::removeIndex(_keys, index);
        core::ArrayUtils::removeIndex(_values, index);
    }

private:
    int indexOf(const std::string& key) const { return core::ArrayUtils::indexOf(_keys, key); }
    bool isInRange(int index) const { return index >= 0 && index < getCount(); }

    std::vector<std::string> _keys;
    std::vector<T> _values;
};

} // namespace duzeva::game
