#include "host/desktop/RendererChoice.h"

#include <SDL.h>

#include <array>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <ostream>
#include <system_error>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace duzeva::host {

namespace {

/// How long the probe may take to make its context and answer. Loading a driver from a cold disk can take a second.
constexpr auto PROBE_LIMIT = std::chrono::seconds(5);
/// `GL_RENDERER`, from the GL headers, which this file stays clear of.
constexpr unsigned GL_RENDERER_NAME = 0x1F01;
/// The longest renderer name read back; real ones are well under a hundred bytes.
constexpr std::size_t MOST_NAME_BYTES = 512;

bool hasGraphicsDevice() {
    std::error_code ignored;
    if (std::filesystem::exists("/dev/nvidia0", ignored)) {
        return true;
    }
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ignored)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("card") || name.starts_with("renderD")) {
            return true;
        }
    }
    return false;
}

/// Makes a hidden window and a context of OpenGL ES 2 in the video that has started, and gives the renderer's name;
/// empty, with the window gone again, where no context could be made.
std::string rendererOfNewContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        if (window) {
            SDL_DestroyWindow(window);
        }
        return "";
    }
    using GetString = const unsigned char* (*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(GL_RENDERER_NAME) : nullptr;
    return name ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}

/// Starts the video and gives the name of a new context's renderer, or empty where none could be made.
std::string rendererOfVideo() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return "";
    }
    std::string name = rendererOfNewContext();
    if (name.empty()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    return name;
}

/// In the probe's process: the renderer's name, or empty when no context could be made.
std::string rendererHere(bool offscreen) {
    if (offscreen) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    }
    // The context is made the ways that the game's window makes its own (SdlWindow): on X11 through EGL first, and
    // where that makes none, with the video started again, through GLX; or only the way that the player chose with
    // SDL_VIDEO_X11_FORCE_EGL. So an X server without GLX still shows the GL that the window would draw with.
    const bool playerChose = SDL_getenv(SDL_HINT_VIDEO_X11_FORCE_EGL) != nullptr;
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    const std::string name = rendererOfVideo();
    SDL_ResetHint(SDL_HINT_VIDEO_X11_FORCE_EGL);
    if (!name.empty() || playerChose) {
        return name;
    }
    return rendererOfVideo();
}

/// Reads what the probe writes until it closes its end or the time is up; false when the time ran out.
bool readUntilClosed(int from, std::string& into) {
    const auto deadline = std::chrono::steady_clock::now() + PROBE_LIMIT;
    std::array<char, 256> buffer{};
    while (into.size() < MOST_NAME_BYTES) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return false;
        }
        pollfd wanted{.fd = from, .events = POLLIN, .revents = 0};
        const int ready = poll(&wanted, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            return false;
        }
        const ssize_t read = ::read(from, buffer.data(), buffer.size());
        if (read < 0 && errno == EINTR) {
            continue;
        }
        if (read <= 0) {
            return true;
        }
        into.append(buffer.data(), static_cast<std::size_t>(read));
    }
    return true;
}

} // namespace

std::optional<std::string> probeGlRenderer(bool offscreen) {
    std::array<int, 2> ends{};
    if (pipe(ends.data()) != 0) {
        return std::nullopt;
    }
    const pid_t child = fork();
    if (child < 0) {
        close(ends[0]);
        close(ends[1]);
        return std::nullopt;
    }
    if (child == 0) {
        close(ends[0]);
        const std::string name = rendererHere(offscreen);
        std::size_t written = 0;
        while (written < name.size()) {
            const ssize_t wrote = write(ends[1], name.data() + written, name.size() - written);
            if (wrote <= 0) {
                break;
            }
            written += static_cast<std::size_t>(wrote);
        }
        // Leaves at once: the parent's exit handlers and buffers are the parent's, and the driver's teardown is of
        // no use to anyone.
        _exit(name.empty() ? 1 : 0);
    }
    close(ends[1]);
    std::string name;
    const bool answered = readUntilClosed(ends[0], name);
    close(ends[0]);
    if (!answered) {
        kill(child, SIGKILL);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    const bool found = answered && WIFEXITED(status) && WEXITSTATUS(status) == 0 && !name.empty();
    return found ? std::optional(name) : std::nullopt;
}

std::optional<Renderer> rendererNamed(std::string_view name) {
    if (name == "auto") {
        return Renderer::Auto;
    }
    if (name == "gl") {
        return Renderer::Gl;
    }
    if (name == "processor") {
        return Renderer::Processor;
    }
    return std::nullopt;
}

const char* nameOf(Renderer renderer) {
    switch (renderer) {
    case Renderer::Auto:
        return "auto";
    case Renderer::Gl:
        return "gl";
    case Renderer::Processor:
        return "processor";
    }
    return "auto";
}

std::ostream& operator<<(std::ostream& out, Renderer renderer) {
    return out << nameOf(renderer);
}

bool isSoftwareGl(std::string_view renderer) {
    // Mesa names its renderers on the processor so, alone or within another's name, as zink's on lavapipe holds
    // llvmpipe's; its GL over Direct3D names the adapter, which for Windows' own renderer on the processor is the
    // Basic Render Driver.
    for (const std::string_view software :
         {"llvmpipe", "softpipe", "Software Rasterizer", "swrast", "Microsoft Basic Render Driver"}) {
        if (renderer.find(software) != std::string_view::npos) {
            return true;
        }
    }
    // Its older SWR, as "SWR (LLVM ...)" or "Gallium 0.4 on SWR": a word of its own, as the letters begin other words.
    const auto isLetter = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    for (std::size_t at = renderer.find("SWR"); at != std::string_view::npos; at = renderer.find("SWR", at + 1)) {
        const std::size_t end = at + 3;
        if ((at == 0 || !isLetter(renderer[at - 1])) && (end == renderer.size() || !isLetter(renderer[end]))) {
            return true;
        }
    }
    return false;
}

Renderer settleRenderer(Renderer asked, const GlFinding& finding) {
    if (asked != Renderer::Auto) {
        return asked;
    }
    const bool hardwareGl = finding.graphicsDevice && finding.renderer && !isSoftwareGl(*finding.renderer);
    return hardwareGl ? Renderer::Gl : Renderer::Processor;
}

GlFinding findGl(bool offscreen) {
    GlFinding finding{.graphicsDevice = hasGraphicsDevice()};
    if (finding.graphicsDevice) {
        finding.renderer = probeGlRenderer(offscreen);
    }
    return finding;
}

RendererChoice chooseRenderer(Renderer asked, bool offscreen) {
    if (asked != Renderer::Auto) {
        return {asked, std::string("as asked (--renderer ") + nameOf(asked) + ")"};
    }
    const GlFinding finding = findGl(offscreen);
    const Renderer chosen = settleRenderer(asked, finding);
    if (!finding.graphicsDevice) {
        return {chosen, "the machine has no graphics processor"};
    }
    if (!finding.renderer) {
        return {chosen, "no GL context could be made"};
    }
    return {chosen, "the GL renderer is " + *finding.renderer +
                        (chosen == Renderer::Processor ? ", which draws on the processor" : "")};
}

} // namespace duzeva::host
