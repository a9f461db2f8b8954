#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace duzeva::host {

/// Which graphics device draws the game: chosen once, as the program starts, and kept until it ends.
enum class Renderer {
    /// The processor's renderer where the machine has no GL or only a GL that rasterises on the processor, and GL
    /// elsewhere.
    Auto,
    /// OpenGL ES 2, in the window's own context.
    Gl,
    /// The renderer of our own on the processor, which shows only the changed parts of the window and never loads
    /// the GL driver.
    Processor,
};

/// "auto", "gl" or "processor"; nothing for another word.
std::optional<Renderer> rendererNamed(std::string_view name);
const char* nameOf(Renderer renderer);
/// Writes `nameOf(renderer)`, so that test names and failures say which renderer they are about.
std::ostream& operator<<(std::ostream& out, Renderer renderer);

/// What the machine shows of its GL, which settles `Renderer::Auto`.
struct GlFinding {
    /// Whether the system has a device node of a graphics processor (/dev/dri, or a vendor's own).
    bool graphicsDevice = false;
    /// What GL names its renderer (`GL_RENDERER`), or nothing where no GL context could be made; not looked for
    /// where there is no graphics device.
    std::optional<std::string> renderer;
};

/// Whether a GL renderer of that name rasterises on the processor: Mesa's llvmpipe and softpipe (zink on lavapipe too),
/// its older swrast and SWR, and its GL over Windows' own Direct3D renderer on the processor.
bool isSoftwareGl(std::string_view renderer);

/// The device that draws the game when `asked`, given what the machine shows; never `Auto`.
Renderer settleRenderer(Renderer asked, const GlFinding& finding);

/// What GL names its renderer, found without loading any GL library into this process: a process forked from this one
/// makes a GL context in the ways that the game's window would, in SDL's offscreen driver when `offscreen`, and tells
/// the name. Nothing when it could make none, failed, or took more than a few seconds. Call it before this process
/// starts its video or any thread.
std::optional<std::string> probeGlRenderer(bool offscreen);

/// Looks at the machine for `settleRenderer`: for its graphics devices, and where it has one, with `probeGlRenderer`.
GlFinding findGl(bool offscreen);

/// The renderer for `asked`, with the machine looked at only for `Auto`; and why, for the log.
struct RendererChoice {
    Renderer renderer = Renderer::Gl;
    std::string reason;
};
RendererChoice chooseRenderer(Renderer asked, bool offscreen);

} // namespace duzeva::host
