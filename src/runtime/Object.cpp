#include "runtime/Object.h"

#include <fmt/core.h>

#include <cstdint>

namespace duzeva {

namespace {

#ifdef NDEBUG
constexpr bool COUNTS_LIVE_OBJECTS = false;
#else
constexpr bool COUNTS_LIVE_OBJECTS = true;
#endif

/// The objects whose count has reached zero, linked through themselves so that queueing never allocates.
thread_local const Object* garbage = nullptr;

/// An object whose constructor has just thrown after handing out a `Ref` to it.
thread_local const Object* abandoned = nullptr;

thread_local std::vector<Ref<Object>> expiring;

using Block = detail::Link::Block;

/// The blocks that links let go of, kept for the next ones: an object whose only callback comes and goes again (a
/// tween's frame listener, a sound's completion timer) would otherwise allocate a block each time. They are linked
/// through their targets.
class SpareBlocks {
public:
    SpareBlocks() = default;
    SpareBlocks(const SpareBlocks&) = delete;
    SpareBlocks& operator=(const SpareBlocks&) = delete;
    ~SpareBlocks() {
        hasEnded = true;
        while (_first) {
            delete std::exchange(_first, next(_first));
        }
    }

    Block* take(const Object* target, bool ownsTarget) {
        if (!_first) {
            return new Block{.target = target, .holders = 0, .ownsTarget = ownsTarget};
        }
        Block* block = std::exchange(_first, next(_first));
        --_count;
        *block = {.target = target, .holders = 0, .ownsTarget = ownsTarget};
        return block;
    }

    void keep(Block* block) {
        if (_count == KEPT) {
            delete block;
            return;
        }
        block->target = reinterpret_cast<const Object*>(_first);
        _first = block;
        ++_count;
    }

    /// Whether the thread's spares are gone: links can still come and go after them, as the thread's objects end.
    static thread_local inline bool hasEnded = false;

private:
    static constexpr std::size_t KEPT = 256;

    static Block* next(const Block* block) { return reinterpret_cast<Block*>(const_cast<Object*>(block->target)); }

    Block* _first = nullptr;
    std::size_t _count = 0;
};

thread_local SpareBlocks spareBlocks;

Block* newBlock(const Object* target, bool ownsTarget) {
    if (SpareBlocks::hasEnded) {
        return new Block{.target = target, .holders = 0, .ownsTarget = ownsTarget};
    }
    return spareBlocks.take(target, ownsTarget);
}

void deleteBlock(Block* block) {
    if (SpareBlocks::hasEnded) {
        delete block;
    } else {
        spareBlocks.keep(block);
    }
}

} // namespace

Object::~Object() {
    cutObservers();
    if (_bindings) {
        _bindings->target = nullptr;
        --_references;
    }
    abandoned = _references > 1 ? this : nullptr;
    if (COUNTS_LIVE_OBJECTS && _class) {
        --_class->_liveCount;
    }
}

void* Object::operator new(std::size_t size) {
    return ::operator new(size);
}

void Object::operator delete(void* storage, std::size_t size) {
    // The holders of an abandoned object will still count down in its storage, so that stays allocated.
    const auto offset =
        reinterpret_cast<std::uintptr_t>(std::exchange(abandoned, nullptr)) - reinterpret_cast<std::uintptr_t>(storage);
    if (offset >= size) {
        ::operator delete(storage);
    }
}

const Class& Object::getClass() const {
    const Class* type = _class ? _class : Class::findByType(typeid(*this));
    return type ? *type : classOf<Object>();
}

std::string Object::toString() const {
    return getClass().name();
}

void Object::unbindAll() {
    if (detail::Link::Block* bindings = std::exchange(_bindings, nullptr)) {
        bindings->target = nullptr;
        detail::release(this);
    }
}

void Object::clearMembersLater() {
    _membersExpire = true;
    expiring.emplace_back(this);
}

void Object::finishConstruction(const Class& type) {
    _class = &type;
    if (COUNTS_LIVE_OBJECTS) {
        ++type._liveCount;
    }
    --_references;
    onConstructed();
}

void Object::clearExpiredMembers() {
    if (std::exchange(_membersExpire, false)) {
        for (const Member& member : getClass().members()) {
            member.store(this, nullptr);
        }
    }
}

void Object::cutObservers() {
    if (detail::Link::Block* observers = std::exchange(_observers, nullptr)) {
        observers->target = nullptr;
    }
}

void collectGarbage() {
    for (const Ref<Object>& object : std::exchange(expiring, {})) {
        object->clearExpiredMembers();
    }
    while (garbage) {
        auto* object = const_cast<Object*>(std::exchange(garbage, garbage->_nextInQueue));
        if (object->_references > 0) {
            object->_isQueued = false;
            continue;
        }
        // It stays marked as queued, so a destructor that briefly holds it cannot queue it again.
        object->cutObservers();
        delete object;
    }
}

namespace detail {

void retain(const Object* object) noexcept {
    if (object) {
        ++object->_references;
    }
}

void release(const Object* object) noexcept {
    if (object && --object->_references == 0 && !object->_isQueued) {
        object->_isQueued = true;
        object->_nextInQueue = std::exchange(garbage, object);
    }
}

void throwNull() {
    throw NullException("Object reference not set");
}

void throwBadCast(const Object* object, const std::type_info& wanted) {
    throw CastException(fmt::format("Cannot cast {} to {}", shortNameOf(typeid(*object)), shortNameOf(wanted)));
}

Link Link::observing(const Object* object) {
    if (!object) {
        return {};
    }
    if (!object->_observers) {
        object->_observers = newBlock(object, false);
    }
    return Link(object->_observers);
}

Link Link::owning(const Object* object) {
    if (!object) {
        throwNull();
    }
    if (!object->_bindings) {
        object->_bindings = newBlock(object, true);
        retain(object);
    }
    return Link(object->_bindings);
}

Link::Link(Block* block) : _block(block) {
    ++_block->holders;
}

Link::Link(const Link& other) noexcept : _block(other._block) {
    if (_block) {
        ++_block->holders;
    }
}

Link& Link::operator=(Link other) noexcept {
    std::swap(_block, other._block);
    return *this;
}

Link::~Link() {
    if (!_block || --_block->holders > 0) {
        return;
    }
    if (Object* object = target()) {
        _block->ownsTarget ? object->unbindAll() : object->cutObservers();
    }
    deleteBlock(_block);
}

} // namespace detail

} // namespace duzeva
