#pragma once

#include "devserver/DevServer.h"
#include "host/testing/OffscreenGraphics.h"
#include "host/testing/TestHost.h"
#include "platform/HostDuzeva.h"

#include <deque>
#include <functional>
#include <gmock/gmock.h>
#include <set>

namespace duzeva::platform {

/// The whole client with its real content, on a driven clock, in front of the stand-in server. Tests see what the
/// player sees, and click on it.
class ClientTest : public testing::Test {
protected:
    ClientTest();
    ~ClientTest() override;

    /// Ends a client that is running, and starts another on the same files.
    void launch();

    /// Launches and answers the login's screens as a new guest. Once the game runs, waits until it is in the station.
    void playAsGuest();
    /// Runs frames until the game has entered the player's station, and throws when an error is shown or a minute
    /// has passed.
    void waitForStation();

    void settle() { host->run(500); }

    /// The texts on the screen, one a line.
    std::string screen() const;
    void click(const std::string& label);
    /// Queues the click that `click` makes, for the next frames to play, and runs none.
    void press(const std::string& label);

    /// Replaces the texts of the fields that are shown, from the top.
    void fill(const std::vector<std::string>& texts);
    std::vector<Ref<host::TextField>> shownFields() const;

    /// Writes what the real renderer has drawn to the build's "screenshots" folder, and returns the file.
    std::filesystem::path screenshot(const std::string& name) const;

    bool isPlaying() const;
    /// The game has started and shows a station.
    bool isInStation() const;
    std::string dataFile(const std::string& name) const { return folder / ("data/" + name); }
    static std::string refusal(int code);

    host::TemporaryFolder folder;
    devserver::DevServer server;
    std::optional<host::TestHost> host;
    Ref<HostDuzeva> root;

    bool isServerDown = false;
    /// Set before `launch`: the client draws with the real renderer, for `screenshot`.
    bool drawsOnScreen = false;
    /// Set before `launch`: the window's size in pixels.
    int windowWidth = 1280;
    int windowHeight = 720;

    /// Answers that the next requests to an address get in place of the server's, by its path on the server
    /// or else by the whole address.
    std::map<std::string, std::deque<std::string>> answers;

    /// The "login_type" of each request that had one.
    std::vector<std::string> logins;

    /// Changes the server's answers to requests for a path.
    std::map<std::string, std::function<std::string(const std::string& body)>> rewrites;
    /// Requests whose path contains one of these cannot reach the server for the time being.
    std::set<std::string> unreachable;
    /// Requests whose line in `requests` contains one of these wait for their answers until `releaseHeld`.
    std::set<std::string> held;
    /// Clears `held`, and answers every request that it held back.
    void releaseHeld();
    /// Each request for the server, as its path followed by each form field as " name=value".
    std::vector<std::string> requests;

private:
    void quit();
    host::HttpResponse serve(const host::HttpRequest& request);
    std::string lineOf(const host::HttpRequest& request) const;

    std::optional<host::Installed<host::Files>> _files;
    std::optional<host::OffscreenGraphics> _screen;
    std::string _builtInGateway;
};

} // namespace duzeva::platform
