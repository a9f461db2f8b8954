/*
 * The command line is parsed into an Options value, which play copies into the game's
 * configuration before it opens the desktop, adds the adapter that creates the game's root
 * component, and runs the loop. Wrong usage is thrown as UsageError where it is noticed and caught
 * in main, which prints the message with the usage text. Other standard exceptions print only
 * their message and end with a different exit status.
 */
#include "game/core/Config.h"
#include "host/Console.h"
#include "host/Window.h"
#include "host/desktop/Desktop.h"
#include "platform/HostDuzeva.h"
#include "platform/bridges/DesktopVideos.h"
#include "platform/entry/LogicHostAdapter.h"
#include "runtime/Number.h"
#include "runtime/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <iostream>
#include <optional>

namespace {

using namespace duzeva;

constexpr const char* USAGE = R"(Usage: duzeva [OPTION]...

  --phone          Use the phone layout instead of the tablet's
  --size WxH       The window's size in pixels, 960x540 to 7680x4320, 4:3 to 21:9 (default: 1280x720); one
                   whose diagonal is under 1120 pixels shows the phone's layout, as a screen under seven inches does
  --data-dir DIR   Keep the login, the settings and the downloads in DIR
  --gateway URL    The game server's address, ending in /api/
  --collector URL  Where to post error reports (default: as the build was set up)
  --videos MODE    How rewarded videos play: countdown (a five-second stand-in, the default), debug (a dialog
                   settles each one) or none (as a device without them)
  --ui-backend KIND
                   What draws the interfaces: scene-graph (the 2D engine, the default) or display-list
  --renderer KIND  What draws the window: gl (the graphics processor, through OpenGL ES 2), processor (our own
                   renderer on the processor, for a machine without a graphics processor) or auto (the default:
                   the processor's where there is no GL or GL itself draws on the processor, gl elsewhere)
  --help           Show this text
)";

// Kept apart from EXIT_FAILURE, so that a script can tell a wrong command line from a failed run.
constexpr int EXIT_USAGE = 2;

// Derives from std::exception through std::runtime_error, so main must catch it before the general
// handler, or the usage text would not be shown.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The fields start out with the defaults, so play can copy the gateway and the backend without
// asking whether they were given.
struct Options {
    host::DesktopOptions desktop;
    std::string gatewayUrl = game::Config::GATEWAY_URL;
    // Absent when the option was not given; play then leaves the collector as the build configured
    // it.
    std::optional<std::string> logCollector;
    platform::DesktopVideos videos = platform::DesktopVideos::Countdown;
    std::string uiBackend = game::Config::UI_BACKEND_SCENE_GRAPH;
    bool help = false;
};

void parseSize(const std::string& size, host::WindowOptions& window) {
    const auto sides = text::split(size, "x");
    // Text that is no number counts as 0, as does a negative side. Large numbers are capped one
    // past the greatest width before the cast to int: with the 7680 of the usage text, 99999999999
    // becomes 7681 and is still too large, where a bare cast could wrap into the valid range.
    const auto side = [](const std::string& text) {
        return static_cast<int>(
            std::clamp<std::int64_t>(parseInt(text).value_or(0), 0, host::WindowSizes::MAX_WIDTH + 1));
    };
    // Must come before the indexing below: "1280" splits into one part and "1x2x3" into three.
    if (sides.size() != 2) {
        throw UsageError("--size takes a width and a height, as in 1280x720");
    }
    window.width = side(sides[0]);
    window.height = side(sides[1]);
    if (const std::string problem = host::WindowSizes::problemWith(window.width, window.height); !problem.empty()) {
        throw UsageError("--size: " + problem);
    }
}

Options parseOptions(const std::vector<std::string>& arguments) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // Moves i on to the argument after the option, so the loop does not read a value as an
        // option. Each call uses up one argument, so a branch may call it only once. The argument
        // is taken as it is, even if it starts with dashes. The reference `option` still names the
        // option after i has moved, which the error message relies on.
        const auto value = [&] {
            if (++i == arguments.size()) {
                throw UsageError(option + " needs a value");
            }
            return arguments[i];
        };
        if (option == "--phone") {
            options.desktop.formFactor = host::FormFactor::Phone;
        } else if (option == "--size") {
            parseSize(value(), options.desktop.window);
        } else if (option == "--data-dir") {
            options.desktop.folder = value();
        } else if (option == "--gateway") {
            options.gatewayUrl = value();
        } else if (option == "--collector") {
            options.logCollector = value();
        } else if (option == "--videos") {
            const std::string mode = value();
            const auto videos = platform::desktopVideosNamed(mode);
            if (!videos) {
                throw UsageError("--videos takes countdown, debug or none, not " + mode);
            }
            options.videos = *videos;
        } else if (option == "--ui-backend") {
            options.uiBackend = value();
            if (!game::Config::isUIBackend(options.uiBackend)) {
                throw UsageError("--ui-backend takes scene-graph or display-list, not " + options.uiBackend);
            }
        } else if (option == "--renderer") {
            const std::string kind = value();
            const auto renderer = host::rendererNamed(kind);
            if (!renderer) {
                throw UsageError("--renderer takes auto, gl or processor, not " + kind);
            }
            options.desktop.renderer = *renderer;
        } else if (option == "--help" || option == "-h") {
            // Parsing goes on, so a mistake later on the line is still reported instead of the
            // help.
            options.help = true;
        } else {
            throw UsageError("unknown option " + option);
        }
    }
    return options;
}

void play(const Options& options) {
    // The configuration is written before the desktop and the game are created, so that whatever
    // they read from it is already the player's choice.
    game::Config::GATEWAY_URL = options.gatewayUrl;
    game::Config::UI_BACKEND = options.uiBackend;
    if (options.logCollector) {
        game::Config::setLogCollector(*options.logCollector);
    }
    host::Desktop desktop(options.desktop);
    host::console().write(
        host::Severity::Log,
        fmt::format("Drawing with {}: {}",
                    desktop.renderer().renderer == host::Renderer::Gl ? "GL" : "the processor's renderer",
                    desktop.renderer().reason));
    platform::installDesktopVideos(options.videos);
    // The adapter looks its class up by name while make constructs it, so the class has to be
    // registered first, and the string below has to match its name or path.
    platform::LogicHostAdapter::registerType(classOf<platform::HostDuzeva>());
    host::loop().add(make<platform::LogicHostAdapter>("HostDuzeva"));
    desktop.run();
    // Runs once the loop has ended but before the desktop is destroyed at the end of the scope.
    platform::installDesktopVideos(platform::DesktopVideos::None);
}

} // namespace

int main(int argc, char** argv) {
    try {
        // Starts at argv + 1 because argv[0] is the program's name and not an option.
        const Options options = parseOptions({argv + 1, argv + argc});
        if (options.help) {
            std::cout << USAGE;
        } else {
            play(options);
        }
    } catch (const UsageError& error) {
        std::cerr << "duzeva: " << error.what() << "\n\n" << USAGE;
        return EXIT_USAGE;
    } catch (const std::exception& failure) {
        std::cerr << "duzeva: " << failure.what() << '\n';
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
