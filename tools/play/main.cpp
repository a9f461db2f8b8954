/*
 * Reads the command line into one `PlayOptions`, runs the player with it and turns the result into
 * the exit code. Options either fill a bound variable or go through a callback that checks the
 * word and converts it; a rejected word ends the program before the player starts. Defaults that
 * depend on the program's location are set before parsing, so that options can replace them. The
 * words of `--resume` are applied after parsing, because they take precedence over what the other
 * options set.
 */
#include "Player.h"
#include "devserver/Seasons.h"
#include "game/core/Config.h"
#include "host/Window.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <iostream>

namespace {

/// "WxH" into a width and a height.
std::string parseSize(const std::string& size, duzeva::play::PlayOptions& options) {
    // Without an "x", `x` is `npos` and `x + 1` wraps to 0, so "1280" would parse as 1280 by 1280;
    // the check after the conversion refuses that. A missing number, as in "x720", makes
    // `std::stoi` throw instead. The caller takes an empty result to mean that the size is
    // accepted.
    const auto x = size.find('x');
    try {
        options.width = std::stoi(size.substr(0, x));
        options.height = std::stoi(size.substr(x + 1));
    } catch (const std::exception&) {
        return "--size takes a width and a height, as in 1280x720";
    }
    if (x == std::string::npos) {
        return "--size takes a width and a height, as in 1280x720";
    }
    return duzeva::host::WindowSizes::problemWith(options.width, options.height);
}

} // namespace

