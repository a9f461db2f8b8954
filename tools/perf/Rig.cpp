/*
 * Runs the client a frame at a time in this process and records what a frame cost. Everything that
 * lets game time pass goes through `frame()`, which moves the clock, lets files and answers
 * settle, and then measures the frame alone. The methods that find their way about the game look a
 * control up by its path, queue input for it and run frames until that input is used up.
 * `play::PlayError` serves them both as a failure and as the plain answer that a control is not
 * shown or not tappable.
 */
#include "Rig.h"

#include "AllocationHook.h"
#include "MallocCount.h"

#include "core/context/ApplicationContext.h"
#include "core/resources/ResourceLoader.h"
#include "core/time/TimeUtils.h"
#include "play/PlayError.h"
#include "play/Screen.h"

#include "host/desktop/GlFunctions.h"

#include <chrono>
#include <ctime>

namespace duzeva::perf {

namespace {

// Frames stand for game time at sixty a second: 7200 frames are two minutes, and a look every 6
// frames is one every tenth of a second.
constexpr int UNTIL_LIMIT_FRAMES = 120 * 60;
constexpr int UNTIL_EVERY_FRAMES = 6;
constexpr const char* HUD = "btnShop/btnNotification";

double nowMs() {
    using namespace std::chrono;
    return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

double cpuMs(clockid_t clock) {
    timespec time{};
    clock_gettime(clock, &time);
    constexpr double MS_PER_S = 1000;
    constexpr double NS_PER_MS = 1e6;
    return static_cast<double>(time.tv_sec) * MS_PER_S + static_cast<double>(time.tv_nsec) / NS_PER_MS;
}

} // namespace

double threadCpuMs() {
    return cpuMs(CLOCK_THREAD_CPUTIME_ID);
}

double processCpuMs() {
    return cpuMs(CLOCK_PROCESS_CPUTIME_ID);
}

// Fills one pair of devices and leaves the other empty, which is how `tee()`, `recorder()` and
// `frame()` tell the two ways of drawing apart. The tee refers to the screen's graphics, so the
// screen has to exist first and, being declared first, goes last.
Rig::Display::Display(const RigOptions& options) {
    if (options.recording) {
        fakeWindow.emplace(options.width, options.height);
        recorder.emplace();
    } else {
        screen.emplace(options.width, options.height);
        tee.emplace(static_cast<host::GraphicsDevice&>(screen->graphics));
    }
}

Rig::Rig(const RigOptions& options)
    : _display(options),
      _host({.folder = options.folder,
             .packagedContent = options.packagedContent,
             // The server keeps the machine's time, so the game starts from it.
             .startMs = nowMs(),
             .flushLog = false}),
      _allocationStacks(options.allocationStacks) {
    _host.launch();
}

double Rig::frame() {
    _host.advanceClock();
    _host.settle();
    // The counters are read after settling, so what the settling itself adds to them is not taken
    // for the frame's own.
    const std::uint64_t firedBefore = core::TimeUtils::firedCount();
    const std::uint64_t dispatchedBefore = core::ApplicationContext::dispatchedCount();
    const std::uint64_t settledBefore = core::ResourceLoader::settledCount();
    const std::size_t allocationsBefore = bench::allocationCount() + mallocCount();
    const double cpuBefore = threadCpuMs();
    const auto start = std::chrono::steady_clock::now();
    bench::keepAllocationStacks(_allocationStacks);
    countMallocs(true);
    _host.runFrame();
    // GL may return before it has drawn, so the frame waits for it here; otherwise the time would
    // cover little more than handing over the calls.
    if (_display.screen) {
        host::gl().finish();
    }
    countMallocs(false);
    bench::keepAllocationStacks(false);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    _last = {.wallMs = took.count(),
             .cpuMs = threadCpuMs() - cpuBefore,
             .allocations = bench::allocationCount() + mallocCount() - allocationsBefore,
             .timerFired = core::TimeUtils::firedCount() != firedBefore,
             .modelChanged = core::ApplicationContext::dispatchedCount() != dispatchedBefore,
             .contentArrived = core::ResourceLoader::settledCount() != settledBefore};
    // The assignment above left `stacks` empty, so without the option no stacks of an earlier
    // frame linger.
    if (_allocationStacks) {
        const auto kept = bench::keptAllocationStacks();
        _last.stacks.assign(kept.begin(), kept.end());
    }
    if (_display.recorder) {
        _display.recorder->forget();
    }
    return _last.wallMs;
}

void Rig::frames(int count) {
    for (int i = 0; i < count; ++i) {
        frame();
    }
}

bool Rig::isShown(const std::string& path) const {
    try {
        play::Screen().find(path);
        return true;
    } catch (const play::PlayError&) {
        return false;
    }
}

void Rig::until(const std::string& path) {
    // Looks before it runs anything, so a control that already shows costs no frame.
    for (int waited = 0; waited < UNTIL_LIMIT_FRAMES; waited += UNTIL_EVERY_FRAMES) {
        if (isShown(path)) {
            return;
        }
        frames(UNTIL_EVERY_FRAMES);
    }
    throw play::PlayError("\"" + path + "\" was not shown within two minutes; shown were:\n" + play::Screen().dump());
}

// The control has to take a tap before the click is queued; if it does not, this throws and no
// input is left behind. Shown controls are measured from the top and input from the bottom, so a
// center at 100 in a window 720 high is clicked at 620. `timings` is added to, not cleared.
void Rig::tap(const std::string& path, std::vector<double>* timings) {
    const play::Screen screen;
    const play::ShownControl& shown = screen.find(path);
    screen.checkTappable(shown);
    input().click({static_cast<float>(shown.centerX()), static_cast<float>(host::window().height() - shown.centerY())});
    while (input().hasStepsLeft()) {
        const double took = frame();
        if (timings) {
            timings->push_back(took);
        }
    }
}

// Takes "not shown" and "covered" alike as reasons to wait, and looks at the screen anew each
// time. At the limit it rethrows the last failure, which says what stood in the way.
void Rig::untilTappable(const std::string& path) {
    for (int waited = 0;; waited += UNTIL_EVERY_FRAMES) {
        try {
            const play::Screen screen;
            screen.checkTappable(screen.find(path));
            return;
        } catch (const play::PlayError&) {
            if (waited >= UNTIL_LIMIT_FRAMES) {
                throw;
            }
        }
        frames(UNTIL_EVERY_FRAMES);
    }
}

void Rig::scroll(const std::string& path, int turns, float notches) {
    const play::Screen screen;
    const play::ShownControl& shown = screen.find(path);
    input().moveMouse(
        {static_cast<float>(shown.centerX()), static_cast<float>(host::window().height() - shown.centerY())});
    for (int i = 0; i < turns; ++i) {
        input().scroll({0, notches});
        frame();
    }
    while (input().hasStepsLeft()) {
        frame();
    }
}

bool Rig::atStation() {
    return coverOfStation().empty();
}

// Gives the reason of the first of the three controls that fails, so an empty text means that all
// of them passed.
std::string Rig::coverOfStation() {
    try {
        // The storage has a shop button of its own, but no screen has the main bar's others.
        const play::Screen screen;
        for (const char* control : {HUD, "btnTrains/btnNotification", "btnEditStation/btnNotification"}) {
            screen.checkTappable(screen.find(control));
        }
        return "";
    } catch (const play::PlayError& failure) {
        return failure.what();
    }
}

void Rig::goToStation() {
    constexpr int MOST_STEPS = 8;
    constexpr int STEP_FRAMES = 30;
    // The particular buttons are tried first and Escape is the fallback. Eight rounds without
    // success end in a throw, so a screen that will not close cannot hold the run forever.
    for (int step = 0; !atStation(); ++step) {
        if (step == MOST_STEPS) {
            throw play::PlayError("the station did not show again after closing what stood over it");
        }
        if (isShown("btnCancelEditStation")) {
            tap("btnCancelEditStation");
        } else if (isShown("btnHome") && !isShown("btnHome/btnNotification")) {
            // A ride along with a train is left by its own button, once the ride has loaded.
            untilTappable("btnHome");
            tap("btnHome");
        } else if (isShown("btnClose")) {
            tap("btnClose");
        } else {
            input().pressKey(host::Key::Escape);
        }
        frames(STEP_FRAMES);
    }
}

void Rig::reachStation() {
    for (int waited = 0; !isShown(HUD); waited += UNTIL_EVERY_FRAMES) {
        if (waited > UNTIL_LIMIT_FRAMES) {
            throw play::PlayError("the station was not shown within two minutes");
        }
        if (isShown("btnPlay")) {
            tap("btnPlay");
        } else if (isShown("btnAccept")) {
            tap("btnAccept");
        }
        frames(UNTIL_EVERY_FRAMES);
    }
}

} // namespace duzeva::perf
