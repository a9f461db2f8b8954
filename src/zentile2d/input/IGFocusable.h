#pragma once

#include "runtime/Object.h"

namespace duzeva::zentile {

/// Something that receives input and can hold the focus.
class IGFocusable : public virtual Object {
public:
    virtual void gotFocus() = 0;
    virtual void lostFocus() = 0;
};

} // namespace duzeva::zentile
