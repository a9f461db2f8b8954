/*
 * Keeps the texts as the keys of a StringMap, which supplies the order and the lookups; the 0
 * stored with each is a filler that nothing reads.
 */
#pragma once

#include "game/core/util/StringMap.h"

namespace duzeva::game {

/// A set of texts in insertion order.
class Set {
public:
    void add(const std::string& value) { _set.set(value, 0); }
    void remove(const std::string& value) { _set.remove(value); }
    bool exists(const std::string& value) const { return _set.exists(value); }
    std::vector<std::string> getValues() const { return _set.keys(); }
    int size() const { return _set.count(); }

private:
    StringMap<int> _set;
};

} // namespace duzeva::game
