/*
 * Keeps up to eight mouse events for reuse, so that giving each listener a copy of its own seldom
 * allocates. `reserveCopies` fills the list, `clone` takes a free copy from it or makes a new
 * event, and `giveBack` drops what a finished copy points to. A copy is free when the list is its
 * only holder, as its hold count tells; `_idle` keeps the pooled count in step with that.
 */
#include "zentile2d/input/GMouseInput.h"

#include "runtime/Class.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace duzeva::zentile {

namespace {

// Counts from 1, so no event has the number 0.
std::uint64_t nextSequence() {
    static std::uint64_t last = 0;
    return ++last;
}

/// The copies that `clone` made, kept to be made over into the next ones. Events live on the main thread only.
std::vector<Ref<GMouseInput>>& keptCopies() {
    static std::vector<Ref<GMouseInput>> copies;
    return copies;
}

} // namespace

GMouseInput::GMouseInput(IGFocusable* target, IGFocusable* dispatcher, std::string_view type, double localX,
                         double localY)
    : dispatcher(dispatcher), target(target), localX(localX), localY(localY), type(type), _sequence(nextSequence()) {}

// Leaves `_kept` and `_idle` alone, since they describe the object's place in the list and not the
// event.
void GMouseInput::reset(IGFocusable* newTarget, IGFocusable* newDispatcher, std::string_view newType, double newLocalX,
                        double newLocalY) {
    captured = false;
    dispatcher = newDispatcher;
    target = newTarget;
    camera = nullptr;
    localX = newLocalX;
    localY = newLocalY;
    type = newType;
    contextX = contextY = worldX = worldY = 0;
    buttonDown = ctrlKey = altKey = shiftKey = nativeCaptured = false;
    delta = 0;
    time = 0;
    mouseOut = false;
    _sequence = nextSequence();
}

void GMouseInput::release() {
    dispatcher = nullptr;
    target = nullptr;
    camera = nullptr;
}

Ref<GMouseInput> GMouseInput::clone(IGFocusable* newTarget, IGFocusable* newDispatcher,
                                    std::string_view newType) const {
    auto& kept = keptCopies();
    // A copy that a listener kept and has let go of since is idle again, and lets go of its receivers too.
    for (const Ref<GMouseInput>& each : kept) {
        if (each->holdCount() == 1 && !each->_idle && each.get() != this) {
            each->release();
            each->_idle = true;
            classOf<GMouseInput>().countPooled(1);
        }
    }
    // The loop above has marked each copy found here idle, so the -1 below undoes one earlier +1.
    // This event is passed over because it may be a kept copy itself, and `reset` would wipe the
    // fields still to be read.
    const auto spare = std::ranges::find_if(
        kept, [this](const Ref<GMouseInput>& copy) { return copy->holdCount() == 1 && copy.get() != this; });
    Ref<GMouseInput> copy;
    if (spare != kept.end()) {
        copy = *spare;
        copy->_idle = false;
        classOf<GMouseInput>().countPooled(-1);
        copy->reset(newTarget, newDispatcher, newType, localX, localY);
    } else {
        copy = make<GMouseInput>(newTarget, newDispatcher, newType, localX, localY);
        // With all eight in use, a ninth copy stays out of the list and goes with its last holder.
        if (kept.size() < KEPT_COPIES) {
            kept.reserve(KEPT_COPIES);
            kept.push_back(copy);
            copy->_kept = true;
        }
    }
    copy->contextX = contextX;
    copy->contextY = contextY;
    copy->worldX = worldX;
    copy->worldY = worldY;
    copy->buttonDown = buttonDown;
    copy->ctrlKey = ctrlKey;
    copy->altKey = altKey;
    copy->shiftKey = shiftKey;
    copy->nativeCaptured = nativeCaptured;
    copy->delta = delta;
    copy->camera = camera;
    copy->captured = captured;
    copy->mouseOut = mouseOut;
    return copy;
}

void GMouseInput::reserveCopies() {
    auto& kept = keptCopies();
    kept.reserve(KEPT_COPIES);
    while (kept.size() < KEPT_COPIES) {
        const Ref<GMouseInput>& copy = kept.emplace_back(make<GMouseInput>(nullptr, nullptr, "", 0, 0));
        copy->_kept = true;
        copy->_idle = true;
        classOf<GMouseInput>().countPooled(1);
    }
}

void GMouseInput::giveBack(Ref<GMouseInput> copy) {
    // Held here and, when it is kept, by the kept copies: anyone else is a listener that kept it.
    if (copy && copy->holdCount() == (copy->_kept ? 2U : 1U)) {
        copy->release();
        if (copy->_kept && !std::exchange(copy->_idle, true)) {
            classOf<GMouseInput>().countPooled(1);
        }
    }
}

} // namespace duzeva::zentile
