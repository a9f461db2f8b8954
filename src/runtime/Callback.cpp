#include "runtime/Callback.h"

#include <tuple>

namespace duzeva {

namespace {

/// Names a method by the subobject that it is called on and by its address or its slot in that subobject's virtual
/// table, which is the same for a virtual method and its override.
auto identityOf(const void* target, CallbackBase::MethodBits method) {
#if defined(__arm__) || defined(__aarch64__)
    // Here the lowest bit of the adjustment marks a virtual method.
    const std::ptrdiff_t adjustment = method.adjustment >> 1;
#else
    const std::ptrdiff_t adjustment = method.adjustment;
#endif
    return std::tuple(reinterpret_cast<std::intptr_t>(target) + adjustment, method.function);
}

} // namespace

CallbackBase::CallbackBase() = default;
CallbackBase::CallbackBase(const CallbackBase&) = default;
CallbackBase& CallbackBase::operator=(const CallbackBase&) = default;
CallbackBase::~CallbackBase() = default;

CallbackBase::CallbackBase(detail::Link owner, void* target, MethodBits method, Ref<Object> closure)
    : _owner(std::move(owner)), _target(target), _method(method), _closure(std::move(closure)) {}

bool CallbackBase::operator==(const CallbackBase& other) const {
    return _owner == other._owner && identityOf(_target, _method) == identityOf(other._target, other._method);
}

Ref<Object> detail::adopt(Object* object) {
    Ref<Object> held(object);
    release(object);
    return held;
}

} // namespace duzeva
