#pragma once

#include "runtime/Class.h"
#include "runtime/Conversion.h"

namespace duzeva {

template <class T>
class ClassBuilder;

template <class T, class... Args>
Ref<T> make(Args&&... args);

namespace detail {

/// The value that a setter takes: a method's only parameter, or the second of a function or lambda.
template <class R, class C, class V>
std::remove_cvref_t<V> valueOfSetter(R (C::*)(V));
template <class R, class C, class Owner, class V>
std::remove_cvref_t<V> valueOfSetter(R (C::*)(Owner, V) const);
template <class R, class Owner, class V>
std::remove_cvref_t<V> valueOfSetter(R (*)(Owner, V));
template <class Lambda>
auto valueOfSetter(const Lambda&) -> decltype(valueOfSetter(&Lambda::operator()));

template <class Described>
std::type_identity<Described> describedBy(void (*)(ClassBuilder<Described>&));

} // namespace detail

/// Describes a class. A class that has members reached by name or by type declares, in public,
///
///     static void describe(ClassBuilder<Shop>& c);
///
/// and lists them there, after its `base`. A class without that function inherits the description of its base.
template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(Class& described) : _class(described) {}

    /// Inherits the description of `Base`.
    template <class Base>
    ClassBuilder& base() {
        static_assert(std::is_base_of_v<Base, T> && !std::is_same_v<Base, T>);
        _class.setBase(classOf<Base>());
        return *this;
    }

    /// Sets the dotted path, for a class that a file, a log or the server names.
    ClassBuilder& path(std::string dottedPath) {
        _class._path = std::move(dottedPath);
        return *this;
    }

    /// Lets `Class::create` call the constructor with these parameters. A default constructor needs no mention.
    template <class... Args>
    ClassBuilder& constructor() {
        _class.addFactory(sizeof...(Args), [](std::span<const Value> arguments) -> Ref<Object> {
            return construct<Args...>(arguments, std::index_sequence_for<Args...>());
        });
        return *this;
    }

    /// A `Ref` or `Weak` field that the application context fills: by its declared class, or by `id` if one is given.
    template <detail::Holder Field, class Owner>
    ClassBuilder& inject(Field Owner::* field, const char* id = "") {
        return tagged(Member::Tag::Inject, field, id);
    }

    /// A field that receives a new view of the model called `modelName`.
    template <detail::Holder Field, class Owner>
    ClassBuilder& view(Field Owner::* field, const char* modelName) {
        return tagged(Member::Tag::View, field, modelName);
    }

    /// A field that receives the view's control of that id, or null when the view has none.
    template <detail::Holder Field, class Owner>
    ClassBuilder& component(Field Owner::* field, const char* controlId) {
        return tagged(Member::Tag::Component, field, controlId);
    }

    /// A method that the context calls when it is destroyed.
    template <class Owner>
    ClassBuilder& preDestroy(void (Owner::*method)()) {
        _class._preDestroyMethods.emplace_back([method](Object* object) { (self(object).*method)(); });
        return *this;
    }

    /// A property that is a plain field.
    template <class Field, class Owner>
        requires(!std::is_function_v<Field>)
    ClassBuilder& property(const char* name, Field Owner::* field) {
        return property(name, field, [field](T& owner, Field value) { owner.*field = std::move(value); });
    }

    /// A property with accessors: methods, or lambdas that take a `T&` first. The setter's parameter gives its type.
    template <class Getter, class Setter>
    ClassBuilder& property(const char* name, Getter getter, Setter setter) {
        writeOnly(name, setter);
        _class._properties.back().get = reading(getter);
        return *this;
    }

    template <class Getter>
    ClassBuilder& readOnly(const char* name, Getter getter) {
        using Type = std::remove_cvref_t<std::invoke_result_t<Getter, T&>>;
        _class.addProperty({name, typeNameOf<Type>(), 0, reading(getter), nullptr});
        return *this;
    }

    template <class Setter>
    ClassBuilder& writeOnly(const char* name, Setter setter) {
        using Type = decltype(detail::valueOfSetter(setter));
        _class.addProperty({name, typeNameOf<Type>(), 0, nullptr, [setter](Object* object, const Value& value) {
                                std::invoke(setter, self(object), fromValue<Type>(value));
                            }});
        return *this;
    }

    /// Replaces the type name of the property that was added last.
    ClassBuilder& typed(std::string typeName) {
        _class._properties.back().typeName = std::move(typeName);
        return *this;
    }

    /// Sets the flags of the property that was added last.
    ClassBuilder& flags(int bits) {
        _class._properties.back().flags = bits;
        return *this;
    }

    /// Attaches a library's own record to the class; `Class::extension` finds it by its type.
    template <class Extension>
    ClassBuilder& extension(Extension record) {
        _class._extensions.emplace_back(std::move(record));
        return *this;
    }

private:
    static T& self(Object* object) { return dynamic_cast<T&>(*object); }

    template <class... Args, std::size_t... Index>
    static Ref<T> construct([[maybe_unused]] std::span<const Value> arguments, std::index_sequence<Index...>) {
        return make<T>(fromValue<std::remove_cvref_t<Args>>(arguments[Index])...);
    }

    template <class Getter>
    static auto reading(Getter getter) {
        return [getter](Object* object) { return toValue(std::invoke(getter, self(object))); };
    }

    template <class Field, class Owner>
    ClassBuilder& tagged(Member::Tag tag, Field Owner::* field, const char* name) {
        using Target = detail::Pointee<Field>;
        _class.addMember({tag, name, &classOf<Target>,
                          [field](Object* owner, Object* value) { self(owner).*field = cast<Target>(value); }});
        return *this;
    }

    Class& _class;
};

template <class T>
const Class& classOf() {
    static const Class& described = Class::define(
        typeid(T), [](const Object* object) { return dynamic_cast<const T*>(object) != nullptr; },
        [](Class& type) {
            ClassBuilder<T> builder(type);
            if constexpr (std::is_default_constructible_v<T>) {
                builder.template constructor<>();
            }
            if constexpr (requires { T::describe(builder); }) {
                T::describe(builder);
            } else if constexpr (requires { detail::describedBy(&T::describe); }) {
                builder.template base<typename decltype(detail::describedBy(&T::describe))::type>();
            }
        });
    return described;
}

} // namespace duzeva
