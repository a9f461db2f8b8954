#pragma once

#include "ui/base/IBaseControl.h"

#include <array>

namespace duzeva::game {

/// A control's box on the stage, as left, top, right and bottom: where a test of a view's layout finds what covers
/// what.
inline std::array<double, 4> stageBox(const ui::IBaseControl& control) {
    const auto topLeft = control.localToGlobal({0, 0});
    const auto bottomRight = control.localToGlobal({control.width(), control.height()});
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

/// Whether two such boxes share any of their inside.
inline bool overlap(const std::array<double, 4>& a, const std::array<double, 4>& b) {
    return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
}

} // namespace duzeva::game
