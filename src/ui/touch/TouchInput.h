#pragma once

#include "core/signals/Signal.h"
#include "core/util/Pool.h"
#include "runtime/Number.h"

#include <string>
#include <vector>

namespace duzeva::ui {

/// One finger, in the latest frame and in the one before. Positions are the host's screen pixels.
class TouchInput final : public core::IPoolable {
public:
    /// Down, whether it moved or rested.
    static constexpr const char* MOVING = "moving";
    /// Just pressed, lifted or cancelled.
    static constexpr const char* OTHER = "other";

    void reset() override {
        touchId = -1;
        currentType.clear();
        previousType.clear();
        currentX = currentY = previousX = previousY = NOT_A_NUMBER;
    }

    int touchId = -1;
    std::string currentType;
    std::string previousType;
    double currentX = NOT_A_NUMBER;
    double currentY = NOT_A_NUMBER;
    double previousX = NOT_A_NUMBER;
    double previousY = NOT_A_NUMBER;
};

using TouchList = std::vector<Ref<TouchInput>>;

/// The platform's source of fingers.
class ITouchInteraction : public virtual Object {
public:
    /// Once in each frame that has a touch. Fingers are listed as they were first seen, and stay until all are lifted.
    core::Signal1<const TouchList&> onTouch;
};

} // namespace duzeva::ui
