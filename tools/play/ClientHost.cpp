/*
 * Sets up the services a whole client runs on, starts the client on a frame loop and steps it
 * frame by frame. An error that escapes the client reaches the handler that `launch` sets, which
 * stores it; `runFrame` throws it once the loop has returned. `launch` comes before the first
 * `runFrame`, and the destructor's body ends the client while the member services still exist.
 */
#include "ClientHost.h"

#include "PlayError.h"
#include "core/time/AppTimer.h"
#include "core/time/TimeUtils.h"
#include "platform/EndClient.h"
#include "platform/HostDuzeva.h"
#include "platform/entry/LogicHostAdapter.h"

namespace duzeva::play {

namespace {

/// How long the server may take over a request, in real time.
constexpr double SERVER_LIMIT_MS = 60'000;

host::Directories directoriesOf(const ClientHostOptions& options) {
    host::Directories directories = host::Directories::inside(options.folder.string());
    directories.content = std::filesystem::absolute(options.packagedContent).string();
    return directories;
}

} // namespace

ClientHost::ClientHost(const ClientHostOptions& options)
    : _console(options.folder / "client.log", options.flushLog),
      _clock(options.startMs),
      _random(options.seed),
      _files(directoriesOf(options)),
      _preferences(_files.directories().data + "/preferences") {}

ClientHost::~ClientHost() {
    end();
}

void ClientHost::launch() {
    core::TimeUtils::reset();
    core::AppTimer::reset();
    platform::LogicHostAdapter::registerType(classOf<platform::HostDuzeva>());
    const auto adapter = make<platform::LogicHostAdapter>("HostDuzeva");
    _root = cast<platform::HostDuzeva>(adapter->rootComponent());
    _loop.setUncaughtErrorHandler([this](const std::string& message, const std::string& stackTrace) {
        // Only the first message is kept until `runFrame` takes it; later ones still reach the
        // root.
        if (!_uncaught) {
            _uncaught = message;
        }
        _root->OnUncaughtException(message, stackTrace);
    });
    _loop.add(adapter);
}

void ClientHost::end() {
    platform::endClient(_root);
}

void ClientHost::settle() {
    _files.waitUntilIdle();
    _http.settle(SERVER_LIMIT_MS);
}

void ClientHost::runFrame() {
    _loop.runFrame();
    // The exchange empties the slot, so one error is thrown once.
    if (const std::optional<std::string> error = std::exchange(_uncaught, std::nullopt)) {
        throw PlayError("uncaught error: " + *error);
    }
}

} // namespace duzeva::play
