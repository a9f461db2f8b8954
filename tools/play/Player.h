#pragma once

#include "Script.h"
#include "host/Image.h"
#include "host/Savings.h"
#include "host/desktop/RendererChoice.h"
#include "platform/bridges/DesktopVideos.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace duzeva::play {

struct PlayOptions {
    std::filesystem::path script;
    /// What the stand-in serves, and what lies beside the client.
    std::filesystem::path servedContent;
    std::filesystem::path packagedContent;
    /// The client's data and the stand-in's players; a fresh temporary folder when empty.
    std::filesystem::path dataFolder;
    /// The clock's start; by default a fresh player's moment, or with a data folder given, the machine's.
    std::optional<double> startMs;
    /// Where screenshots with a relative name, and the failure's, are written.
    std::filesystem::path outputFolder = ".";
    bool phone = false;
    /// Plays in a window on the display, with the gestures as the desktop's own events, instead of without one.
    bool window = false;
    int width = 1280;
    int height = 720;
    /// Another server to play against; with none, the stand-in runs inside the player, on the player's clock.
    std::string gatewayUrl;
    std::uint64_t seed = 1;
    /// How rewarded videos play.
    platform::DesktopVideos videos = platform::DesktopVideos::Countdown;
    /// What a new player of the stand-in starts as.
    std::string playerKind = "new";
    /// The store's offer that a new player gets: none, unless a script asks for one.
    std::string offerType = "none";
    /// A fault of the stand-in that the run plays under, in the words of the script's `fault` ("drop 1/3"); none when
    /// empty. It begins `faultFromSeconds` of game time into the run and lasts `faultForSeconds`, or to the end for 0.
    std::string fault;
    double faultFromSeconds = 0;
    double faultForSeconds = 0;
    /// Errors in the log that contain one of these do not fail the run, as with a script's `allow-error`.
    std::vector<std::string> allowedErrors;
    /// What draws the game: `Auto` chooses as the game does.
    host::Renderer renderer = host::Renderer::Auto;
    /// Another renderer that draws every frame beside it, without a display: each screenshot then also shows that
    /// the two drew it alike (`host::PixelComparison`), and the run fails where they did not.
    std::optional<host::Renderer> compareWith;
    /// The ways of drawing less than every frame whole that are on: all of them, as in the game.
    host::Savings savings;
    /// Leaves out the checks that each frame makes of itself in a run (the layout, the kept draws, the pointer's
    /// reach), so that a frame does what the desktop's does: for weighing the frames.
    bool unchecked = false;
    /// After each drawn frame, reads through a buffer larger than the processor's caches, so that the next frame
    /// finds little of what it reads there, as the desktop's frames after their sleep on a busy machine.
    bool coldFrames = false;
    /// With this, every frame is drawn, those of waits as well, and each one's picture is given to it twice: as the
    /// savings drew it, and as its draws made again whole show it (`host::DesktopScreen::readScreenDrawnWhole`). The
    /// two are one picture where the device kept no record of the draws, which `madeAgain` then says.
    std::function<void(const host::Image& shown, const host::Image& drawnWhole, bool madeAgain)> onEveryFrame;
    /// The words that started the process, which a script's `new-process` starts again; empty when no process of its
    /// own plays the script.
    std::vector<std::string> commandLine;
    /// In the process that a script's `new-process` started: the script goes on after that line, and the run's own
    /// fault counts its times from the first process's start, on the game's clock.
    struct Resumed {
        int afterLine = 0;
        double runStartMs = 0;
        /// How many rolls of the seed the run's walks used before, which the walk here goes on after.
        std::uint64_t walkRolls = 0;
        /// The time that the script's last `pace` before that line set, which holds on here.
        std::optional<double> paceMs;
    };
    std::optional<Resumed> resumed;
};

/// How many words follow `--resume`, with which a script's `new-process` starts the next process: the script's line,
/// the clock, the run's start and the rolls that its walks used.
constexpr int RESUME_WORDS = 4;

/// Plays a script on the whole client: the real renderer without a display, real HTTP to the stand-in, and a clock
/// that moves a sixtieth of a second a frame. What the script asks to print goes to `output`, and a failure's report
/// to `errors`. Returns whether every line passed.
bool play(const PlayOptions& options, std::ostream& output, std::ostream& errors);

} // namespace duzeva::play
