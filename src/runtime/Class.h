#pragma once

#include "runtime/Value.h"

#include <any>
#include <atomic>
#include <functional>
#include <map>
#include <span>

namespace duzeva {

class Class;

/// A member that is read and written by its name: by view descriptions, prototypes and tweens.
struct Property {
    std::string name;
    /// See `typeNameOf`.
    std::string typeName;
    /// Bits whose meaning is up to the library that describes the class.
    int flags = 0;
    /// Empty for a write-only property.
    std::function<Value(Object*)> get;
    /// Empty for a read-only property.
    std::function<void(Object*, const Value&)> set;
};

/// A field that somebody else fills with an object.
struct Member {
    enum class Tag {
        Inject,    ///< From the application context, by `type`, or by `name` when there is one.
        View,      ///< With a new view of the model called `name`.
        Component, ///< With the view's control whose id is `name`.
    };

    Tag tag;
    std::string name;
    /// The field's declared class. A function, because two classes may well inject each other.
    const Class& (*type)();
    std::function<void(Object*, Object*)> store;

    /// Sets the field of `owner`. A `value` of the wrong class throws `CastException`.
    void set(Object* owner, Object* value) const;
};

/// A class as a value: its name, its base, how to make one, and the members that are reached by name or by type.
/// `classOf<T>()` and `Object::getClass` give the one instance of each, so its address serves as a key.
class Class {
public:
    using Factory = Ref<Object> (*)(std::span<const Value> arguments);

    Class(const Class&) = delete;
    Class& operator=(const Class&) = delete;

    /// The class of that `path`, among those that have been used so far, or null.
    static const Class* find(std::string_view path);

    /// The name without its namespace.
    const std::string& name() const { return _name; }
    /// The dotted path under which files, logs and the server know the class; its name unless it states one.
    const std::string& path() const { return _path; }
    /// The nearest base that describes itself, or null.
    const Class* base() const { return _base; }
    /// Whether `object` is of this class or interface, or of one derived from it.
    bool isInstance(const Object* object) const { return _isInstance(object); }

    bool canCreate() const { return !_factories.empty(); }
    /// A new instance, through the default constructor or a described one with that many arguments.
    Ref<Object> create(std::span<const Value> arguments = {}) const;

    /// The properties that this class declares itself, in order.
    const std::vector<Property>& ownProperties() const { return _properties; }
    /// Its own and its inherited properties, the topmost base's first.
    std::vector<const Property*> properties() const;
    /// The property of this class or of its nearest base that has it, or null.
    const Property* findProperty(std::string_view name) const;

    /// Its own and its inherited tagged fields, the topmost base's first.
    const std::vector<Member>& members() const { return _members; }
    /// The methods that a context calls when it is destroyed. These are not inherited.
    const std::vector<std::function<void(Object*)>>& preDestroyMethods() const { return _preDestroyMethods; }

    /// The `T` that this very class attached to its description, or null.
    template <class T>
    const T* extension() const {
        return std::any_cast<T>(findExtension(typeid(T)));
    }

    /// How many instances of exactly this class exist. Counted in debug builds only.
    int liveCount() const { return _liveCount; }
    /// The `liveCount` of every class that has instances, by name. Two of these, compared, show what leaks.
    static std::map<std::string, int> census();
    /// How many of those a pool keeps idle for reuse, told apart from the instances in use: a pool that is filled as
    /// it is needed grows to what was once in use at a time, and stays. Counted in debug builds only.
    int pooledCount() const { return _pooledCount; }
    /// A pool took an instance back (`change` 1), handed one out again (-1) or let its idle ones go.
    void countPooled(int change) const;
    /// The `pooledCount` of every class that a pool keeps instances of, by name.
    static std::map<std::string, int> pooledCensus();

private:
    template <class T>
    friend class ClassBuilder;
    template <class T>
    friend const Class& classOf();
    friend class Object;

    using InstanceTest = bool (*)(const Object*);

    Class(const std::type_info& type, InstanceTest isInstance);

    static const Class& define(const std::type_info& type, InstanceTest isInstance, void (*describe)(Class&));
    static const Class* findByType(const std::type_info& type);
    /// The `count` of every class for which it is above 0, by name.
    static std::map<std::string, int> countsBy(int (Class::*count)() const);
    void setBase(const Class& base);
    void addFactory(std::size_t arity, Factory factory);
    void addMember(Member member);
    void addProperty(Property property);
    const std::any* findExtension(const std::type_info& type) const;

    const std::type_info& _type;
    InstanceTest _isInstance;
    std::string _name;
    std::string _path;
    const Class* _base = nullptr;
    std::map<std::size_t, Factory> _factories;
    std::vector<Property> _properties;
    std::vector<Member> _members;
    std::vector<std::function<void(Object*)>> _preDestroyMethods;
    std::vector<std::any> _extensions;
    mutable std::atomic<int> _liveCount = 0;
    mutable std::atomic<int> _pooledCount = 0;
};

/// The description of `T`, built on first use.
template <class T>
const Class& classOf();

/// Reads a described property, or an entry of a `ValueMap`. Throws when the object's class has no such getter.
Value readProperty(Object* object, std::string_view name);
/// Writes a described property, or an entry of a `ValueMap`. Throws when the object's class has no such setter.
void writeProperty(Object* object, std::string_view name, const Value& value);

} // namespace duzeva
