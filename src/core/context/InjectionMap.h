#pragma once

#include "runtime/Object.h"

#include <string>
#include <vector>

namespace duzeva::core {

/// What an injected object is found under: a class, as a rule its interface, or a text id.
class InjectionKey {
public:
    InjectionKey(const Class& type) : _type(&type) {}
    InjectionKey(std::string id) : _id(std::move(id)) {}
    InjectionKey(const char* id) : _id(id) {}

    bool operator==(const InjectionKey&) const = default;

private:
    const Class* _type = nullptr;
    std::string _id;
};

/// Objects to inject, by key, in the order in which the keys were first set.
class InjectionMap {
public:
    struct Entry {
        InjectionKey key;
        Ref<Object> object;
    };

    InjectionMap();
    InjectionMap(const InjectionMap&);
    InjectionMap& operator=(const InjectionMap&);
    ~InjectionMap();

    /// Stores the object under the class `Key`: `Payload().with<ResponseData>(data).with<Train>(train)`.
    template <class Key>
    InjectionMap& with(std::type_identity_t<Key>* object) {
        return set(classOf<Key>(), object);
    }

    /// Replaces whatever the key held.
    InjectionMap& set(const InjectionKey& key, Object* object);
    /// Null when the key holds nothing.
    Ref<Object> get(const InjectionKey& key) const;
    void remove(const InjectionKey& key);

    const std::vector<Entry>& entries() const { return _entries; }

private:
    std::vector<Entry> _entries;
};

/// The objects that one command is given on top of the shared ones.
using Payload = InjectionMap;

} // namespace duzeva::core
