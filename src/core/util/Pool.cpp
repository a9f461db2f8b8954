/*
 * Recycles objects through one list of idle instances per registered class, keyed by the address
 * of its description. getObjectByClass takes from the list's end and creates only when it is
 * empty.
 */
#include "core/util/Pool.h"

namespace duzeva::core {

void Pool::registerClass(const Class& type, int preCacheCount) {
    const auto [idle, isNew] = _items.try_emplace(&type);
    if (!isNew) {
        return;
    }
    for (int i = 0; i < preCacheCount; ++i) {
        idle->second.push_back(cast<IPoolable>(type.create()));
    }
}

Ref<IPoolable> Pool::getObjectByClass(const Class& type) {
    const auto idle = _items.find(&type);
    if (idle == _items.end()) {
        return nullptr;
    }
    if (idle->second.empty()) {
        return cast<IPoolable>(type.create());
    }
    const Ref<IPoolable> object = idle->second.back();
    idle->second.pop_back();
    return object;
}

void Pool::returnObject(const Ref<IPoolable>& object) {
    // The reset comes before the lookup, so it also runs for an object that is then not kept.
    object->reset();
    if (const auto idle = _items.find(&object->reflection()); idle != _items.end()) {
        idle->second.push_back(object);
    }
}

} // namespace duzeva::core
