#pragma once

#include "zentile2d/tween/GTween.h"

#include <utility>

namespace duzeva::zentile {

/// Keeps the memory of freed steps or sequences for the next ones, last in, first out. An object is freed only when
/// nobody holds it, so a view that kept a step can never reach another tween through it.
template <class T>
class GTweenPool {
public:
    static void* take() {
        if (!z2d_poolFirst) {
            return Object::operator new(sizeof(T));
        }
        return std::exchange(z2d_poolFirst, z2d_poolFirst->z2d_poolNext);
    }

    static void give(void* storage) {
        if (GTween::enablePooling) {
            z2d_poolFirst = new (storage) FreeSlot{z2d_poolFirst};
        } else {
            Object::operator delete(storage, sizeof(T));
        }
    }

private:
    struct FreeSlot {
        FreeSlot* z2d_poolNext;
    };

    static inline FreeSlot* z2d_poolFirst = nullptr;
};

} // namespace duzeva::zentile
