#pragma once

#include "runtime/Object.h"

namespace duzeva::ui {

/// A shared number, through which a group passes its accumulated scale to its children.
class UIFloat final : public virtual Object {
public:
    explicit UIFloat(double initial) : value(initial) {}

    /// The box that stands for a factor of 1. It is never written, and is recognised by its address.
    static UIFloat* identity() {
        static auto* const shared = new UIFloat(1);
        return shared;
    }

    double value;
};

} // namespace duzeva::ui