int main(int argc, char** argv) {
    duzeva::play::PlayOptions options;
    // A relative `argv[0]` is resolved against the current directory. For a program at
    // /build/play/player, the packaged content defaults to /build/play/content and the served
    // content to /build/content.
    const std::filesystem::path programFolder = std::filesystem::absolute(argv[0]).parent_path();
    options.packagedContent = programFolder / "content";
    options.servedContent = programFolder.parent_path() / "content";

    // The options below keep references to `options` and `resume`, which are written during the
    // parse, so both must live until it is over.
    CLI::App app("Plays a script on the whole Duzeva client, without a display, against the stand-in server.");
    app.add_option("--script", options.script, "The script to play")->required()->check(CLI::ExistingFile);
    app.add_option("--data-dir", options.dataFolder, "Keep the login and the server's players in DIR");
    app.add_option("--output", options.outputFolder, "Where screenshots go")->capture_default_str();
    app.add_flag("--phone", options.phone, "Use the phone layout");
    app.add_flag("--window", options.window, "Play in a window on the display, as a player would");
    app.add_option_function<std::string>(
        "--size",
        [&](const std::string& size) {
            if (const std::string error = parseSize(size, options); !error.empty()) {
                throw CLI::ValidationError("--size", error);
            }
        },
        "The window's size in pixels, as in 1280x720");
    app.add_option_function<std::string>(
        "--clock",
        [&](const std::string& moment) {
            // `CLI11_PARSE` catches only CLI11's own parse errors, so any other failure to read
            // the moment is turned into one; otherwise it would leave `main` as an uncaught
            // exception.
            try {
                options.startMs = static_cast<double>(duzeva::devserver::clockMsOf(moment));
            } catch (const std::exception& failure) {
                throw CLI::ValidationError("--clock", failure.what());
            }
        },
        "Start the game's clock, and the stand-in's, at this date and time in UTC, as 2026-12-30T18:00, instead of a "
        "fresh player's moment");
    app.add_option("--gateway", options.gatewayUrl, "Play against that server, and start no stand-in");
    app.add_option("--seed", options.seed, "Seeds the game's chance")->capture_default_str();
    app.add_option(
           "--offer", options.offerType,
           "The type of the store's offer that a new player gets, or none, so that no popup stands over the game")
        ->capture_default_str();
    app.add_option("--player", options.playerKind, "What a new player starts as")
        ->capture_default_str()
        ->check(
            CLI::IsMember({"new", "late-game", "contracts", "collector", "full-storage", "contracts-full-storage"}));
    app.add_option_function<std::string>(
        "--videos",
        [&](const std::string& mode) {
            // The result is empty for an unknown mode, so it must be tested before it is
            // dereferenced.
            const auto videos = duzeva::platform::desktopVideosNamed(mode);
            if (!videos) {
                throw CLI::ValidationError("--videos", "takes countdown, debug or none");
            }
            options.videos = *videos;
        },
        "How rewarded videos play: countdown (the default), debug or none");
    // Unlike its neighbours, this option writes straight to a static of `Config` rather than to
    // `options`, so the choice holds for the whole process and is not passed to `play` as an
    // argument.
    app.add_option("--ui-backend", duzeva::game::Config::UI_BACKEND,
                   "What draws the interfaces: scene-graph (the default) or display-list")
        ->capture_default_str()
        ->check(CLI::IsMember(
            {duzeva::game::Config::UI_BACKEND_SCENE_GRAPH, duzeva::game::Config::UI_BACKEND_DISPLAY_LIST}));
    app.add_option_function<std::string>(
        "--renderer",
        [&](const std::string& kind) {
            const auto renderer = duzeva::host::rendererNamed(kind);
            if (!renderer) {
                throw CLI::ValidationError("--renderer", "takes auto, gl or processor, not " + kind);
            }
            options.renderer = *renderer;
        },
        "What draws the game: gl, processor (our own renderer on the processor) or auto (the default: the "
        "processor's where GL draws on the processor or is missing)");
    app.add_option_function<std::string>(
        "--compare-with",
        [&](const std::string& kind) {
            const auto renderer = duzeva::host::rendererNamed(kind);
            // `rendererNamed` also accepts "auto", which `--renderer` allows, but a comparison
            // needs one definite renderer, so it is refused here.
            if (!renderer || *renderer == duzeva::host::Renderer::Auto) {
                throw CLI::ValidationError("--compare-with", "takes gl or processor, not " + kind);
            }
            options.compareWith = *renderer;
        },
        "Draw every frame with that renderer too, gl or processor, and fail where a screenshot of the two differs "
        "in more than 0.5% of its pixels");
    // The fault has to arrive as a single argument, hence the quotes around "drop 1/3" in a shell.
    app.add_option("--fault", options.fault,
                   "Play under that fault of the stand-in, in the words of a script's fault, as in \"drop 1/3\"");
    app.add_option("--fault-from", options.faultFromSeconds, "Seconds of game time before the fault begins")
        ->capture_default_str();
    app.add_option("--fault-for", options.faultForSeconds,
                   "Seconds of game time that the fault lasts; 0 for to the end")
        ->capture_default_str();
    app.add_option("--allow-error", options.allowedErrors,
                   "An error in the log that contains TEXT does not fail the run; may be given more than once");
    app.add_flag("--unchecked", options.unchecked,
                 "Leave out the checks that each frame makes of itself (the layout, the kept draws, the pointer's "
                 "reach), so that a frame does what the desktop's does");
    app.add_flag("--cold-frames", options.coldFrames,
                 "After each drawn frame, read through 64 MiB, so that the next finds little of what it reads in the "
                 "processor's caches");
    app.add_option("--served-content", options.servedContent, "The built content that the stand-in serves");
    app.add_option("--packaged-content", options.packagedContent, "The built content beside the client");
    // A script's new-process starts the player again with these words, where the last process left the run.
    std::vector<double> resume;
    // The empty group keeps the option out of the help. `expected` fixes the number of words, so
    // after parsing `resume` is either empty or holds `RESUME_WORDS` values; the code below reads
    // indexes 0 to 3 and relies on there being at least four.
    app.add_option("--resume", resume)->expected(duzeva::play::RESUME_WORDS)->group("");
    // Returns from `main` on a parse error, and also after printing the help, so the lines below
    // run only with accepted options.
    CLI11_PARSE(app, argc, argv);
    // Copies the program's name and all its arguments, including `--resume` and its words if they
    // were given.
    options.commandLine.assign(argv, argv + argc);
    // The words are, in order, the line already played, the clock to start at, the moment the run
    // began and the rolls the walk has used. "--resume 12 5000 1000 40" gives `afterLine` 12,
    // `startMs` 5000, `runStartMs` 1000 and `walkRolls` 40. A change to this order must be made
    // where the words are written too.
    if (!resume.empty()) {
        options.resumed = duzeva::play::PlayOptions::Resumed{.afterLine = static_cast<int>(resume[0]),
                                                             .runStartMs = resume[2],
                                                             .walkRolls = static_cast<std::uint64_t>(resume[3])};
        // Set after the parse so that it replaces a `--clock` given on the same command line,
        // which would otherwise put the clock back to the start of the run.
        options.startMs = resume[1];
    }

    return duzeva::play::play(options, std::cout, std::cerr) ? EXIT_SUCCESS : EXIT_FAILURE;
}
