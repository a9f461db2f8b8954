#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <typeinfo>
#include <utility>

namespace duzeva {

class Object;

namespace detail {

void retain(const Object* object) noexcept;
void release(const Object* object) noexcept;
[[noreturn]] void throwNull();
[[noreturn]] void throwBadCast(const Object* object, const std::type_info& wanted);

/// A shared pointer to an object that can be cut: what `Weak` and `Callback` are made of.
class Link {
public:
    struct Block {
        const Object* target;
        unsigned holders;
        bool ownsTarget;
    };

    /// A link that leaves `object` free to end, and is cut when it does.
    static Link observing(const Object* object);
    /// A link that keeps `object` alive until its `unbindAll` cuts it.
    static Link owning(const Object* object);

    Link() = default;
    Link(const Link& other) noexcept;
    Link(Link&& other) noexcept : _block(std::exchange(other._block, nullptr)) {}
    Link& operator=(Link other) noexcept;
    ~Link();

    Object* target() const { return _block ? const_cast<Object*>(_block->target) : nullptr; }
    bool isCut() const { return _block && !_block->target; }
    /// How many links share this one's object, itself included; 0 for an empty link.
    unsigned holders() const { return _block ? _block->holders : 0; }
    bool operator==(const Link&) const = default;

private:
    explicit Link(Block* block);

    Block* _block = nullptr;
};

} // namespace detail

/// Holds an object alive. It converts to and from `T*`, and compares as that pointer does. `T` may be incomplete
/// wherever a `Ref` is only copied, tested or destroyed. Reaching through a null `Ref` throws `NullException`.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}

    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(U* pointer) : _pointer(pointer), _object(pointer) {
        detail::retain(_object);
    }

    template <class U>
        requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>)
    Ref(const Ref<U>& other) : _pointer(other.get()), _object(other.object()) {
        detail::retain(_object);
    }

    Ref(const Ref& other) : _pointer(other._pointer), _object(other._object) { detail::retain(_object); }
    Ref(Ref&& other) noexcept : _pointer(other._pointer), _object(other._object) {
        other._pointer = nullptr;
        other._object = nullptr;
    }
    ~Ref() { detail::release(_object); }

    Ref& operator=(Ref other) noexcept {
        detail::release(_object);
        _pointer = other._pointer;
        _object = other._object;
        other._object = nullptr;
        return *this;
    }

    T* get() const { return _pointer; }
    operator T*() const { return _pointer; }
    T& operator*() const { return *operator->(); }
    T* operator->() const {
        if (!_pointer) {
            detail::throwNull();
        }
        return _pointer;
    }

    /// The same object as its common base: its identity, whichever interface it is held by.
    Object* object() const { return const_cast<Object*>(_object); }

private:
    template <class>
    friend class Weak;

    /// For `Weak::lock`, which knows both pointers already, so that `T` may be incomplete there too.
    Ref(T* pointer, const Object* object) : _pointer(pointer), _object(object) { detail::retain(_object); }

    T* _pointer = nullptr;
    const Object* _object = nullptr;
};

template <class T>
Ref(T*) -> Ref<T>;

/// Points back at an object without keeping it alive, and reads as null once the object has been freed.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}

    template <class U>
        requires std::is_convertible_v<U*, T*>
    Weak(U* pointer) : _pointer(pointer), _link(detail::Link::observing(pointer)) {}

    template <class U>
        requires std::is_convertible_v<U*, T*>
    Weak(const Ref<U>& ref) : _pointer(ref.get()), _link(detail::Link::observing(ref.object())) {}

    T* get() const { return _link.target() ? _pointer : nullptr; }
    operator T*() const { return get(); }
    /// Null once the object has been freed. `T` may be incomplete.
    Ref<T> lock() const {
        const Object* object = _link.target();
        return object ? Ref<T>(_pointer, object) : Ref<T>();
    }
    T& operator*() const { return *operator->(); }
    T* operator->() const {
        if (!_link.target()) {
            detail::throwNull();
        }
        return _pointer;
    }

    Object* object() const { return _link.target(); }

private:
    T* _pointer = nullptr;
    detail::Link _link;
};

template <class T>
Weak(T*) -> Weak<T>;

/// The object behind a pointer, `Ref`, `Weak` or `Value`, or null.
template <class From>
Object* objectOf(const From& from) {
    if constexpr (std::is_pointer_v<From> || std::is_null_pointer_v<From>) {
        return const_cast<Object*>(static_cast<const Object*>(from));
    } else {
        return from.object();
    }
}

/// Whether two pointers, of whatever types, lead to one object.
template <class A, class B>
bool sameObject(const A& a, const B& b) {
    return objectOf(a) == objectOf(b);
}

/// `from` (a pointer, `Ref`, `Weak` or `Value`) as a `T`, or null when it is none.
template <class T, class From>
Ref<T> as(const From& from) {
    return dynamic_cast<T*>(objectOf(from));
}

/// `from` as a `T`. Null stays null; an object of another type throws `CastException`.
template <class T, class From>
Ref<T> cast(const From& from) {
    Object* object = nullptr;
    if constexpr (requires { from.asObject(); }) {
        object = from.asObject();
    } else {
        object = objectOf(from);
    }
    T* result = dynamic_cast<T*>(object);
    if (object && !result) {
        detail::throwBadCast(object, typeid(T));
    }
    return result;
}

} // namespace duzeva

template <class T>
struct std::hash<duzeva::Ref<T>> {
    std::size_t operator()(const duzeva::Ref<T>& ref) const noexcept { return std::hash<T*>()(ref.get()); }
};
