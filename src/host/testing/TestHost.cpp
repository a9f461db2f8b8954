/*
 * Drives a test's host by hand: time passes only through `step`, which `run`, `runUntil` and
 * `click` repeat. An error that the loop catches is kept until the end of that step and thrown
 * there, so it fails the test that caused it.
 */
#include "host/testing/TestHost.h"

#include <algorithm>

namespace duzeva::host {

TestHost::TestHost(int width, int height)
    : window(width, height), files(Directories{folder / "data", folder / "cache", folder / "content"}) {
    files.createDirectory(files.directories().content);
    loop.setUncaughtErrorHandler([this](const std::string& message, const std::string&) {
        // Only the first error of a frame is kept, as later ones may just follow from it.
        if (!_uncaughtError) {
            _uncaughtError = message;
        }
    });
}

void TestHost::step(double milliseconds) {
    graphics.forget();
    clock.advance(milliseconds);
    host::files().waitUntilIdle();
    loop.runFrame();
    // Emptied before the throw, so that the next step does not report the same error again.
    if (const std::optional<std::string> error = std::exchange(_uncaughtError, std::nullopt)) {
        throw std::runtime_error("Uncaught in a frame: " + *error);
    }
}

void TestHost::run(double milliseconds) {
    for (double left = milliseconds; left > 0; left -= FRAME_MS) {
        // 40 ms run as frames of 16, 16 and 8; zero or less runs none.
        step(std::min(left, FRAME_MS));
    }
}

bool TestHost::runUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int frame = 0; !condition(); ++frame) {
        if (frame == maxFrames) {
            return false;
        }
        step();
    }
    return true;
}

void TestHost::click(float x, float y) {
    // The input counts from the bottom: in a window 720 high, a y of 100 becomes 620.
    input.click({x, static_cast<float>(host::window().height()) - y});
    while (input.hasStepsLeft()) {
        step();
    }
}

} // namespace duzeva::host
