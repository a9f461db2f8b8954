#pragma once

#include "runtime/Object.h"

namespace duzeva::zentile {

class GMouseInput;

/// A component that can take pointer input.
class IGInteractive : public virtual Object {
public:
    /// Sets the input's `captured` when its local point, which the node has filled in, hits the component. An input
    /// that is captured already stays so.
    virtual void captureMouseInput(GMouseInput* input) = 0;
};

} // namespace duzeva::zentile
