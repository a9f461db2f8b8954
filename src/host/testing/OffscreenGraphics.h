#pragma once

#include "host/desktop/GlDevice.h"
#include "host/desktop/SdlWindow.h"

namespace duzeva::host {

/// The real renderer on a screen that needs no display, installed as window and graphics device while it lives.
/// `host::graphics().readScreen()` gives what was drawn.
struct OffscreenGraphics {
    OffscreenGraphics(int width, int height)
        : window(WindowOptions{.width = width, .height = height, .offscreen = true}), graphics(window) {}

    Installed<SdlWindow> window;
    Installed<GlDevice> graphics;
};

} // namespace duzeva::host
