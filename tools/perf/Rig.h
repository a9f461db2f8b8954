#pragma once

#include "TeeGraphics.h"
#include "host/Console.h"
#include "host/Files.h"
#include "host/FrameLoop.h"
#include "host/Mixer.h"
#include "host/Preferences.h"
#include "host/Random.h"
#include "host/overlay/Overlay.h"
#include "host/testing/FakeSystem.h"
#include "host/testing/FakeWindow.h"
#include "host/testing/ManualClock.h"
#include "host/testing/OffscreenGraphics.h"
#include "host/testing/RecordingGraphics.h"
#include "host/testing/ScriptedInput.h"
#include "play/PlayHttp.h"

#include <filesystem>
#include <fstream>
#include <optional>

namespace duzeva::platform {
class HostDuzeva;
}

namespace duzeva::perf {

/// A console that keeps the log in a file, out of the figures' way.
class FileConsole : public host::Console {
public:
    explicit FileConsole(const std::filesystem::path& file) : _file(file, std::ios::app) {}

    void write(host::Severity, std::string_view line) override { _file << line << '\n'; }

private:
    std::ofstream _file;
};

struct RigOptions {
    /// The client's data and cache.
    std::filesystem::path folder;
    std::filesystem::path packagedContent;
    /// Draw on the recording device instead of the real renderer.
    bool recording = false;
    int width = 1280;
    int height = 720;
};

/// The whole client in this process, on a clock that moves a sixtieth of a second a frame, with real files, real
/// HTTP to the server and, unless asked otherwise, the real renderer without a display. Waiting for files and
/// answers happens between frames, so a frame's time is the client's own.
class Rig {
public:
    explicit Rig(const RigOptions& options);
    ~Rig();

    /// What the last frame cost, the renderer's work included, but not the waits for files and answers before it.
    struct FrameFacts {
        double wallMs = 0;
        double cpuMs = 0;
        std::size_t allocations = 0;
        /// Whether any timer or next-frame call ran in it.
        bool timerFired = false;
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
    void reachStation();

    host::ScriptedInput& input() { return _input; }
    /// The device between the game and the real renderer; null on the recording device.
    TeeGraphics* tee() { return _tee ? &*_tee : nullptr; }
    host::RecordingGraphics* recorder() { return _recorder ? &*_recorder : nullptr; }

private:
    void judge();

    host::Installed<FileConsole> _console;
    host::Installed<host::ManualClock> _clock;
    host::Installed<host::SeededRandom> _random;
    host::Installed<host::FakeSystem> _system;
    std::optional<host::OffscreenGraphics> _screen;
    std::optional<host::Installed<TeeGraphics>> _tee;
    std::optional<host::Installed<host::FakeWindow>> _fakeWindow;
    std::optional<host::Installed<host::RecordingGraphics>> _recorder;
    host::Installed<host::ScriptedInput> _input;
    host::Installed<host::Files> _files;
    host::Installed<host::Preferences> _preferences;
    host::Installed<play::PlayHttp> _http;
    host::Installed<host::Mixer> _mixer;
    host::Installed<host::Overlay> _overlay;
    host::Installed<host::FrameLoop> _loop;

    Ref<platform::HostDuzeva> _root;
    FrameFacts _last;
    std::optional<std::string> _uncaught;
};

/// CPU time of this thread, in milliseconds.
double threadCpuMs();

} // namespace duzeva::perf
