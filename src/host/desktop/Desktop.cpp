#include "host/desktop/Desktop.h"

#include "host/Savings.h"
#include "host/desktop/FramePacing.h"
#include "host/desktop/Heap.h"
#include "host/desktop/SdlWindow.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>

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

std::chrono::steady_clock::duration toDuration(double ms) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double, std::milli>(ms));
}

Directories directoriesFor(const DesktopOptions& options) {
    Directories directories =
        options.folder.empty() ? Directories::standard("duzeva") : Directories::inside(options.folder);
    if (!options.contentFolder.empty()) {
        directories.content = std::filesystem::weakly_canonical(std::filesystem::absolute(options.contentFolder));
    }
    return directories;
}

/// Chooses the renderer once what SDL's video reads as it first starts is in place: the choice may start it to look
/// at the machine.
RendererChoice settleVideo(const DesktopOptions& options) {
    if (!options.window.offscreen && Savings::current().keepComposeTable) {
        keepComposeTableIn(directoriesFor(options).cache + "/compose");
    }
    if (!options.window.offscreen && Savings::current().spareSessionBusLaunch) {
        spareSessionBusLaunch();
    }
    return chooseRenderer(options.renderer, options.window.offscreen);
}

} // namespace

Desktop::Desktop(const DesktopOptions& options)
    : _found(settleVideo(options)),
      _files(directoriesFor(options)),
      _preferences(_files.directories().data + "/preferences"),
      _system(_files, options.formFactor),
      _screen(options.window, options.renderer, _found),
      _http(_files.directories().content) {
    giveLargeBlocksBack();
    _screen.setKeepsPicture(true);
    if (options.sound) {
        _audio.emplace(_mixer);
    }
}

void Desktop::run() {
    // While loading, no pace: but a load that never says it has ended goes back to the display's pace after this.
    constexpr auto LONGEST_LOAD = std::chrono::seconds(30);
    // A player's drag, scroll, tap or key, a list's glide after it, and this long after them, are drawn at the
    // display's rate.
    constexpr auto ACTIVE_AFTER_INPUT = std::chrono::milliseconds(500);
    std::optional<std::chrono::steady_clock::time_point> loadingSince;
    std::optional<std::chrono::steady_clock::time_point> lastInput;
    FramePacing pacing;
    bool paced = true;
    while (!_loop.isQuitting()) {
        const auto frameStart = std::chrono::steady_clock::now();
        const bool active = lastInput && frameStart - *lastInput < ACTIVE_AFTER_INPUT;
        // A loading screen shows little that moves, so it is drawn at the idle rate at most; the frames between run
        // the load alone, and leave the processor to it.
        const bool draw = pacing.startFrame(frameStart, active, paced, _screen.window().refreshRate());
        _loop.setDrawing(draw);
        const Vector2 pointerBefore = input().snapshot().mousePosition;
        step();
        _loop.setDrawing(true);
        if (isInput(input().snapshot(), pointerBefore) || _loop.takeDisplayRateAsked()) {
            lastInput = frameStart;
        }
        if (_loop.isQuitting()) {
            break;
        }
        if (_loop.isPaused()) {
            _screen.window().waitForEvent();
            continue;
        }
        const bool loadEnded = !_loop.isLoading() && loadingSince;
        if (!_loop.isLoading()) {
            loadingSince.reset();
        } else if (!loadingSince) {
            loadingSince = frameStart;
        }
        const bool pace = !loadingSince || frameStart - *loadingSince > LONGEST_LOAD;
        if (std::exchange(paced, pace) != pace) {
            _screen.window().setVerticalSync(pace);
        }
        // Before the frame is shown, which is where the renderer's threads draw it.
        _idleCores.frame(frameStart, lastInput == frameStart || _loop.isLoading(),
                         Savings::current().fewerCoresWhileIdle);
        if (draw) {
            present();
        }
        const auto frameEnd = std::chrono::steady_clock::now();
        _lastFrameMs = std::chrono::duration<double, std::milli>(frameEnd - frameStart).count();
        const bool stillActive = lastInput && frameEnd - *lastInput < ACTIVE_AFTER_INPUT;
        // An answer that the player waits for shows at the idle rate at least.
        const bool mayGoStill = Savings::current().fewerFramesWhileStill &&
                                Savings::current().onlyDrawnFramesWhileIdle && pace && !stillActive &&
                                _http.openRequestCount() == 0;
        const std::optional<double> wantedMs = _loop.takeFrameWanted();
        pacing.endFrame(frameStart, draw && _loop.hasNewPicture(),
                        wantedMs ? std::optional(frameEnd + toDuration(*wantedMs)) : std::nullopt, mayGoStill);
        // The frame after a load is the first that the player can use: it is drawn at once, not on the loading's beat.
        if (loadEnded && Savings::current().drawAtOnceAfterLoading) {
            pacing.drawNextAtOnce();
        } else if (pace) {
            const auto next = pacing.nextStart(frameStart, stillActive, _screen.window().refreshRate(),
                                               Savings::current().onlyDrawnFramesWhileIdle);
            // At the still rate the wait is long enough for the player to notice it: input ends it.
            if (pacing.isStill()) {
                _screen.window().waitForEventUntil(next);
            } else {
                sleepUntil(next);
            }
        }
    }
    _idleCores.setIdle(false);
    _loop.awaitOpenRequests(EXIT_GRACE_MS);
}

void Desktop::step() {
    const bool wasPaused = _loop.isPaused();
    _screen.pumpEvents(input(), _loop);
    if (_audio && _loop.isPaused() != wasPaused) {
        _audio->setPaused(_loop.isPaused());
    }
    if (!_loop.isPaused() && !_loop.isQuitting()) {
        _loop.runFrame();
    }
}

} // namespace duzeva::host
