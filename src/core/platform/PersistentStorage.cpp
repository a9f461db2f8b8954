/*
 * Makes stores through one installed factory and keeps them in a process-wide map, so a key
 * reaches the factory only while it has no store.
 */
#include "core/platform/PersistentStorage.h"

#include <map>

namespace duzeva::core {

namespace {

PersistentStorage::Factory installed;
std::map<std::string, Ref<IPersistentStorage>> instances;

} // namespace

void PersistentStorage::init(Factory factory) {
    if (installed) {
        throw Exception("PersistentStorage already initialized!");
    }
    installed = std::move(factory);
}

void PersistentStorage::reset() {
    installed = nullptr;
    instances.clear();
}

Ref<IPersistentStorage> PersistentStorage::getByKey(const std::string& key) {
    Ref<IPersistentStorage>& store = instances[key];
    // A factory that throws leaves the entry null, and the next call tries again.
    if (!store) {
        store = installed(key);
    }
    return store;
}

} // namespace duzeva::core
