#include "host/desktop/Desktop.h"

#include "host/testing/TemporaryFolder.h"

#include <SDL.h>
#include <gmock/gmock.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace duzeva::host {
namespace {

using testing::ElementsAre;

/// An X server of its own, which is the display for as long as it lives.
class VirtualDisplay {
public:
    VirtualDisplay()
        : _output(popen("echo $$; exec Xvfb -displayfd 1 -noreset -screen 0 800x600x24 2>/dev/null", "r")) {
        int number = 0;
        if (std::fscanf(_output, "%d %d", &_process, &number) != 2) {
            pclose(_output);
            throw Exception("Xvfb did not start.");
        }
        setenv("DISPLAY", (":" + std::to_string(number)).c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
    }

    ~VirtualDisplay() {
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("DISPLAY");
        kill(_process, SIGTERM);
        pclose(_output);
    }

private:
    std::FILE* _output;
    pid_t _process = 0;
};

class Lifecycle final : public Component {
public:
    void update() override { log.emplace_back("frame"); }
    void onPause(bool paused) override { log.emplace_back(paused ? "pause" : "resume"); }
    void onQuit() override { log.emplace_back("quit"); }

    std::vector<std::string> log;
};

void pushWindowEvent(SDL_WindowEventID id) {
    SDL_Event event{.window = {.type = SDL_WINDOWEVENT, .event = static_cast<Uint8>(id)}};
    SDL_PushEvent(&event);
}

TEST(RealWindow, TakesClicksKeysAndANewSize) {
    const VirtualDisplay display;
    const TemporaryFolder folder;
    Desktop desktop({.window = {.width = 640, .height = 360}, .folder = folder.path(), .sound = false});
    const auto doUntil = [&](const std::string& commands, const std::function<bool()>& condition) {
        ASSERT_EQ(std::system(("xdotool search --sync --name Duzeva " + commands).c_str()), 0);
        for (int frame = 0; frame < 1000 && !condition(); ++frame) {
            desktop.step();
            desktop.present();
            SDL_Delay(5);
        }
        EXPECT_TRUE(condition()) << commands;
    };
    const Ref<TextField> field = overlay().createTextField();
    field->setBounds({20, 20, 300, 48});

    doUntil("windowfocus --sync mousemove --window %1 50 40 click --window 0 1", [&] { return field->hasFocus(); });
    doUntil("key --window 0 T r a i m BackSpace n shift+Home ctrl+c End space ctrl+v Return",
            [&] { return !field->hasFocus(); });
    EXPECT_EQ(field->text(), "Train Train");

    doUntil("key --window 0 Escape", [] { return input().snapshot().backKeyDown(); });
    doUntil("click --window 0 4", [] { return input().snapshot().scrollDelta.y == 10; });
    EXPECT_EQ(input().snapshot().mousePosition, (Vector2{50, 320}));
    doUntil("windowsize 700 400", [] { return window().width() == 700 && window().height() == 400; });
}

/// How a desktop's start ended in a process of its own.
enum class Opening { KEEPS_WHAT_IT_SHOWS = 10, COPIES_EACH_FRAME, REFUSED_AND_CLOSED, REFUSED_LEFT_OPEN };

constexpr const char* OPENING_CHILD = "DUZEVA_TEST_OPENING_CHILD";

/// Opens a desktop in this process, and ends the process with how that went.
[[noreturn]] void openAndExit() {
    Opening opening = Opening::REFUSED_AND_CLOSED;
    {
        const TemporaryFolder folder;
        try {
            const Desktop desktop({.window = {.width = 320, .height = 180}, .folder = folder.path(), .sound = false});
            opening = window().keepsWhatItShows() ? Opening::KEEPS_WHAT_IT_SHOWS : Opening::COPIES_EACH_FRAME;
        } catch (const HostError&) {
            opening = SDL_WasInit(SDL_INIT_VIDEO) != 0 ? Opening::REFUSED_LEFT_OPEN : Opening::REFUSED_AND_CLOSED;
        }
    }
    std::exit(static_cast<int>(opening));
}

// The EGL loader reads which drivers it has once a process, so each start is made in a fresh process: the test runs
// itself again in a child, which opens a desktop and answers by its exit code.
TEST(RealWindow, OnX11KeepsWhatItShowsUnlessThePlayerChoseOrEglFails) {
    if (std::getenv(OPENING_CHILD)) {
        openAndExit();
    }
    const VirtualDisplay display;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe");
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter = std::string(test.test_suite_name()) + "." + test.name();
    // A vendor list that names no file leaves EGL without a driver, as on a machine that has none, while GLX works.
    const std::string noEgl = "__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent/egl_vendor.json ";
    struct Case {
        std::string environment;
        Opening expected;
    };
    for (const auto& [environment, expected] : std::vector<Case>{
             {"", Opening::KEEPS_WHAT_IT_SHOWS},
             {"SDL_VIDEO_X11_FORCE_EGL=0 ", Opening::COPIES_EACH_FRAME},
             {"SDL_VIDEO_X11_FORCE_EGL=1 ", Opening::KEEPS_WHAT_IT_SHOWS},
             {noEgl, Opening::COPIES_EACH_FRAME},
             {noEgl + "SDL_VIDEO_X11_FORCE_EGL=1 ", Opening::REFUSED_AND_CLOSED},
         }) {
        SCOPED_TRACE(environment);
        const int status = std::system(
            (environment + OPENING_CHILD + "=1 " + self + " --gtest_filter=" + filter + " >/dev/null 2>&1").c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(expected));
    }
}

TEST(RealWindow, OnlyMinimisingPausesAndClosingEndsTheRun) {
    const TemporaryFolder folder;
    Desktop desktop(
        {.window = {.width = 64, .height = 64, .offscreen = true}, .folder = folder.path(), .sound = false});
    const Ref<Lifecycle> component = make<Lifecycle>();
    loop().add(component);

    for (const auto id : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}) {
        pushWindowEvent(id);
        desktop.step();
    }
    SDL_Event close{.type = SDL_QUIT};
    SDL_PushEvent(&close);
    desktop.run();
    EXPECT_THAT(component->log, ElementsAre("frame", "pause", "resume", "frame", "quit"));
}

} // namespace
} // namespace duzeva::host
