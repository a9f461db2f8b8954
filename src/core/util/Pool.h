#pragma once

#include "runtime/Object.h"

#include <map>
#include <vector>

namespace duzeva::core {

/// An object that a `Pool` can reuse. Its class needs a default constructor.
class IPoolable : public virtual Object {
public:
    /// Puts the object back as it was when new.
    virtual void reset() = 0;
    /// The class under which the pool files it.
    virtual const Class& reflection() const { return getClass(); }
};

/// Keeps idle instances of small, often needed objects. The one returned last is handed out first.
class Pool final : public virtual Object {
public:
    /// Does nothing for a class that is registered already.
    void registerClass(const Class& type, int preCacheCount = 0);
    /// An idle or a new instance; null when the class is not registered.
    Ref<IPoolable> getObjectByClass(const Class& type);
    /// Resets the object, and keeps it if its class is registered.
    void returnObject(const Ref<IPoolable>& object);

    template <std::derived_from<IPoolable> T>
    Ref<T> getObjectByClass() {
        return cast<T>(getObjectByClass(classOf<T>()));
    }

private:
    std::map<const Class*, std::vector<Ref<IPoolable>>> _items;
};

} // namespace duzeva::core
