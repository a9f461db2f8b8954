#pragma once

#include "runtime/Object.h"

#include <string>

namespace duzeva::zentile {

class GPrototype;
class GPrototypeStates;

/// Flags of a described property, and of the prototype property made from it.
namespace GPrototypeExtras {
/// The prototype holds the object's `toReference` text instead of a nested prototype.
inline constexpr int REFERENCE = 2;
/// The class binds the property itself, so the generic binding skips it.
inline constexpr int IGNORE_AUTO_BIND = 4;
/// The property is described for tweens or views only, and prototypes don't know it.
inline constexpr int NOT_IN_PROTOTYPE = 8;
} // namespace GPrototypeExtras

/// What prototypes need to know of a class besides its described properties. Each class states its own:
///
///     void GNode::describe(ClassBuilder<GNode>& c) {
///         c.path("com.zentile2d.node.GNode")
///             .extension(GPrototypeInfo{.name = "node", .defaultChildGroup = "default"})
///             .constructor<std::string>()
///             .property("x", &GNode::getX, &GNode::setX);
///     }
///
/// A class with nothing to state needs none. See `GPrototypeHelper` for registering the class, and
/// `GPrototypeConstructorLookups` for the constructor that it has to describe.
struct GPrototypeInfo {
    /// The prototype name, where it is not the class's own.
    std::string name;
    /// The group that XML child elements of that name go to; "*" takes all of them. Empty for none.
    std::string defaultChildGroup;
    /// For a class that prototypes refer to: finds the object of a `toReference` text, or null.
    Ref<Object> (*fromReference)(const std::string& reference) = nullptr;
};

/// `T::fromReference` in the shape that `GPrototypeInfo` takes.
template <class T>
Ref<Object> findReferenced(const std::string& reference) {
    return T::fromReference(reference);
}

/// An object that can be written to a `GPrototype` and set up from one.
class IGPrototypable : public virtual Object {
public:
    /// Fills the prototype, or a new one: a derived class first, with `GPrototypeFactory::z2d_getPrototype` and its own
    /// prototype name, and then its base.
    virtual Ref<GPrototype> getPrototype(GPrototype* prototype = nullptr) = 0;

    /// Applies the prototype: the base first, and then the derived class with `GPrototypeFactory::z2d_bindPrototype`.
    virtual void bindPrototype(GPrototype* prototype) = 0;

    /// "@" and the id for a shared resource; empty for everything else.
    virtual std::string toReference() const { return {}; }

    /// The values that bindings recorded for named states. Null until the first binding.
    Ref<GPrototypeStates> z2d_prototypeStates;
};

} // namespace duzeva::zentile
