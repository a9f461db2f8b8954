#pragma once

#include "PlayHttp.h"
#include "host/Console.h"
#include "host/Files.h"
#include "host/FrameLoop.h"
#include "host/Mixer.h"
#include "host/Preferences.h"
#include "host/Random.h"
#include "host/overlay/Overlay.h"
#include "host/testing/FakeSystem.h"
#include "host/testing/ManualClock.h"
#include "host/testing/ScriptedInput.h"

#include <filesystem>
#include <fstream>
#include <optional>

namespace duzeva::platform {
class HostDuzeva;
}

namespace duzeva::play {

/// A console that keeps the whole log in a file, so that a tool's own output holds only what it prints.
class FileConsole : public host::Console {
public:
    /// With `flushEachLine`, a run that dies leaves its log whole; without, writing costs the frames less.
    FileConsole(const std::filesystem::path& file, bool flushEachLine)
        : _file(file, std::ios::app), _flushEachLine(flushEachLine) {}

    void write(host::Severity, std::string_view line) override {
        _file << line << '\n';
        if (_flushEachLine) {
            _file.flush();
        }
    }

private:
    std::ofstream _file;
    bool _flushEachLine;
};

struct ClientHostOptions {
    /// The client's data and cache, and its log, "client.log".
    std::filesystem::path folder;
    /// The content that lies beside the client.
    std::filesystem::path packagedContent;
    /// Where the game's clock starts, in milliseconds since 1970.
    double startMs = 0;
    std::uint64_t seed = 1;
    bool flushLog = true;
};

/// The host under a whole client that a tool runs in its own process: a clock that moves a sixtieth of a second a
/// frame, real files in one folder, real HTTP whose answers wait for the frame, and no sound device. Every service is
/// installed for as long as this lives. The window and the graphics device are the owner's, installed before this.
///
/// Waiting for files and answers happens between frames, in `settle`, so that a frame's time is the client's own.
class ClientHost {
public:
    static constexpr double FRAME_MS = 1000.0 / 60;

    explicit ClientHost(const ClientHostOptions& options);
    /// Ends the client, if `end` has not.
    ~ClientHost();

    ClientHost(const ClientHost&) = delete;
    ClientHost& operator=(const ClientHost&) = delete;

    /// Starts the client on this host, from a clean slate of timers.
    void launch();
    /// Ends the client and frees what it leaves, so that another may start in this process.
    void end();

    /// Moves the clock on by a frame.
    void advanceClock() { _clock.advance(FRAME_MS); }
    /// Waits for the file jobs and the answers that are due, and hands them to the next frame.
    void settle();
    /// Runs one frame, then throws `PlayError` if an error escaped the client in it. The client's error window
    /// shows it too.
    void runFrame();

    host::ManualClock& clock() { return _clock; }
    host::FakeSystem& system() { return _system; }
    host::ScriptedInput& input() { return _input; }
    host::FrameLoop& loop() { return _loop; }
    PlayHttp& http() { return _http; }
    /// Null before `launch` and after `end`.
    const Ref<platform::HostDuzeva>& root() const { return _root; }

private:
    host::Installed<FileConsole> _console;
    host::Installed<host::ManualClock> _clock;
    host::Installed<host::SeededRandom> _random;
    host::Installed<host::FakeSystem> _system;
    host::Installed<host::ScriptedInput> _input;
    host::Installed<host::Files> _files;
    host::Installed<host::Preferences> _preferences;
    host::Installed<PlayHttp> _http;
    host::Installed<host::Mixer> _mixer;
    host::Installed<host::Overlay> _overlay;
    host::Installed<host::FrameLoop> _loop;

    Ref<platform::HostDuzeva> _root;
    std::optional<std::string> _uncaught;
};

} // namespace duzeva::play
