#include "host/desktop/Desktop.h"

#include "host/Savings.h"
#include "host/desktop/SdlWindow.h"
#include "host/processor/ProcessorDevice.h"
#include "host/testing/TemporaryFolder.h"
#include "support/host/ChildProgram.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

namespace duzeva::host {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;
using testing::StartsWith;

/// An X server of its own, which is the display for as long as it lives, and not past the test's end however that ends.
class VirtualDisplay {
public:
    /// With `serverOptions` added to the X server's command line, as "-extension GLX" for a server without GLX.
    explicit VirtualDisplay(const std::string& serverOptions = "")
        : _server("/bin/sh", {"-c", "exec Xvfb -displayfd 1 -noreset -screen 0 800x600x24 " + serverOptions}, SIGTERM) {
        int number = 0;
        if (!_server.output() || std::fscanf(_server.output(), "%d", &number) != 1) {
            throw Exception("Xvfb did not start.");
        }
        setenv("DISPLAY", (":" + std::to_string(number)).c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
    }

    ~VirtualDisplay() {
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("DISPLAY");
    }

private:
    /// Ended by SIGTERM, on which it takes away its socket and lock.
    ReadChild _server;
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

/// On each renderer, GL's context and the processor's pixels.
class OnEachRenderer : public testing::TestWithParam<Renderer> {};

INSTANTIATE_TEST_SUITE_P(RealWindow, OnEachRenderer, testing::Values(Renderer::Gl, Renderer::Processor),
                         [](const testing::TestParamInfo<Renderer>& info) { return nameOf(info.param); });

TEST_P(OnEachRenderer, TakesClicksKeysAndANewSize) {
    const VirtualDisplay display;
    const TemporaryFolder folder;
    Desktop desktop(
        {.window = {.width = 640, .height = 360}, .folder = folder.path(), .sound = false, .renderer = GetParam()});
    const auto doUntil = [&](const std::string& commands, const std::function<bool()>& condition) {
        ASSERT_EQ(std::system(("xdotool search --sync --name Duzeva " + commands).c_str()), 0);
        // Between frames the desktop sleeps as it runs, so that with the processor's pixels each frame takes the
        // events only where the display sent some or SDL still holds some.
        for (int frame = 0; frame < 1000 && !condition(); ++frame) {
            desktop.step();
            desktop.present();
            desktop.sleepUntil(std::chrono::steady_clock::now() + std::chrono::milliseconds(5));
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
    // The next frame draws the whole window at its new size.
    loop().runFrame();
    desktop.present();
    const Image shown = graphics().readScreen();
    EXPECT_EQ(shown.width(), 700);
    EXPECT_EQ(shown.height(), 400);

    // What reaches SDL's queue from elsewhere than the display is taken at the next frame, also once the display
    // has sent nothing for longer than SDL takes to settle what it sent.
    const auto quietFrom = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - quietFrom < std::chrono::milliseconds(1500)) {
        desktop.sleepUntil(std::chrono::steady_clock::now() + std::chrono::milliseconds(5));
        desktop.step();
    }
    pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    desktop.sleepUntil(std::chrono::steady_clock::now() + std::chrono::milliseconds(5));
    desktop.step();
    EXPECT_TRUE(loop().isPaused());
}

/// Runs the test under way again in a child process, with `environment` ("NAME=value" each) set for it, and gives the
/// child's exit code, or -1, and a failure that says why, when it did not exit.
int exitCodeOfThisTestInAChild(const std::vector<std::string>& environment) {
    const int status = statusOfThisTestInAChild(environment);
    if (status == -1) {
        ADD_FAILURE() << "The child could not be started.";
        return -1;
    }
    if (!WIFEXITED(status)) {
        ADD_FAILURE() << "The child was ended by signal " << WTERMSIG(status) << ".";
        return -1;
    }
    return WEXITSTATUS(status);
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
            const Desktop desktop({.window = {.width = 320, .height = 180},
                                   .folder = folder.path(),
                                   .sound = false,
                                   .renderer = Renderer::Gl});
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
    // A vendor list that names no file leaves EGL without a driver, as on a machine that has none, while GLX works.
    const std::string noEgl = "__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent/egl_vendor.json";
    struct Case {
        std::vector<std::string> environment;
        Opening expected;
    };
    for (const auto& [environment, expected] : std::vector<Case>{
             {{}, Opening::KEEPS_WHAT_IT_SHOWS},
             {{"SDL_VIDEO_X11_FORCE_EGL=0"}, Opening::COPIES_EACH_FRAME},
             {{"SDL_VIDEO_X11_FORCE_EGL=1"}, Opening::KEEPS_WHAT_IT_SHOWS},
             {{noEgl}, Opening::COPIES_EACH_FRAME},
             {{noEgl, "SDL_VIDEO_X11_FORCE_EGL=1"}, Opening::REFUSED_AND_CLOSED},
         }) {
        SCOPED_TRACE(testing::PrintToString(environment));
        std::vector<std::string> child = environment;
        child.push_back(std::string(OPENING_CHILD) + "=1");
        EXPECT_EQ(exitCodeOfThisTestInAChild(child), static_cast<int>(expected));
    }
}

/// How a screen opened where a look at the machine had found a graphics processor's GL, in a process of its own.
enum class Fallback { KEPT_GL = 30, TOOK_THE_PROCESSOR_AND_SAID_WHY, REFUSED, FAILED };

constexpr const char* FALLBACK_CHILD = "DUZEVA_TEST_FALLBACK_CHILD";

/// Opens a screen for the renderer named `asked`, as if the machine had shown GL on a graphics processor, and ends
/// the process with what it took.
[[noreturn]] void openWithGlFoundAndExit(const char* asked) {
    Fallback outcome = Fallback::FAILED;
    try {
        const DesktopScreen screen({.width = 320, .height = 180}, rendererNamed(asked).value(),
                                   {Renderer::Gl, "the GL renderer is a graphics processor's"});
        if (screen.renderer() == Renderer::Gl) {
            outcome = Fallback::KEPT_GL;
        } else if (screen.reason().starts_with("GL could not be used: ")) {
            outcome = Fallback::TOOK_THE_PROCESSOR_AND_SAID_WHY;
        }
    } catch (const HostError&) {
        outcome = Fallback::REFUSED;
    }
    std::exit(static_cast<int>(outcome));
}

TEST(RealWindow, UnderAutoAGlWindowThatCannotBeMadeGivesTheProcessorsRenderer) {
    if (const char* asked = std::getenv(FALLBACK_CHILD)) {
        openWithGlFoundAndExit(asked);
    }
    const VirtualDisplay display;
    // EGL without a driver, and no going back to GLX: the window of GL cannot be made, as on a machine whose GL the
    // probe could use and the game cannot.
    const std::vector<std::string> noGl = {"__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent/egl_vendor.json",
                                           "SDL_VIDEO_X11_FORCE_EGL=1"};
    struct Case {
        std::vector<std::string> environment;
        Renderer asked;
        Fallback expected;
    };
    for (const auto& [environment, asked, expected] : std::vector<Case>{
             {{}, Renderer::Auto, Fallback::KEPT_GL},
             {noGl, Renderer::Auto, Fallback::TOOK_THE_PROCESSOR_AND_SAID_WHY},
             {noGl, Renderer::Gl, Fallback::REFUSED},
         }) {
        SCOPED_TRACE(testing::PrintToString(environment) + " " + nameOf(asked));
        std::vector<std::string> child = environment;
        child.push_back(std::string(FALLBACK_CHILD) + "=" + nameOf(asked));
        EXPECT_EQ(exitCodeOfThisTestInAChild(child), static_cast<int>(expected));
    }
}

// A window of GL that opens, on a driver that then refuses the device's shaders, as one lacking what they need.
TEST(RealWindow, UnderAutoAGlDeviceThatCannotStartGivesTheProcessorsRenderer) {
    if (const char* asked = std::getenv(FALLBACK_CHILD)) {
        openWithGlFoundAndExit(asked);
    }
    const VirtualDisplay display;
    // The driver writes each shader that it is given into one folder, and where a folder has a file of the same name,
    // compiles that instead: each of ours is given back broken.
    const TemporaryFolder given;
    const TemporaryFolder broken;
    ASSERT_EQ(
        exitCodeOfThisTestInAChild({"MESA_SHADER_DUMP_PATH=" + given.path(), std::string(FALLBACK_CHILD) + "=auto"}),
        static_cast<int>(Fallback::KEPT_GL));
    int shaders = 0;
    for (const auto& entry : std::filesystem::directory_iterator(given.path())) {
        std::ofstream(broken / entry.path().filename().string()) << "void main() { gl_FragColor = nothing; }\n";
        ++shaders;
    }
    ASSERT_GT(shaders, 0) << "the driver wrote none of the shaders that it was given";
    for (const auto& [asked, expected] : {std::pair(Renderer::Auto, Fallback::TOOK_THE_PROCESSOR_AND_SAID_WHY),
                                          std::pair(Renderer::Gl, Fallback::REFUSED)}) {
        SCOPED_TRACE(nameOf(asked));
        EXPECT_EQ(exitCodeOfThisTestInAChild(
                      {"MESA_SHADER_READ_PATH=" + broken.path(), std::string(FALLBACK_CHILD) + "=" + nameOf(asked)}),
                  static_cast<int>(expected));
    }
}

TEST(ComposeTable, IsKeptInAFolderOfTheUsersOwnUnlessThePlayerNamedOneOrItCannotBeMade) {
    constexpr const char* VARIABLE = "XCOMPOSECACHE";
    struct Case {
        const char* what;
        const char* named;
        bool madeUnder;
    };
    for (const Case& check : {Case{"none named", nullptr, true}, Case{"named", "/somewhere/of/the/players", true},
                              Case{"a file in the way", nullptr, false}}) {
        SCOPED_TRACE(check.what);
        unsetenv(VARIABLE);
        const TemporaryFolder folder;
        const std::string kept = folder / "cache/compose";
        if (check.named) {
            setenv(VARIABLE, check.named, 1);
        }
        if (!check.madeUnder) {
            std::ofstream(folder / "cache") << "not a folder";
        }
        keepComposeTableIn(kept);
        if (check.named) {
            EXPECT_STREQ(std::getenv(VARIABLE), check.named);
            EXPECT_FALSE(std::filesystem::exists(kept));
        } else if (!check.madeUnder) {
            // The table is then read from the locale's file as it would be without the saving.
            EXPECT_EQ(std::getenv(VARIABLE), nullptr);
        } else {
            ASSERT_NE(std::getenv(VARIABLE), nullptr);
            EXPECT_EQ(std::getenv(VARIABLE), kept);
            EXPECT_EQ(std::filesystem::status(kept).permissions(), std::filesystem::perms::owner_all);
        }
        unsetenv(VARIABLE);
    }
}

/// Puts the named variables back as they were when the test began.
class KeptEnvironment {
public:
    explicit KeptEnvironment(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            const char* value = std::getenv(name);
            _before.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    ~KeptEnvironment() {
        for (const auto& [name, value] : _before) {
            if (value) {
                setenv(name, value->c_str(), 1);
            } else {
                unsetenv(name);
            }
        }
    }

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> _before;
};

constexpr const char* BUS_ADDRESS = "DBUS_SESSION_BUS_ADDRESS";

/// A session as the test names it: an address or none, a runtime folder with or without the bus's socket, and a path
/// of one folder with or without the bus's launcher.
struct Session {
    const char* named = nullptr;
    bool hasRuntimeFolder = false;
    bool busInIt = false;
    bool launcherOnPath = false;
};

void enter(const Session& session, const TemporaryFolder& folder) {
    unsetenv(BUS_ADDRESS);
    unsetenv("XDG_RUNTIME_DIR");
    if (session.named) {
        setenv(BUS_ADDRESS, session.named, 1);
    }
    const std::filesystem::path runtime = std::filesystem::path(folder.path()) / "runtime";
    const std::filesystem::path programs = std::filesystem::path(folder.path()) / "programs";
    std::filesystem::create_directories(runtime);
    std::filesystem::create_directories(programs);
    if (session.hasRuntimeFolder) {
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    }
    if (session.busInIt) {
        std::ofstream(runtime / "bus") << "";
    }
    if (session.launcherOnPath) {
        std::ofstream(programs / "dbus-launch") << "#!/bin/sh\n";
        std::filesystem::permissions(programs / "dbus-launch", std::filesystem::perms::owner_all);
    }
    setenv("PATH", programs.c_str(), 1);
}

std::vector<std::string> entriesOf(const std::vector<char*>& environment) {
    EXPECT_EQ(environment.back(), nullptr);
    return {environment.begin(), environment.end() - 1};
}

TEST(SessionBus, IsToldToSdlAsNoneOnlyWhereTheSessionHasNoneNorALauncherForOne) {
    const KeptEnvironment kept{BUS_ADDRESS, "XDG_RUNTIME_DIR", "PATH"};
    struct Case {
        const char* what;
        Session session;
        const char* expected;
    };
    for (const Case& check : {
             Case{"an address named",
                  {.named = "unix:path=/run/user/1000/bus", .hasRuntimeFolder = true},
                  "unix:path=/run/user/1000/bus"},
             Case{"no bus named, as the player exported it", {.named = NO_SESSION_BUS}, NO_SESSION_BUS},
             Case{"the bus in the runtime folder", {.hasRuntimeFolder = true, .busInIt = true}, nullptr},
             Case{"a launcher on the path", {.hasRuntimeFolder = true, .launcherOnPath = true}, nullptr},
             Case{"a runtime folder without it", {.hasRuntimeFolder = true}, NO_SESSION_BUS},
             Case{"no runtime folder", {}, NO_SESSION_BUS},
         }) {
        SCOPED_TRACE(check.what);
        const TemporaryFolder folder;
        enter(check.session, folder);
        EXPECT_EQ(spareSessionBusLaunch(), check.session.named == nullptr && check.expected != nullptr);
        if (check.expected) {
            ASSERT_NE(std::getenv(BUS_ADDRESS), nullptr);
            EXPECT_STREQ(std::getenv(BUS_ADDRESS), check.expected);
        } else {
            EXPECT_EQ(std::getenv(BUS_ADDRESS), nullptr);
        }
    }
}

TEST(SessionBus, ProgramsThatTheGameStartsGetTheEnvironmentAsThePlayerExportedIt) {
    const KeptEnvironment kept{BUS_ADDRESS, "XDG_RUNTIME_DIR", "PATH", "XCOMPOSECACHE"};
    const TemporaryFolder folder;
    const std::string noBus = std::string(BUS_ADDRESS) + "=" + NO_SESSION_BUS;

    enter({.named = NO_SESSION_BUS}, folder);
    EXPECT_FALSE(spareSessionBusLaunch());
    EXPECT_THAT(entriesOf(environmentAsFound()), Contains(noBus));

    enter({}, folder);
    unsetenv("XCOMPOSECACHE");
    ASSERT_TRUE(spareSessionBusLaunch());
    keepComposeTableIn(folder.path() + "/compose");
    ASSERT_STREQ(std::getenv("XCOMPOSECACHE"), (folder.path() + "/compose").c_str());
    const std::vector<std::string> given = entriesOf(environmentAsFound());
    EXPECT_THAT(given, Not(Contains(noBus)));
    EXPECT_THAT(given, Not(Contains(StartsWith("XCOMPOSECACHE="))));
    EXPECT_THAT(given, Contains("PATH=" + folder.path() + "/programs"));
}

TEST(RealWindow, ItsInputMethodKeepsTheComposeTableInTheCacheFolderUnlessThatSavingIsOff) {
    constexpr const char* VARIABLE = "XCOMPOSECACHE";
    unsetenv(VARIABLE);
    const VirtualDisplay display;
    for (const bool keeping : {true, false}) {
        SCOPED_TRACE(keeping ? "kept" : "saving off");
        Savings::current().keepComposeTable = keeping;
        const TemporaryFolder folder;
        {
            const Desktop desktop({.window = {.width = 320, .height = 180},
                                   .folder = folder.path(),
                                   .sound = false,
                                   .renderer = Renderer::Processor});
        }
        const std::string kept = folder / "cache/compose";
        if (!keeping) {
            EXPECT_EQ(std::getenv(VARIABLE), nullptr);
            continue;
        }
        ASSERT_NE(std::getenv(VARIABLE), nullptr);
        EXPECT_EQ(std::getenv(VARIABLE), kept);
        // The library keeps tables for users other than root alone.
        if (geteuid() != 0) {
            EXPECT_FALSE(std::filesystem::is_empty(kept));
        }
        unsetenv(VARIABLE);
    }
    Savings::current() = Savings();
}

// The names that Mesa's renderers give on the processor, and those of graphics processors that share letters with
// them.
TEST(RendererChoice, NamesOfRenderersOnTheProcessorAreKnownWhereverTheyStand) {
    for (const auto& [name, software] : std::vector<std::pair<std::string, bool>>{
             {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
             {"softpipe", true},
             {"Gallium 0.4 on softpipe", true},
             {"Software Rasterizer", true},
             {"SWR (LLVM 12.0.0, 256 bits)", true},
             {"Gallium 0.4 on SWR", true},
             {"zink Vulkan 1.3(llvmpipe (LLVM 15.0.6, 256 bits) (MESA_LLVMPIPE))", true},
             {"D3D12 (Microsoft Basic Render Driver)", true},
             {"D3D12 (NVIDIA GeForce RTX 3060)", false},
             {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
             {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
             {"NVIDIA GeForce GTX 1080/PCIe/SSE2", false},
             {"virgl (SWRX host)", false},
         }) {
        EXPECT_EQ(isSoftwareGl(name), software) << name;
    }
}

TEST(RendererChoice, AutoTakesGlOnlyWhereAGraphicsProcessorDrawsIt) {
    struct Case {
        Renderer asked;
        GlFinding finding;
        Renderer chosen;
    };
    const std::string mesaOnTheProcessor = "llvmpipe (LLVM 15.0.6, 256 bits)";
    const std::string aGraphicsProcessor = "Mesa Intel(R) UHD Graphics 620 (KBL GT2)";
    for (const auto& [asked, finding, chosen] : std::vector<Case>{
             {Renderer::Auto, {.graphicsDevice = false}, Renderer::Processor},
             {Renderer::Auto, {.graphicsDevice = true}, Renderer::Processor},
             {Renderer::Auto, {true, mesaOnTheProcessor}, Renderer::Processor},
             {Renderer::Auto, {true, "softpipe"}, Renderer::Processor},
             {Renderer::Auto, {true, aGraphicsProcessor}, Renderer::Gl},
             {Renderer::Gl, {.graphicsDevice = false}, Renderer::Gl},
             {Renderer::Processor, {true, aGraphicsProcessor}, Renderer::Processor},
         }) {
        SCOPED_TRACE(fmt::format("{} with {}", nameOf(asked), finding.renderer.value_or("no GL")));
        EXPECT_EQ(settleRenderer(asked, finding), chosen);
    }
    EXPECT_EQ(rendererNamed("processor"), Renderer::Processor);
    EXPECT_EQ(rendererNamed("GL"), std::nullopt);
}

/// What the probe found in a process of its own, by its exit code.
enum class Probed { A_RENDERER_NAMED = 40, NONE };

constexpr const char* PROBING_CHILD = "DUZEVA_TEST_PROBING_CHILD";

// The window makes its context through EGL first and through GLX where EGL makes none, so the probe that settles auto
// must find GL whichever of the two the display offers. Each probe is made in a fresh process, as the EGL loader reads
// its drivers once a process.
TEST(RendererChoice, TheProbeFindsGlThroughEglOrGlxAsTheWindowWould) {
    if (std::getenv(PROBING_CHILD)) {
        std::exit(static_cast<int>(probeGlRenderer(false) ? Probed::A_RENDERER_NAMED : Probed::NONE));
    }
    const std::string noEgl = "__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent/egl_vendor.json";
    struct Case {
        const char* serverOptions;
        std::vector<std::string> environment;
        Probed expected;
    };
    for (const auto& [serverOptions, environment, expected] : std::vector<Case>{
             {"", {}, Probed::A_RENDERER_NAMED},
             {"", {noEgl}, Probed::A_RENDERER_NAMED},
             {"-extension GLX", {}, Probed::A_RENDERER_NAMED},
             {"-extension GLX", {noEgl}, Probed::NONE},
             // The player who chose GLX is taken at their word.
             {"-extension GLX", {"SDL_VIDEO_X11_FORCE_EGL=0"}, Probed::NONE},
         }) {
        SCOPED_TRACE(fmt::format("Xvfb {} with {}", serverOptions, testing::PrintToString(environment)));
        const VirtualDisplay display(serverOptions);
        std::vector<std::string> child = environment;
        child.push_back(std::string(PROBING_CHILD) + "=1");
        EXPECT_EQ(exitCodeOfThisTestInAChild(child), static_cast<int>(expected));
    }
}

/// What a process of its own found, by its exit code.
enum class Loaded { NOTHING_OF_GL = 20, GL_LIBRARY, NO_RENDERER_NAMED, FAILED };

constexpr const char* LOADING_CHILD = "DUZEVA_TEST_LOADING_CHILD";

/// The first library of GL that this process has mapped, a driver's, Mesa's or a vendor's, or one of GL's dispatch
/// libraries, which the program does not link; empty for none.
std::string glLibraryMapped() {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        for (const char* name : {"libEGL", "libGLESv2", "libGLX", "libGL.so", "libOpenGL", "_dri.so", "libgallium",
                                 "libLLVM", "libglapi", "libnvidia"}) {
            if (line.find(name) != std::string::npos) {
                return line.substr(line.rfind(' ') + 1);
            }
        }
    }
    return "";
}

/// Probes GL, then draws and shows frames through the processor's renderer in a window on the display, and ends the
/// process with whether any library of GL was loaded meanwhile.
[[noreturn]] void drawWithoutGlAndExit() {
    Loaded loaded = Loaded::FAILED;
    try {
        const std::optional<std::string> renderer = probeGlRenderer(false);
        {
            DesktopScreen screen({.width = 320, .height = 180}, Renderer::Processor);
            screen.setKeepsPicture(true);
            for (int frame = 0; frame < 3; ++frame) {
                graphics().beginFrame();
                graphics().clear({0.2F * float(frame), 0.4F, 0.6F, 1});
                graphics().endFrame();
                screen.present();
            }
        }
        loaded = !glLibraryMapped().empty() ? Loaded::GL_LIBRARY
                 : !renderer                ? Loaded::NO_RENDERER_NAMED
                                            : Loaded::NOTHING_OF_GL;
    } catch (const std::exception&) {
    }
    std::exit(static_cast<int>(loaded));
}

// A test program may have loaded GL in an earlier test, so the process that looks is a fresh one: the test runs itself
// again in a child.
TEST(PixelWindow, NeitherTheProbeNorTheWindowLoadsAnyLibraryOfGl) {
    if (std::getenv(LOADING_CHILD)) {
        drawWithoutGlAndExit();
    }
    const VirtualDisplay display;
    EXPECT_EQ(exitCodeOfThisTestInAChild({std::string(LOADING_CHILD) + "=1"}), static_cast<int>(Loaded::NOTHING_OF_GL));
}

/// What the display shows of the window, as the X server holds it.
class ServersPicture {
public:
    explicit ServersPicture(const SdlWindow& window) {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (SDL_GetWindowWMInfo(SDL_GetWindowFromID(window.id()), &info) != SDL_TRUE ||
            info.subsystem != SDL_SYSWM_X11) {
            throw Exception("The window is no X11 window.");
        }
        _display = info.info.x11.display;
        _window = info.info.x11.window;
        _width = window.width();
        _height = window.height();
    }

    /// The pixel in column `x` and row `y` from the top, as 0xRRGGBB.
    unsigned long at(int x, int y) const {
        XSync(_display, False);
        XImage* image = XGetImage(_display, _window, x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image) {
            throw Exception("The X server gave no picture of the window.");
        }
        const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
        XDestroyImage(image);
        return pixel;
    }

private:
    Display* _display = nullptr;
    ::Window _window = 0;
    int _width = 0;
    int _height = 0;
};

TEST(PixelWindow, TheDisplayIsSentOnlyWhatAFrameChangedAndAllOfANewSize) {
    const VirtualDisplay display;
    DesktopScreen screen({.width = 320, .height = 180}, Renderer::Processor);
    screen.setKeepsPicture(true);
    ASSERT_TRUE(screen.window().keepsWhatItShows());
    const auto frame = [&](bool withSquare) {
        graphics().beginFrame();
        graphics().setProjection(topLeftProjection(320, 180));
        graphics().clear({0, 0, 1, 1});
        if (withSquare) {
            const Color red{1, 0, 0, 1};
            const std::array<Vertex, 4> corners = {
                {{20, 30, 0, 0, red}, {60, 30, 1, 0, red}, {20, 50, 0, 1, red}, {60, 50, 1, 1, red}}};
            graphics().draw({}, corners, std::array<std::uint32_t, 6>{0, 1, 2, 1, 2, 3});
        }
        graphics().endFrame();
        screen.present();
    };
    frame(false);
    const ServersPicture server(screen.window());
    EXPECT_EQ(server.at(200, 100), 0x0000FFUL);

    // A pixel put in the window's own memory behind the renderer's back reaches the display only if it is sent.
    const std::optional<PixelSurface> pixels = screen.window().pixels();
    ASSERT_TRUE(pixels);
    auto* const poked = static_cast<std::uint8_t*>(pixels->pixels) + 100 * pixels->pitch + 200 * 4;
    std::fill_n(poked, 3, std::uint8_t{0});
    poked[1] = 255;
    frame(true);
    const std::span<const ScreenRect> changed = screen.processor()->changedRects();
    ASSERT_FALSE(changed.empty());
    long long sent = 0;
    for (const ScreenRect& rect : changed) {
        sent += static_cast<long long>(rect.width) * rect.height;
    }
    EXPECT_LE(sent, 48 * 28);
    EXPECT_EQ(server.at(40, 40), 0xFF0000UL);
    EXPECT_EQ(server.at(10, 10), 0x0000FFUL);
    EXPECT_EQ(server.at(200, 100), 0x0000FFUL);

    // With the saving off, the whole window goes to the display at each frame shown.
    Savings::current().showOnlyChanges = false;
    frame(false);
    Savings::current() = Savings();
    EXPECT_EQ(server.at(40, 40), 0x0000FFUL);
    EXPECT_EQ(server.at(200, 100), 0x00FF00UL);

    // At a new size the window is lent new pixels, and the next frame reaches the display whole.
    const std::uint64_t lent = screen.window().surfaceChanges();
    screen.window().setSize(400, 240);
    Input events;
    FrameLoop frames;
    for (int wait = 0; wait < 500 && screen.window().width() != 400; ++wait) {
        screen.pumpEvents(events, frames);
        SDL_Delay(2);
    }
    ASSERT_EQ(screen.window().height(), 240);
    EXPECT_GT(screen.window().surfaceChanges(), lent);
    graphics().beginFrame();
    graphics().setProjection(topLeftProjection(400, 240));
    graphics().clear({0, 1, 0, 1});
    graphics().endFrame();
    screen.present();
    const ServersPicture resized(screen.window());
    EXPECT_EQ(resized.at(390, 230), 0x00FF00UL);
    EXPECT_EQ(resized.at(10, 10), 0x00FF00UL);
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
