#pragma once

#include "runtime/Object.h"

#include <bit>
#include <cstdint>

namespace duzeva {

/// What all callbacks share, whatever their arguments: the hold on their object, and their identity.
class CallbackBase {
public:
    /// A pointer to a member function, as the platform's C++ ABI lays it out.
    struct MethodBits {
        std::uintptr_t function = 0;
        std::ptrdiff_t adjustment = 0;
    };

    CallbackBase();
    CallbackBase(detail::Link owner, void* target, MethodBits method, Ref<Object> closure);
    CallbackBase(const CallbackBase&);
    CallbackBase& operator=(const CallbackBase&);
    ~CallbackBase();

    /// Whether a call would reach anything: the callback is neither null nor dead.
    explicit operator bool() const { return _target && !_owner.isCut(); }
    bool isNull() const { return !_target; }
    /// Whether its object has called `unbindAll` since.
    bool isDead() const { return _owner.isCut(); }
    /// The object that it is bound to, or null.
    Object* owner() const { return _owner.target(); }
    /// How many callbacks are bound to its object, itself and its copies included; 0 for one that has none.
    unsigned bindingCount() const { return _owner.holders(); }

    /// The same method of the same object is equal however often it is bound, and a virtual method is equal to its
    /// override along the chain of first bases. A lambda is equal only to copies of the callback made from it.
    bool operator==(const CallbackBase& other) const;
    bool operator==(std::nullptr_t) const { return isNull(); }

protected:
    detail::Link _owner;
    void* _target = nullptr;
    MethodBits _method;
    Ref<Object> _closure;
};

namespace detail {

/// Hands an argument to a handler, casting an object down when the handler asks for a more specific class.
template <class Parameter, class Argument>
decltype(auto) pass(Argument&& argument) {
    if constexpr (std::is_convertible_v<Argument, Parameter>) {
        return std::forward<Argument>(argument);
    } else {
        return cast<Pointee<Parameter>>(argument);
    }
}

template <class Parameter, class Argument>
concept Passable = std::is_convertible_v<Argument, Parameter> ||
                   ((ObjectPointer<std::remove_cvref_t<Parameter>> || Holder<std::remove_cvref_t<Parameter>>) &&
                    (ObjectPointer<std::remove_cvref_t<Argument>> || Holder<std::remove_cvref_t<Argument>>));

/// Calls the method `Method` of class `C`.
template <class Method, class C, class... Parameters>
struct MethodCall {
    template <class... Args>
    static constexpr bool accepts() {
        if constexpr (sizeof...(Args) == sizeof...(Parameters)) {
            return (Passable<Parameters, Args> && ...);
        } else {
            return sizeof...(Parameters) == 0;
        }
    }

    template <class... Args>
    static void call(void* target, CallbackBase::MethodBits bits, [[maybe_unused]] Args... args) {
        const auto method = std::bit_cast<Method>(bits);
        if constexpr (sizeof...(Parameters) == 0) {
            (static_cast<C*>(target)->*method)();
        } else {
            (static_cast<C*>(target)->*method)(pass<Parameters>(static_cast<Args>(args))...);
        }
    }
};

template <class R, class C, class... Parameters>
MethodCall<R (C::*)(Parameters...), C, Parameters...> callOf(R (C::*)(Parameters...));
template <class R, class C, class... Parameters>
MethodCall<R (C::*)(Parameters...) const, const C, Parameters...> callOf(R (C::*)(Parameters...) const);

/// Calls a plain function, or a lambda with `auto` parameters.
template <class Function>
struct FunctionCall {
    template <class... Args>
    static constexpr bool accepts() {
        return std::is_invocable_v<Function&, Args...> || std::is_invocable_v<Function&>;
    }

