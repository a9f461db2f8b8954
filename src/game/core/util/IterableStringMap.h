#pragma once

#include "core/util/ArrayUtils.h"
#include "game/core/util/StringMap.h"

namespace duzeva::game {

/// A map by text whose values can be walked in insertion order without a copy.
template <class T>
class IterableStringMap {
public:
    /// A key that is already there keeps its old value.
    void add(const std::string& key, T value) {
        if (!exists(key)) {
            _innerMap.set(key, value);
            _innerArray.push_back(std::move(value));
        }
    }

    /// Tells whether the key was there.
    bool remove(const std::string& key) {
        if (!exists(key)) {
            return false;
        }
        core::ArrayUtils::removeItem(_innerArray, get(key));
        return _innerMap.remove(key);
    }

    /// `T()` for an absent key.
    T get(const std::string& key) const { return _innerMap.get(key); }
    bool exists(const std::string& key) const { return _innerMap.exists(key); }
    /// The live list: walk it by index where the map may change meanwhile.
    const std::vector<T>& iterate() const { return _innerArray; }

private:
    StringMap<T> _innerMap;
    std::vector<T> _innerArray;
};

} // namespace duzeva::game
