#pragma once

#include "runtime/ClassBuilder.h"
#include "runtime/Exception.h"
#include "runtime/Ref.h"
#include "runtime/Value.h"

#include <string>

namespace duzeva {

/// The common base: derive from it as `public virtual Object`, create with `make`, hold with `Ref`.
///
/// An object whose last reference goes is only queued; `collectGarbage` frees it between frames, unless it was taken
/// up again. So `this` and every pointer argument stay valid through any call. Objects belong to one thread.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    /// The object's own class; in a constructor, that constructor's class.
    const Class& getClass() const;

    /// The text that logs show for the object: by default, its class name.
    virtual std::string toString() const;

    /// Makes every callback bound to this object so far go dead and let go of it. Call it last in a final `dispose`.
    void unbindAll();

    /// How many holds keep the object: each `Ref` to it, and one more for all the callbacks bound to it together.
    /// An owner that keeps spare objects for reuse takes one back only when its own holds are all there are.
    unsigned holdCount() const { return _references; }

    /// Has the injected, view and component fields cleared at the end of this frame, unless the object is injected
    /// again before then. This breaks the cycles between the services and controllers of a game that has ended.
    void clearMembersLater();

    static void* operator new(std::size_t size);
    static void operator delete(void* storage, std::size_t size);

protected:
    /// Called by `make` once the whole object stands, for set-up that must reach an override.
    virtual void onConstructed() {}

private:
    template <class T, class... Args>
    friend Ref<T> make(Args&&... args);
    friend void collectGarbage();
    friend void detail::retain(const Object*) noexcept;
    friend void detail::release(const Object*) noexcept;
    friend class detail::Link;
    friend struct Member;

    void finishConstruction(const Class& type);
    void clearExpiredMembers();
    void cutObservers();

    /// Starts at one, for the creator: an object is never queued while under construction, or when `make` didn't
    /// create it.
    mutable unsigned _references = 1;
    mutable bool _isQueued = false;
    bool _membersExpire = false;
    const Class* _class = nullptr;
    mutable const Object* _nextInQueue = nullptr;
    mutable detail::Link::Block* _observers = nullptr;
    mutable detail::Link::Block* _bindings = nullptr;
};

/// Creates an object, and calls its `onConstructed`.
template <class T, class... Args>
Ref<T> make(Args&&... args) {
    const Class& type = classOf<T>();
    T* created = new T(std::forward<Args>(args)...);
    Ref<T> held(created);
    static_cast<Object*>(created)->finishConstruction(type);
    return held;
}

/// Frees this thread's objects that nothing holds any more. The frame loop calls it between frames, and programs
/// without frames after each request, file or test. No raw pointer may be in use across the call.
void collectGarbage();

} // namespace duzeva
