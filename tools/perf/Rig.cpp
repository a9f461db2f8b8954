#include "Rig.h"

#include "Allocations.h"

#include "core/time/AppTimer.h"
#include "core/time/TimeUtils.h"
#include "platform/EndClient.h"
#include "platform/HostDuzeva.h"
#include "platform/entry/LogicHostAdapter.h"
#include "play/PlayError.h"
#include "play/Screen.h"

#include <GLES2/gl2.h>

#include <chrono>
#include <ctime>

namespace duzeva::perf {

namespace {

constexpr double FRAME_MS = 1000.0 / 60;
/// How long the server may take over a request, in real time.
constexpr double SERVER_LIMIT_MS = 60'000;
constexpr int UNTIL_LIMIT_FRAMES = 120 * 60;
constexpr int UNTIL_EVERY_FRAMES = 6;

double nowMs() {
    using namespace std::chrono;
    return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

} // namespace

double threadCpuMs() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    constexpr double MS_PER_S = 1000;
    constexpr double NS_PER_MS = 1e6;
    return static_cast<double>(time.tv_sec) * MS_PER_S + static_cast<double>(time.tv_nsec) / NS_PER_MS;
}

Rig::Rig(const RigOptions& options)
    : _console(options.folder / "client.log"),
      // The server keeps the machine's time, so the game starts from it.
      _clock(nowMs()),
      _files([&] {
          host::Directories directories = host::Directories::inside(options.folder.string());
          directories.content = std::filesystem::absolute(options.packagedContent).string();
          return directories;
      }()),
      _preferences(_files.directories().data + "/preferences") {
    if (options.recording) {
        _fakeWindow.emplace(options.width, options.height);
        _recorder.emplace();
    } else {
        _screen.emplace(options.width, options.height);
        _tee.emplace(static_cast<host::GraphicsDevice&>(_screen->graphics));
    }
    core::TimeUtils::reset();
    core::AppTimer::reset();
    platform::LogicHostAdapter::registerType(classOf<platform::HostDuzeva>());
    const auto adapter = make<platform::LogicHostAdapter>("HostDuzeva");
    _root = cast<platform::HostDuzeva>(adapter->rootComponent());
    _loop.setUncaughtErrorHandler([this](const std::string& message, const std::string& stackTrace) {
        if (!_uncaught) {
            _uncaught = message;
        }
        _root->OnUncaughtException(message, stackTrace);
    });
    _loop.add(adapter);
}

Rig::~Rig() {
    platform::endClient(_root);
}

double Rig::frame() {
    _clock.advance(FRAME_MS);
    host::files().waitUntilIdle();
    _http.settle(SERVER_LIMIT_MS);
    const std::uint64_t firedBefore = core::TimeUtils::firedCount();
    const std::size_t allocationsBefore = bench::allocationCount();
    const double cpuBefore = threadCpuMs();
    const auto start = std::chrono::steady_clock::now();
    _loop.runFrame();
    if (_screen) {
        glFinish();
    }
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    _last = {.wallMs = took.count(),
             .cpuMs = threadCpuMs() - cpuBefore,
             .allocations = bench::allocationCount() - allocationsBefore,
             .timerFired = core::TimeUtils::firedCount() != firedBefore};
    judge();
    if (_recorder) {
        _recorder->forget();
    }
    return _last.wallMs;
}

void Rig::frames(int count) {
    for (int i = 0; i < count; ++i) {
        frame();
    }
}

void Rig::judge() {
    if (const std::optional<std::string> error = std::exchange(_uncaught, std::nullopt)) {
        throw play::PlayError("uncaught error: " + *error);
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
    for (int waited = 0; waited < UNTIL_LIMIT_FRAMES; waited += UNTIL_EVERY_FRAMES) {
        if (isShown(path)) {
            return;
        }
        frames(UNTIL_EVERY_FRAMES);
    }
    throw play::PlayError("\"" + path + "\" was not shown within two minutes");
}

void Rig::tap(const std::string& path, std::vector<double>* timings) {
    const play::Screen screen;
    const play::ShownControl& shown = screen.find(path);
    screen.checkTappable(shown);
    _input.click({static_cast<float>(shown.centerX()), static_cast<float>(host::window().height() - shown.centerY())});
    while (_input.hasStepsLeft()) {
        const double took = frame();
        if (timings) {
            timings->push_back(took);
        }
    }
}

void Rig::reachStation() {
    constexpr const char* HUD = "btnShop/btnNotification";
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
