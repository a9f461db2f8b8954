#pragma once

#include "Reported.h"
#include "host/desktop/RendererChoice.h"

#include <optional>
#include <string>
#include <vector>

namespace duzeva::perf {

/// How long the desktop's process stands idle on the station for its CPU figures. The machine serves the same frames
/// faster or slower from one minute to the next, as its memory does; over thirty seconds a figure stands for more of
/// those minutes, and for more of the new player's sky, than over ten.
inline constexpr int IDLE_SECONDS = 30;

/// What one renderer's processes on the desktop's own host reported.
struct DeviceRun {
    host::Renderer renderer = host::Renderer::Gl;
    Reported cold;
    Reported warm;
    Reported lateGame;
    Reported newPlayer;
    Reported fullHd;
    Reported memory;
};

/// The renderer that a `GL_RENDERER` string names: nothing for none or an empty one, which a driver may give.
std::optional<std::string> glRendererNamed(const unsigned char* name);

/// What GL named its renderer in the warm launch of `run`; nothing where it named none, as on the processor's device.
std::optional<std::string> glRendererOf(const DeviceRun& run);

/// Whether the figures of `run` are judged against their limits: the processor's always, GL's only where GL drew on a
/// graphics processor. GL drawn by a renderer on the processor, as on the run's own Xvfb, is no GL that the game would
/// take there (`auto` takes the processor's device), so its figures are printed beside the processor's for comparison.
bool isJudged(const DeviceRun& run);

/// The figures of one renderer on the desktop's host: for the processor's, with the limits of a renderer that is to
/// draw a fraction of what GL on Mesa's renderer on the processor costs; for GL on a graphics processor, with those of
/// before; for GL on a renderer on the processor, with none, though a value that was not reported is still missed.
/// The desktop's figures with `withDesktop`, the X server's among them with `measuredX`; the memory with `withMemory`.
std::vector<Figure> deviceFigures(const DeviceRun& run, bool withDesktop, bool withMemory, bool measuredX);

/// The short name of a renderer: "our renderer on the processor" or "GL".
const char* deviceTitle(host::Renderer renderer);
/// The title of a renderer's figures: GL's says what drew it, and whether its limits were judged.
std::string deviceTitle(const DeviceRun& run);

} // namespace duzeva::perf