    template <class... Args>
    static void call(void* target, CallbackBase::MethodBits, [[maybe_unused]] Args... args) {
        if constexpr (std::is_invocable_v<Function&, Args...>) {
            (*reinterpret_cast<Function*>(target))(static_cast<Args>(args)...);
        } else {
            (*reinterpret_cast<Function*>(target))();
        }
    }
};

/// Holds a lambda. Being an object, it outlasts a call during which its last callback is dropped.
template <class Lambda>
struct Closure final : Object {
    explicit Closure(Lambda&& lambda) : lambda(std::move(lambda)) {}

    Lambda lambda;
};

/// Gives up the creator's reference to an object that `make` didn't create.
Ref<Object> adopt(Object* object);

/// What `bound` returns: it becomes any `Callback` whose arguments the handler can take.
template <class Call>
struct Binding : CallbackBase {
    using CallbackBase::CallbackBase;
};

template <class Lambda>
auto bindLambda(Link owner, Lambda lambda) {
    auto* closure = new Closure<Lambda>(std::move(lambda));
    if constexpr (requires { callOf(&Lambda::operator()); }) {
        const auto bits = std::bit_cast<CallbackBase::MethodBits>(&Lambda::operator());
        return Binding<decltype(callOf(&Lambda::operator()))>(std::move(owner), &closure->lambda, bits, adopt(closure));
    } else {
        return Binding<FunctionCall<Lambda>>(std::move(owner), &closure->lambda, {}, adopt(closure));
    }
}

/// How a callback takes an argument declared as `T`: references as they are, everything else without a copy.
template <class T>
using In = std::conditional_t<std::is_reference_v<T> || std::is_scalar_v<T>, T, const T&>;

} // namespace detail

/// A handler that keeps its object alive, compares equal to itself, and goes dead with `Object::unbindAll`.
///
/// Make one with `bound`. The handler may take the arguments as declared, take none at all, or ask for a more specific
/// class than an object argument has, which is then `cast`. Calling a dead callback does nothing; calling a null one
/// throws. For a function that returns a result, use `std::function`.
template <class... Args>
class Callback : public CallbackBase {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}

    template <class Call>
        requires(Call::template accepts<detail::In<Args>...>())
    Callback(const detail::Binding<Call>& binding)
        : CallbackBase(binding), _call(&Call::template call<detail::In<Args>...>) {}

    void operator()(detail::In<Args>... args) const {
        if (!_call) {
            detail::throwNull();
        }
        if (!isDead()) {
            _call(_target, _method, static_cast<detail::In<Args>>(args)...);
        }
    }

private:
    void (*_call)(void*, MethodBits, detail::In<Args>...) = nullptr;
};

/// A callback to a method: `bound(this, &Shop::onBuy)`. The owner is a pointer, `Ref` or `Weak`.
template <class Owner, class Method, class C>
    requires std::is_function_v<Method>
auto bound(const Owner& owner, Method C::* method) {
    auto link = detail::Link::owning(objectOf(owner));
    const C* target = &*owner;
    using Call = decltype(detail::callOf(method));
    const auto bits = std::bit_cast<CallbackBase::MethodBits>(method);
    return detail::Binding<Call>(std::move(link), const_cast<C*>(target), bits, nullptr);
}

/// A callback to a lambda that works on `owner`: `bound(this, [this, id] { ... })`.
template <class Owner, class Lambda>
    requires std::is_class_v<Lambda>
auto bound(const Owner& owner, Lambda lambda) {
    return detail::bindLambda(detail::Link::owning(objectOf(owner)), std::move(lambda));
}

/// A callback that belongs to no object and never goes dead, for static code and tests. Never capture `this` in one.
template <class Lambda>
    requires std::is_class_v<Lambda>
auto unowned(Lambda lambda) {
    return detail::bindLambda({}, std::move(lambda));
}

/// A callback to a plain or static function. The same function compares equal.
template <class Function>
    requires std::is_function_v<Function>
auto unowned(Function* function) {
    return detail::Binding<detail::FunctionCall<Function>>({}, reinterpret_cast<void*>(function), {}, nullptr);
}

} // namespace duzeva
