#pragma once

#include "host/Files.h"
#include "host/FrameLoop.h"
#include "host/Preferences.h"
#include "host/desktop/AudioOutput.h"
#include "host/desktop/CurlHttp.h"
#include "host/desktop/DesktopScreen.h"
#include "host/desktop/IdleCores.h"
#include "host/desktop/LinuxSystem.h"
#include "host/desktop/RendererChoice.h"
#include "host/overlay/Overlay.h"

#include <chrono>
#include <optional>

namespace duzeva::host {

struct DesktopOptions {
    WindowOptions window;
    /// The one folder for data and cache; empty for the user's standard folders.
    std::string folder;
    /// The packaged content; empty for "content" beside the executable.
    std::string contentFolder;
    FormFactor formFactor = FormFactor::Tablet;
    /// False leaves the audio device alone.
    bool sound = true;
    /// What draws the game; `Auto` looks at the machine as the desktop starts.
    Renderer renderer = Renderer::Auto;
};

/// The real host: every service on a Linux desktop, installed for as long as this lives.
///
///     host::Desktop desktop(options);
///     host::loop().add(make<Game>());
///     desktop.run();
class Desktop {
public:
    /// Throws `HostError` when the folders or the window cannot be made.
    explicit Desktop(const DesktopOptions& options = {});

    /// Runs frames at the display's pace until the loop quits, and sleeps while the window is minimised. They are all
    /// drawn while the player acts and for half a second after; otherwise 30 a second of them are. While the program
    /// loads, frames run as fast as they come, and at most 30 a second of them are drawn. Half a second after the
    /// last input or load, the process keeps to a few of its cores (`IdleCores`) until the next.
    void run();

    /// Takes the desktop's events and runs one frame, without waiting. The frame stays readable until `present`.
    void step();

    /// Sleeps until `deadline`, as `run` sleeps between frames, noting whether the display sent anything meanwhile.
    void sleepUntil(std::chrono::steady_clock::time_point deadline) { _screen.window().sleepUntil(deadline); }

    /// The milliseconds that the last frame of `run` took to run and show, without the wait for the display after it.
    double lastFrameMs() const { return _lastFrameMs; }

    /// Shows the last frame in the window, unless it showed just what the window shows.
    void present() {
        if (_loop.hasNewPicture()) {
            _screen.present();
            _lastShownAt = std::chrono::steady_clock::now();
        }
    }

    /// When `present` last showed a new picture in the window; nothing before the first.
    std::optional<std::chrono::steady_clock::time_point> lastShownAt() const { return _lastShownAt; }

    /// The renderer that draws the game, and why it was chosen.
    const RendererChoice& renderer() const { return _screen.choice(); }

private:
    /// What the machine showed, settled first, as a look at it forks the process, which is safe only before any
    /// thread starts. The screen may yet fall back from it, and `renderer` says what it took.
    RendererChoice _found;
    Installed<Files> _files;
    Installed<Preferences> _preferences;
    Installed<LinuxSystem> _system;
    DesktopScreen _screen;
    Installed<Input> _input;
    Installed<CurlHttp> _http;
    Installed<Mixer> _mixer;
    std::optional<AudioOutput> _audio;
    Installed<Overlay> _overlay;
    Installed<FrameLoop> _loop;
    ProcessAffinity _affinity;
    IdleCores _idleCores{_affinity};
    double _lastFrameMs = 0;
    std::optional<std::chrono::steady_clock::time_point> _lastShownAt;
};

} // namespace duzeva::host
