#pragma once

#include "zentile2d/proto/GPrototype.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace duzeva::zentile {

/// Makes objects from prototypes and prototypes from objects, and knows the classes by their prototype names.
class GPrototypeFactory {
public:
    /// Registers the engine's own classes, once.
    static void initializePrototypes();

    /// Makes a class known by its name, by its path with "_" for each ".", and by its prototype name.
    static void registerClass(const Class& type);

    /// Lets texts be read as members of this enumeration, which needs `enumNames`.
    template <class Enum>
    static void registerEnum() {
        registerEnum(typeNameOf<Enum>(), enumNames(Enum()));
    }

    /// Null for a name that is not registered.
    static const Class* getPrototypeClass(std::string_view name);

    /// The constants of a registered enumeration; empty for any other type.
    static std::span<const std::string_view> getEnumNames(std::string_view type);

    /// A new object, bound to the prototype or to the one that it stands for. Without arguments, the constructor gets
    /// those of `GPrototypeConstructorLookups`.
    static Ref<IGPrototypable> createInstance(GPrototype* prototype, std::optional<std::vector<Value>> arguments = {});

    /// The same, for a prototype that must give a `T`; throws `CastException` otherwise.
    template <class T>
    static Ref<T> createInstance(GPrototype* prototype, std::optional<std::vector<Value>> arguments = {}) {
        return cast<T>(createInstance(prototype, std::move(arguments)));
    }

    /// Writes one class level of the object into the prototype, or into a new one.
    static Ref<GPrototype> z2d_getPrototype(GPrototype* prototype, IGPrototypable* instance, const std::string& name);

    /// Binds one class level of the object.
    static void z2d_bindPrototype(IGPrototypable* instance, GPrototype* prototype, const std::string& name);

    /// Enters the prototype under its `z2d_id`, in place of any other.
    static void z2d_addReference(GPrototype* prototype);
    static void z2d_removeReference(GPrototype* prototype);

private:
    static void registerEnum(const std::string& type, std::span<const std::string_view> names);
};

} // namespace duzeva::zentile
