#pragma once

#include "host/Files.h"
#include "host/FrameLoop.h"
#include "host/Mixer.h"
#include "host/Preferences.h"
#include "host/overlay/Overlay.h"
#include "host/testing/FakeSystem.h"
#include "host/testing/FakeWindow.h"
#include "host/testing/ManualClock.h"
#include "host/testing/RecordingConsole.h"
#include "host/testing/RecordingGraphics.h"
#include "host/testing/ScriptedHttp.h"
#include "host/testing/ScriptedInput.h"
#include "host/testing/ScriptedRandom.h"
#include "host/testing/TemporaryFolder.h"

namespace duzeva::host {

/// A whole host for a test, installed for as long as it lives: doubles for all that touches the machine, and real
/// files in a temporary folder. To use a real service, install it after this; `OffscreenGraphics` is the renderer.
class TestHost {
public:
    static constexpr double FRAME_MS = 16;

    explicit TestHost(int width = 1280, int height = 720);

    /// Advances the clock and runs one frame, in which all file jobs so far complete. `graphics` then lists that
    /// frame's draws alone. An exception that left a hook is thrown again from here, unless the code under test
    /// set its own handler on the loop.
    void step(double milliseconds = FRAME_MS);

    /// Runs frames until this much time has passed.
    void run(double milliseconds);

    /// Runs frames until the condition holds. False when it still doesn't after `maxFrames`.
    bool runUntil(const std::function<bool()>& condition, int maxFrames = 600);

    /// Clicks at a position from the screen's TOP left, and runs the frames that this takes.
    void click(float x, float y);

    TemporaryFolder folder;
    Installed<RecordingConsole> console;
    Installed<ManualClock> clock;
    Installed<ScriptedRandom> random;
    Installed<FakeSystem> system;
    Installed<FakeWindow> window;
    Installed<RecordingGraphics> graphics;
    Installed<ScriptedInput> input;
    Installed<Files> files;
    Installed<Preferences> preferences;
    Installed<ScriptedHttp> http;
    Installed<Mixer> mixer;
    Installed<Overlay> overlay;
    Installed<FrameLoop> loop;

private:
    std::optional<std::string> _uncaughtError;
};

} // namespace duzeva::host
