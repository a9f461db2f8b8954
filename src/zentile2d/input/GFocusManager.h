#pragma once

#include "zentile2d/input/IGFocusable.h"

namespace duzeva::zentile {

/// Knows the one object that has the input focus, without keeping it alive.
class GFocusManager {
public:
    /// For null: whether nobody has the focus.
    static bool hasFocus(const IGFocusable* object);

    /// Null clears the focus. The holder loses it first, also when it is the one to get it again.
    static void setFocus(IGFocusable* object);

private:
    static Weak<IGFocusable> z2d_focusInstance;
};

} // namespace duzeva::zentile
