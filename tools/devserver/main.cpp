/*
 * Runs the server as a command-line process until SIGINT or SIGTERM ends it. The options are
 * parsed first, then the stop signals are blocked, and only then is the server built, so its
 * threads inherit the mask. The main thread prints the gateway address and sleeps in `sigwait`.
 * Exit code 0 follows a stop signal, 1 a failure of the server, and 2 a `--clock` value that
 * cannot be read.
 */
#include "devserver/DevServer.h"
#include "devserver/Seasons.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <csignal>
#include <iostream>

namespace {

constexpr int DEFAULT_PORT = 8470;

/// Keeps the signals that end the server from every thread started after this, so that `sigwait` gets them.
sigset_t blockStopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Changes only the calling thread's mask, which later threads copy; a thread already running
    // could still take the signal and end the process without cleanup.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

} // namespace

int main(int argc, char** argv) {
    using duzeva::devserver::DevServer;

    DevServer::Options options{.port = DEFAULT_PORT};
    // Log lines go to stderr, so that a launcher reading the address from stdout doesn't find them
    // mixed in.
    options.log = [](const std::string& line) { std::cerr << "[server] " << line << '\n'; };

    CLI::App app("Duzeva's stand-in game and content server. Once it listens, it prints the client's gateway address.");
    app.add_option("--content", options.contentFolder, "The folder of built content")->required();
    app.add_option("--data-dir", options.dataFolder, "Where the players are kept")->required();
    app.add_option("--port", options.port, "The port on loopback; 0 takes a free one")
        ->capture_default_str()
        ->check(CLI::Range(0, 65535));
    app.add_option("--player", options.playerKind, "What a new player starts as")
        ->capture_default_str()
        ->check(
            CLI::IsMember({"new", "late-game", "contracts", "collector", "full-storage", "contracts-full-storage"}));
    app.add_option("--offer", options.offerType,
                   "The type of the store's offer that a new player gets: 2, 4, 5, 6, or none; the first by default");
    std::string clock;
    app.add_option("--clock", clock,
                   "Start the server's clock at this date and time in UTC, from 1970 on, as 2026-12-30 or "
                   "2026-12-30T18:00, and let it run on from there; the seasons of the content follow it");
    CLI11_PARSE(app, argc, argv);
    if (!clock.empty()) {
        try {
            const std::int64_t startMs = duzeva::devserver::clockMsOf(clock);
            const auto launched = std::chrono::steady_clock::now();
            // Counts from launch on the steady clock, so changes to the machine's time don't shift
            // it: 1.5 seconds after launch it gives `startMs` + 1500.
            options.clock = [startMs, launched] {
                using namespace std::chrono;
                return startMs + duration_cast<milliseconds>(steady_clock::now() - launched).count();
            };
        } catch (const std::exception& failure) {
            std::cerr << "duzeva-devserver: --clock: " << failure.what() << '\n';
            return 2;
        }
    }

    const sigset_t stopSignals = blockStopSignals();
    try {
        const DevServer server(std::move(options));
        // `std::endl` flushes, without which a piped reader could wait for the address while this
        // thread sleeps below.
        std::cout << server.gatewayUrl() << std::endl;
        int received = 0;
        // Returning from here leaves the block, which destroys `server` before the process exits.
        sigwait(&stopSignals, &received);
    } catch (const std::exception& failure) {
        std::cerr << "duzeva-devserver: " << failure.what() << '\n';
        return 1;
    }
}
