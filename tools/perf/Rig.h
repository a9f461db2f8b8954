#pragma once

#include "AllocationHook.h"
#include "TeeGraphics.h"
#include "host/testing/FakeWindow.h"
#include "host/testing/OffscreenGraphics.h"
#include "host/testing/RecordingGraphics.h"
#include "play/ClientHost.h"

#include <filesystem>
#include <optional>

namespace duzeva::perf {

struct RigOptions {
    /// The client's data and cache.
    std::filesystem::path folder;
    std::filesystem::path packagedContent;
    /// Draw on the recording device instead of the real renderer.
    bool recording = false;
    int width = 1280;
    int height = 720;
    /// Keep the call stack of each allocation in a frame, for `FrameFacts::stacks`.
    bool allocationStacks = false;
};

/// The whole client in this process, on a clock that moves a sixtieth of a second a frame, with real files, real
/// HTTP to the server and, unless asked otherwise, the real renderer without a display. Waiting for files and
/// answers happens between frames, so a frame's time is the client's own.
class Rig {
public:
    explicit Rig(const RigOptions& options);

    /// What the last frame cost, the renderer's work included, but not the waits for files and answers before it.
    struct FrameFacts {
        double wallMs = 0;
        double cpuMs = 0;
        /// Calls of `operator new`, and of `malloc` and its kin from the program's own code.
        std::size_t allocations = 0;
        /// Whether any timer or next-frame call ran in it.
        bool timerFired = false;
        /// Whether an event went through the application's context in it, as each change of a model does.
        bool modelChanged = false;
        /// Whether a load of content ended in it, a picture or a sound arriving (`ResourceLoader::settledCount`).
        bool contentArrived = false;
        /// With `RigOptions::allocationStacks`, those of its allocations, up to the first few hundred.
        std::vector<bench::AllocationStack> stacks;
    };

    /// Runs one frame and gives its milliseconds.
    double frame();
    const FrameFacts& last() const { return _last; }
    void frames(int count);

    /// Runs frames until the control is shown; throws after two minutes of game time.
    void until(const std::string& path);
    bool isShown(const std::string& path) const;
    /// Clicks the shown control and runs the click's frames; with `timings`, gives their milliseconds there.
    void tap(const std::string& path, std::vector<double>* timings = nullptr);
    /// Logs in a new guest or, with a warm folder, waits for the station and its main interface.
    /// Runs frames until the control at `path` shows and nothing covers it.
    void untilTappable(const std::string& path);
    /// Turns the wheel `turns` times by `notches` each, a turn a frame, over the control at `path`; down is
    /// negative. A list moves by at most its own step a turn, however far the wheel turns.
    void scroll(const std::string& path, int turns, float notches);
    void reachStation();
    /// Whether the station's main interface shows and takes a tap, with no screen over it.
    static bool atStation();
    /// Why the station's main interface does not take a tap (what covers it, or that it is not shown); empty when
    /// it does.
    static std::string coverOfStation();
    /// Closes what stands over the station, a screen at a time, until the station shows again.
    void goToStation();

    host::ScriptedInput& input() { return _host.input(); }
    /// The device between the game and the real renderer; null on the recording device.
    TeeGraphics* tee() { return _display.tee ? &*_display.tee : nullptr; }
    host::RecordingGraphics* recorder() { return _display.recorder ? &*_display.recorder : nullptr; }

private:
    /// The real renderer without a display, behind the tee; or, when recording, the recording device.
    struct Display {
        explicit Display(const RigOptions& options);

        std::optional<host::OffscreenGraphics> screen;
        std::optional<host::Installed<TeeGraphics>> tee;
        std::optional<host::Installed<host::FakeWindow>> fakeWindow;
        std::optional<host::Installed<host::RecordingGraphics>> recorder;
    };

    /// Installed before the host, so that it ends after the client.
    Display _display;
    play::ClientHost _host;

    bool _allocationStacks;
    FrameFacts _last;
};

/// CPU time of this thread, in milliseconds.
double threadCpuMs();
/// CPU time of the whole process, every thread, in milliseconds.
double processCpuMs();

} // namespace duzeva::perf
