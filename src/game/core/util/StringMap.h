#pragma once

#include "runtime/OrderedMap.h"

#include <string>

namespace duzeva::game {

/// A map by text in insertion order, in which an absent key reads as `T()`.
template <class T>
class StringMap : public OrderedMap<std::string, T> {
public:
    bool exists(const std::string& key) const { return this->contains(key); }
    std::vector<T> getValues() const { return this->values(); }
    int count() const { return static_cast<int>(this->size()); }
};

} // namespace duzeva::game
