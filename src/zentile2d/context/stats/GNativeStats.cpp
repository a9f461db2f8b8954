/*
 * Counts the frames in which the panel is shown and writes the frame rate and draw calls to the
 * host's overlay. Without an overlay, Update returns before it counts anything.
 */
#include "zentile2d/context/stats/GNativeStats.h"

#include "host/Clock.h"
#include "host/FrameLoop.h"
#include "host/overlay/Overlay.h"
#include "runtime/Number.h"

#include <cmath>
#include <fmt/core.h>

namespace duzeva::zentile {

namespace {

/// Halves go to the even neighbour.
int framesPerSecond(int frames, double seconds) {
    // Dividing by the time that really passed allows for uneven windows: 61 frames in 1.02 seconds
    // give 59.8, shown as 60. No elapsed time gives 0.
    return seconds > 0 ? toInt(std::nearbyint(frames / seconds)) : 0;
}

} // namespace

GNativeStats::GNativeStats() : z2d_previousTime(host::clock().elapsedSeconds()) {
    if (auto* overlay = host::findService<host::Overlay>()) {
        overlay->statistics().setText("Initializing...");
    }
}

void GNativeStats::Update(bool visible) {
    auto* overlay = host::findService<host::Overlay>();
    if (!overlay) {
        return;
    }
    overlay->statistics().setVisible(visible);
    if (!visible) {
        return;
    }

    ++z2d_frames;
    const double now = host::clock().elapsedSeconds();
    if (now > z2d_previousTime + 1) {
        fps = framesPerSecond(z2d_frames, now - z2d_previousTime);
        z2d_previousTime = now;
        z2d_frames = 0;
    } else if (now < 1) {
        // In the host's first second no full window exists yet, so one frame's duration stands in:
        // 20 ms gives 50.
        fps = framesPerSecond(1, host::loop().frameDurationMs() / 1000);
    } else {
        return;
    }
    overlay->statistics().setText(
        fmt::format("<b><color=#55da55ff>FPS: {} </color> <color=#5555daff>Drawcalls: {}</color></b>", fps, drawCalls));
}

} // namespace duzeva::zentile
