#include "host/desktop/Desktop.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

namespace duzeva::host {

namespace {

/// How long a closing program waits for the answers to its last requests.
constexpr double EXIT_GRACE_MS = 3000;

/// Whether the player did anything in the frame: pressed, held or released, moved the pointer, scrolled or typed.
bool isInput(const InputSnapshot& snapshot, Vector2 pointerBefore) {
    const bool button = std::ranges::any_of(
        snapshot.buttons, [](const ButtonState& state) { return state.held || state.wentDown || state.wentUp; });
    return button || snapshot.mousePosition != pointerBefore || snapshot.scrollDelta != Vector2{} ||
           !snapshot.touches.empty() || !snapshot.keys.empty();
}

Directories directoriesFor(const DesktopOptions& options) {
    Directories directories =
        options.folder.empty() ? Directories::standard("duzeva") : Directories::inside(options.folder);
    if (!options.contentFolder.empty()) {
        directories.content = std::filesystem::weakly_canonical(std::filesystem::absolute(options.contentFolder));
    }
    return directories;
}

} // namespace

Desktop::Desktop(const DesktopOptions& options)
    : _files(directoriesFor(options)),
      _preferences(_files.directories().data + "/preferences"),
      _system(_files, options.formFactor),
      _window(options.window),
      _graphics(_window),
      _http(_files.directories().content) {
    _graphics.setKeepsPicture(true);
    if (options.sound) {
        _audio.emplace(_mixer);
    }
}

void Desktop::run() {
    // Vertical sync sets the pace where it works. Where it doesn't, this sleep does; it is a little shorter than a
    // refresh so that it never makes a frame miss one.
    constexpr double SHORTEST_FRAME_IN_REFRESHES = 0.95;
    // While loading, neither: but a load that never says it has ended goes back to the display's pace after this.
    constexpr auto LONGEST_LOAD = std::chrono::seconds(30);
    // A loading screen shows little that moves, so it is drawn this seldom at most; the frames between run the load
    // alone, and leave the processor to it.
    constexpr std::chrono::duration<double> SLOW_DRAW_INTERVAL(1.0 / 30);
    // Untouched, the game moves nothing faster than that rate shows smoothly, so it is drawn at that rate too. A
    // player's drag, scroll, tap or key, and this long after it, is drawn at the display's rate.
    constexpr auto ACTIVE_AFTER_INPUT = std::chrono::milliseconds(500);
    std::optional<std::chrono::steady_clock::time_point> loadingSince;
    std::optional<std::chrono::steady_clock::time_point> lastDrawn;
    std::optional<std::chrono::steady_clock::time_point> lastInput;
    bool paced = true;
    while (!_loop.isQuitting()) {
        const auto frameStart = std::chrono::steady_clock::now();
        const bool active = lastInput && frameStart - *lastInput < ACTIVE_AFTER_INPUT;
        // A paced frame comes a refresh after the last, so half a refresh less lets every other one be drawn.
        const std::chrono::duration<double> slack(paced ? 0.5 / _window.refreshRate() : 0);
        const bool draw = (paced && active) || !lastDrawn || frameStart - *lastDrawn >= SLOW_DRAW_INTERVAL - slack;
        _loop.setDrawing(draw);
        const Vector2 pointerBefore = input().snapshot().mousePosition;
        step();
        _loop.setDrawing(true);
        if (isInput(input().snapshot(), pointerBefore)) {
            lastInput = frameStart;
        }
        if (_loop.isQuitting()) {
            break;
        }
        if (_loop.isPaused()) {
            _window.waitForEvent();
            continue;
        }
        if (!_loop.isLoading()) {
            loadingSince.reset();
        } else if (!loadingSince) {
            loadingSince = frameStart;
        }
        const bool pace = !loadingSince || frameStart - *loadingSince > LONGEST_LOAD;
        if (std::exchange(paced, pace) != pace) {
            _window.setVerticalSync(pace);
        }
        if (draw) {
            present();
            lastDrawn = frameStart;
        }
        _lastFrameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStart).count();
        if (pace) {
            const std::chrono::duration<double> shortestFrame(SHORTEST_FRAME_IN_REFRESHES / _window.refreshRate());
            std::this_thread::sleep_until(frameStart + shortestFrame);
        }
    }
    _loop.awaitOpenRequests(EXIT_GRACE_MS);
}

void Desktop::step() {
    const bool wasPaused = _loop.isPaused();
    _window.pumpEvents(input(), _loop);
    if (_window.takeExposed()) {
        _graphics.forgetPicture();
    }
    if (_audio && _loop.isPaused() != wasPaused) {
        _audio->setPaused(_loop.isPaused());
    }
    if (!_loop.isPaused() && !_loop.isQuitting()) {
        _loop.runFrame();
    }
}

} // namespace duzeva::host
