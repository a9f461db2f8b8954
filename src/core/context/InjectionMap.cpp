/*
 * Keeps keyed objects in a vector that is searched from the front, with at most one entry for a
 * key set here.
 */
#include "core/context/InjectionMap.h"

#include <algorithm>

namespace duzeva::core {

InjectionMap::InjectionMap() = default;
InjectionMap::InjectionMap(const InjectionMap&) = default;
InjectionMap& InjectionMap::operator=(const InjectionMap&) = default;
InjectionMap::~InjectionMap() = default;

InjectionMap& InjectionMap::set(const InjectionKey& key, Object* object) {
    if (const auto found = std::ranges::find(_entries, key, &Entry::key); found != _entries.end()) {
        // Replacing in place keeps the order: after setting A, B and A again, A is still first.
        found->object = object;
    } else {
        _entries.push_back({key, object});
    }
    return *this;
}

Ref<Object> InjectionMap::get(const InjectionKey& key) const {
    const auto found = std::ranges::find(_entries, key, &Entry::key);
    return found == _entries.end() ? nullptr : found->object;
}

void InjectionMap::remove(const InjectionKey& key) {
    // A key that is set again after its removal goes to the end.
    std::erase_if(_entries, [&](const Entry& entry) { return entry.key == key; });
}

} // namespace duzeva::core
