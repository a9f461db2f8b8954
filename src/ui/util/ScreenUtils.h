#pragma once

namespace duzeva::ui {

/// What the host's screen is like.
struct ScreenUtils {
    /// Whether part of the width is unsafe to draw on.
    static bool hasNotch();
    /// Whether part of the height is.
    static bool hasHomeIndicator();
    /// In pixels.
    static int getRealScreenWidth();
    static int getRealScreenHeight();
};

} // namespace duzeva::ui
