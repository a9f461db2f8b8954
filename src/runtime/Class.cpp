/*
 * Builds and keeps the runtime descriptions of classes, and creates, reads and writes objects
 * through them. The first `classOf<T>()` reaches `define`, which lets the class describe itself
 * and then enters it in a registry behind one mutex, where the lookups and both censuses find it.
 * Property access goes from the object's class to the accessor found there, and falls back to the
 * entry of a `ValueMap`.
 */
#include "runtime/Class.h"

#include "runtime/Object.h"
#include "runtime/ValueMap.h"

#include <fmt/core.h>

#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace duzeva {

namespace {

/// Classes, unlike objects, are shared by all threads.
struct Registry {
    std::mutex mutex;
    std::unordered_map<std::type_index, const Class*> classes;
};

Registry& registry() {
    // Never destroyed: objects that statics hold may ask for their class while the process exits.
    static auto* const instance = new Registry;
    return *instance;
}

const Class& classOfTarget(const Object* object) {
    if (!object) {
        detail::throwNull();
    }
    return object->getClass();
}

} // namespace

void Member::set(Object* owner, Object* value) const {
    try {
        store(owner, value);
    } catch (const CastException& mismatch) {
        throw CastException(fmt::format("{}, field \"{}\": {}", owner->getClass().name(), name, mismatch.what()));
    }
    if (tag == Tag::Inject) {
        // Reached only once the store has succeeded: a value of the wrong class throws above and
        // leaves the flag as it was.
        owner->_membersExpire = false;
    }
}

Class::Class(const std::type_info& type, InstanceTest isInstance)
    : _type(type), _isInstance(isInstance), _name(detail::shortNameOf(type)), _path(_name) {}

const Class& Class::define(const std::type_info& type, InstanceTest isInstance, void (*describe)(Class&)) {
    auto* defined = new Class(type, isInstance);
    // Runs before the lock is taken: a description that names its base calls `classOf` for it,
    // which may enter `define` again, and the mutex is not recursive. It also keeps half-described
    // classes out of the registry.
    describe(*defined);
    const std::lock_guard lock(registry().mutex);
    registry().classes.emplace(type, defined);
    return *defined;
}

const Class* Class::find(std::string_view path) {
    const std::lock_guard lock(registry().mutex);
    for (const auto& [type, candidate] : registry().classes) {
        if (candidate->_path == path) {
            return candidate;
        }
    }
    return nullptr;
}

const Class* Class::findByType(const std::type_info& type) {
    const std::lock_guard lock(registry().mutex);
    const auto found = registry().classes.find(type);
    return found == registry().classes.end() ? nullptr : found->second;
}

std::map<std::string, int> Class::census() {
    return countsBy(&Class::liveCount);
}

std::map<std::string, int> Class::countsBy(int (Class::*count)() const) {
    const std::lock_guard lock(registry().mutex);
    std::map<std::string, int> counts;
    for (const auto& [type, counted] : registry().classes) {
        if (const int n = (counted->*count)(); n > 0) {
            // Adds instead of assigning, because names lack their namespace: `a::Item` with 2
            // instances and `b::Item` with 3 give one entry, Item, of 5.
            counts[counted->_name] += n;
        }
    }
    return counts;
}

void Class::countPooled(int change) const {
#ifndef NDEBUG
    _pooledCount += change;
#else
    (void)change;
#endif
}

std::map<std::string, int> Class::pooledCensus() {
    return countsBy(&Class::pooledCount);
}

Ref<Object> Class::create(std::span<const Value> arguments) const {
    const auto factory = _factories.find(arguments.size());
    if (factory == _factories.end()) {
        throw Exception(fmt::format("{} cannot be created from {} arguments", _name, arguments.size()));
    }
    return factory->second(arguments);
}

std::vector<const Property*> Class::properties() const {
    std::vector<const Property*> all = _base ? _base->properties() : std::vector<const Property*>();
    for (const Property& property : _properties) {
        // A redeclared property moves to the end: a base with x, y and a class that declares x
        // again give y, x.
        std::erase_if(all, [&](const Property* inherited) { return inherited->name == property.name; });
        all.push_back(&property);
    }
    return all;
}

// The nearest declaration wins even if it lacks an accessor, so a read-only redeclaration hides
// the setter that a base has.
const Property* Class::findProperty(std::string_view name) const {
    for (const Property& property : _properties) {
        if (property.name == name) {
            return &property;
        }
    }
    return _base ? _base->findProperty(name) : nullptr;
}

void Class::setBase(const Class& base) {
    _base = &base;
    // Copies the fields that the base has at this moment and puts them in front of those already
    // added here; a field added to the base later would not appear.
    _members.insert(_members.begin(), base._members.begin(), base._members.end());
}

void Class::addFactory(std::size_t arity, Factory factory) {
    // The last factory for a count wins. `classOf` adds the default constructor first, so a
    // description that states one without parameters replaces it.
    _factories[arity] = factory;
}

void Class::addMember(Member member) {
    _members.push_back(std::move(member));
}

void Class::addProperty(Property property) {
    _properties.push_back(std::move(property));
}

const std::any* Class::findExtension(const std::type_info& type) const {
    for (const std::any& extension : _extensions) {
        if (extension.type() == type) {
            return &extension;
        }
    }
    return nullptr;
}

Value readProperty(Object* object, std::string_view name) {
    const Class& type = classOfTarget(object);
    // A write-only property does not end the search: on a `ValueMap` the entry of that name is
    // read instead.
    if (const Property* property = type.findProperty(name); property && property->get) {
        return property->get(object);
    }
    if (const auto map = as<ValueMap>(object)) {
        return map->get(name);
    }
    throw Exception(fmt::format("{} has no readable property \"{}\"", type.name(), name));
}

void writeProperty(Object* object, std::string_view name, const Value& value) {
    const Class& type = classOfTarget(object);
    if (const Property* property = type.findProperty(name); property && property->set) {
        property->set(object, value);
    } else if (const auto map = as<ValueMap>(object)) {
        map->set(std::string(name), value);
    } else {
        throw Exception(fmt::format("{} has no writable property \"{}\"", type.name(), name));
    }
}

} // namespace duzeva
